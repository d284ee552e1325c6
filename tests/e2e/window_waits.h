#pragma once
// Waits on windows from another process, with a time limit each: a window
// to come or go, the program to have handled what was posted to it, and a
// window to be painted for a screenshot.

#include <windows.h>

#include <string>

namespace dv::e2e {

//   window <caption or class> [seconds]     a visible top-level window has it
//   nowindow <caption or class> [seconds]   none has it any more
//   drain                                   the main window has handled what
//                                           was posted to it before
//   painted [caption or class] [seconds]    the window (the main window by
//                                           default) is visible and painted
// Each prints what it waited for when the time (default 20 s) runs out and
// ends with 1. Returns the exit code, or -1 when the command is not one of them.
int RunWaitCommand(const std::wstring& command, int argc, wchar_t** argv);

}  // namespace dv::e2e
