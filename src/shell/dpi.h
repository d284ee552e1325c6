#pragma once
// Designed pixel sizes scaled to the window's screen.

#include <windows.h>

namespace dv {

inline int ScaleForWindow(HWND window, int designed) {
  HDC dc = GetDC(window);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(window, dc);
  return MulDiv(designed, dpi > 0 ? dpi : 96, 96);
}

}  // namespace dv
