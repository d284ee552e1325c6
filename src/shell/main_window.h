#pragma once
// The program's main window.

#include <windows.h>

namespace dv {

inline constexpr wchar_t kMainWindowClass[] = L"TfrmMain.Dirvane";
inline constexpr wchar_t kMainWindowCaption[] = L"Dirvane 1.3";

// Registers the class and creates the (still plain) main window.
HWND CreateMainWindow(HINSTANCE instance, int showCommand);

}  // namespace dv
