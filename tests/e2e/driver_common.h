#pragma once
// What both drivers of the running program need: waiting for its main
// thread, and reading a window's text and class from another process.

#include <windows.h>

#include <string>

namespace dv::e2e {

// Returns once the window's thread has handled a sent message.
inline void WaitIdle(HWND window) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
}

// WM_GETTEXT is carried across processes by the system (GetWindowText
// would give another process's edit box as empty); a hung program does not
// stall the driver.
inline std::wstring TextOf(HWND window) {
  wchar_t text[1024] = L"";
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text),
                      SMTO_NORMAL | SMTO_ABORTIFHUNG, 60000, &ignored);
  return text;
}

inline std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

}  // namespace dv::e2e
