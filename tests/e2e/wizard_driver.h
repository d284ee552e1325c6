#pragma once
// Drives a top-level window of the program by keyboard, the way a user goes
// through a wizard, and reads its controls back.

#include <windows.h>

#include <string>

namespace dv::e2e {

//   keys <window> <key>...     each key posted to the focused control of the program's
//                              visible window <window> (class or caption), waiting for
//                              the program between keys; keys: tab space
//                              return escape up down left right alt (the menu bar of
//                              the main window) and f10
//   controls <window>          each child control: class, caption or text, checked,
//                              enabled, focused
//   settext <window> <text>    the text of the window's first edit box
// Returns the exit code, or -1 when the command is not one of them.
int RunWizardCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv);

}  // namespace dv::e2e
