#pragma once
// The program's windows shown without blocking the main window that still
// want the dialog keys (Tab, Enter, Escape): the message loop offers them
// every message first.

#include <windows.h>

namespace dv {

void RegisterModelessDialog(HWND dialog);
void UnregisterModelessDialog(HWND dialog);
// True when the message was a dialog key of a registered window and has
// been handled.
bool TranslateModelessDialogMessage(MSG& message);

}  // namespace dv
