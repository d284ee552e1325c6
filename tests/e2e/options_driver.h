#pragma once
// Drives the options dialog of a running Dirvane from another process, and
// reads the delays of its tooltips.

#include <windows.h>

#include <string>

namespace dv::e2e {

//   options [seconds]               waits for the dialog (exit 0) or not (1)
//   optionsgone [seconds]           waits for it to close
//   optionstab <index>              chooses a page by the tab control's arrow keys
//   optionsclick <control>          clicks a button, box or choice
//   optionsset <control> <text>     an edit field's text, or the hot-key box's entry
//   optionsget <control>            prints checked=0/1 or text=...
//   optionsspin <control> <delta>   presses the spinner's up (>0) or down arrow
//   tooltips                        each tooltip window of the program: its delays
// Controls by name: see kControls in options_driver.cpp.
// Returns the exit code, or -1 when the command is not one of them.
int RunOptionsCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv);

}  // namespace dv::e2e
