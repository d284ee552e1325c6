#pragma once
// Watches the splash of a starting Dirvane, and drives its welcome and about
// windows and reads the main toolbar from another process.

#include <windows.h>

#include <string>

namespace dv::e2e {

//   splash [seconds]            prints "watching", waits for the splash of a
//                               starting Dirvane (it is up for a second) and
//                               prints its hint, client
//                               size, whether it is on top, has a border and
//                               is centred; read without the program's help,
//                               as its thread is asleep meanwhile
// Returns the exit code, or -1 when the command is not one of them.
int RunSplashCommand(const std::wstring& command, int argc, wchar_t** argv);

//   clicklink <window> <text>   clicks the link with that text in the program's
//                               visible window (class or caption)
//   toolbar                     each button of the main toolbar: command id and
//                               enabled or disabled
//   windowsize <window>         the window's outer size, its client size, and
//                               whether it is on top
// Returns the exit code, or -1 when the command is not one of them.
int RunIntroCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv);

}  // namespace dv::e2e
