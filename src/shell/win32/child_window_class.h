#pragma once
// The window classes of the main window's own painted children. Each window
// takes its procedure after creation, so the class only needs a name, a
// pointer and a background.

#include <windows.h>

namespace dv {

// Registers the class on first use; later calls find it registered.
inline void RegisterChildClass(const wchar_t* name, LPCWSTR cursor, HBRUSH background) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &wc)) return;
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, cursor);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

}  // namespace dv
