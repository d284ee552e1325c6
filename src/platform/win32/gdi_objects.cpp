/*
 * Finds the dots per inch of a window's screen and uses it to scale sizes and fonts designed at 96
 * dots per inch.
 */
#include "platform/win32/gdi_objects.h"

namespace dv {

int WindowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Not declared for the Windows 7 target: looked up where it exists.
  static const GetDpiForWindowFn getDpi = [] {
    const FARPROC proc = GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    return reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void (*)()>(proc));
  }();
  if (getDpi && window) {
    // A zero answer also falls back to the device context.
    if (const UINT dpi = getDpi(window)) return static_cast<int>(dpi);
  }
  const WindowDc dc(window);
  const int dpi = dc.get() ? GetDeviceCaps(dc.get(), LOGPIXELSY) : 96;
  return dpi > 0 ? dpi : 96;
}

int ScaleForWindow(HWND window, int designed) {
  // MulDiv rounds the result: 16 designed at 144 dpi gives 24.
  return MulDiv(designed, WindowDpi(window), 96);
}

UniqueFont PointSizeFont(HWND window, const wchar_t* face, int points, int weight, DWORD quality) {
  // A negative height asks for the character height rather than the cell height; 9 points at 96
  // dpi gives -12.
  const int height = -MulDiv(points, WindowDpi(window), 72);
  return UniqueFont(CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality,
                                DEFAULT_PITCH | FF_SWISS, face));
}

}  // namespace dv
