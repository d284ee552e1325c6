#pragma once
// One instance per logged-on user: the mutex, and the hand-over of a second
// start's request to the running main window.

#include <windows.h>

#include <string>

#include "platform/win32/win32_handle.h"
#include "shell/command_line.h"

namespace dv {

inline constexpr wchar_t kMainWindowClass[] = L"TfrmMain.Dirvane";
inline constexpr wchar_t kMainWindowCaption[] = L"Dirvane 1.3";

// Opens the mutex "Dirvane 1.3" and tries to own it at once. True for the
// first instance, which keeps mutex open until the process ends.
bool AcquireInstanceMutex(UniqueHandle& mutex);

// The running instance's main window, found by its own class and caption.
HWND FindRunningMainWindow();

// Sends the add-favorite record (WM_COPYDATA) for a "/a:" start, else posts
// the show request. The running window copies the path and answers at once,
// so the wait is short; it is bounded all the same.
void HandOver(HWND running, const ParsedStart& start);

}  // namespace dv
