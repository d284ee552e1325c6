#pragma once
// Drives the main window itself from another process: its placement, the
// system commands, the tray menu, message boxes and a window that takes
// the foreground from it.

#include <windows.h>

#include <string>

namespace dv::e2e {

//   placement                  visible/iconic/zoomed/foreground, window and normal rects
//   place <x> <y> <w> <h>      out of maximized, then to those bounds
//   restore                    SW_RESTORE
//   postw <message> <wParam> <lParam>
//   hotkeymsg                  WM_HOTKEY with the id of the "HotkeyDirvane" atom
//   cover [seconds] | covered | uncover
//                              another program's window in front, waited for, closed
//   menu | menupick <caption>  the open popup menu's items (exit 3 when they cannot be
//                              read from here); choose one by keyboard, by caption or
//                              by its number among the items that can be chosen
//   msgbox | press <caption>   the open message box's texts; press one of its buttons
//   question                   the open question dialog's texts
//   arrow | panel              click the drives panel arrow; is the drive list shown
//   clickin <class> <caption>  click a button of the program's visible window of that
//                              class (a top-level window or a child of the main window)
//   treekey escape|f1|ctrl+r   the key pressed in the Disk Tree
// Returns the exit code, or -1 when the command is not one of them.
int RunWindowCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv);

}  // namespace dv::e2e
