#pragma once
// Drives the running program's controls from another process, as a user's
// keyboard would, and reads what they show.

#include <windows.h>

#include <string>

namespace dv::e2e {

// Commands on the main window: type, key, rows, recentrows, tab, text, tree
// (the Disk Tree), favorites (the favorites tree, its selection and the
// active page), disktree (the first item under the root), focus, status,
// hotkey. Returns the exit code, or -1 when the
// command is not one of them.
int RunUiCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv);

// Starts the program and prints when its splash was on screen, when its
// message loop ran and when the Disk Tree showed the given number of drives,
// in seconds from the start.
int TimeStartup(const std::wstring& exe, int drives);

}  // namespace dv::e2e
