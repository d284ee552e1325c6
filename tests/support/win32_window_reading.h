#pragma once
// Reading a window of the test's own process: its text and a child's place.

#include <windows.h>

#include <string>

namespace dv::test {

inline std::wstring TextOf(HWND window) {
  wchar_t text[512] = L"";
  GetWindowTextW(window, text, 512);
  return text;
}

// A child's rectangle in its parent's client coordinates.
inline RECT PlaceOf(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace dv::test
