#pragma once
// Drives the drive catalog dialog of the running program from another
// process, as a user's keyboard and mouse would, and reads what it shows.

#include <windows.h>

#include <string>

namespace dv::e2e {

//   menukeys <menu> <item>   Alt + the menu's mnemonic, then the item's
//   catdialog                the open dialog: caption, bars, tree items with
//                            their ticks ("[x]"), selection, drive info fields
//   cattick <text>           selects the row and presses the space bar
//   catselect <text>         selects the row (the drive info follows)
//   catkey return|escape     the key in the drive tree
//   catarrow                 clicks the "Advanced Drive Info" arrow
//   catquick <caption>       clicks a quick selection button
// Returns the exit code, or -1 when the command is not one of them.
int RunCatalogDialogCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv);

}  // namespace dv::e2e
