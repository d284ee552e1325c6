#pragma once
// Reads the colour scheme the running program's windows show, from another
// process: the colours its list and tree views report, the menu's check
// mark, where to look on a screenshot; and brings a window to the front.

#include <windows.h>

#include <string>

namespace dv::e2e {

//   colours                 the main window: the background and text colour
//                           (RRGGBB) of the result list, the drive list, the
//                           Disk Tree, the favorites tree and the recent
//                           lists; the scheme item with the check mark
//                           ("unreadable" where menus cannot be read from
//                           another process, as under Wine); the Find
//                           Folder panel's and the window's rectangles
//   viewcolour <caption or class>
//                           the background of the first list or tree view of
//                           the visible top-level window of that caption or
//                           class, and the window's rectangle
//   activate <caption or class>
//                           that window (or "main") to the front; ends with 1
//                           when it is not in front afterwards
//   toolbarpress <command>  the mouse pressed on the main toolbar's button of
//                           that command (a drop-down button drops its menu)
// Returns the exit code, or -1 when the command is not one of them.
int RunSchemeCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv);

}  // namespace dv::e2e
