#pragma once
// What the drivers of the running program share: waiting for its main
// thread, reading a window's text and class from another process, and
// finding its top-level windows.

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

inline DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

// A visible top-level window whose class or caption is name, of that
// process (0: any). The caption is read as the system keeps it, so a busy
// program does not stall the search.
inline HWND VisibleTop(const std::wstring& name, DWORD process = 0) {
  struct Search {
    const std::wstring& name;
    DWORD process;
    HWND found = nullptr;
  } search{name, process};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(param);
        if (!IsWindowVisible(window) || (search.process && ProcessOf(window) != search.process)) {
          return TRUE;
        }
        wchar_t text[256] = L"";
        InternalGetWindowText(window, text, 256);
        if (ClassOf(window) != search.name && search.name != text) return TRUE;
        search.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace dv::e2e
