/*
 * Applies the options' translucency, then the current scheme, to a secondary window each time it
 * is activated.
 */
#include "shell/win32/secondary_looks.h"

namespace dv {

bool SecondaryLooks::Activated(HWND window) {
  ApplyWindowTranslucency(window, options_.Translucency, options_.TranslucencyValue);
  return scheme_.Apply(window);
}

void ApplyWindowTranslucency(HWND window, bool on, int level) {
  const LONG_PTR ex = GetWindowLongPtrW(window, GWL_EXSTYLE);
  if (on) {
    if (!(ex & WS_EX_LAYERED)) SetWindowLongPtrW(window, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    // The level is clamped to a byte: 300 gives 255 and -5 gives 0. The attributes are set again
    // only when the layered style was just added, cannot be read back, or differ.
    const BYTE wanted = static_cast<BYTE>(level < 0 ? 0 : level > 255 ? 255 : level);
    if (!(ex & WS_EX_LAYERED) || !GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) ||
        alpha != wanted || !(flags & LWA_ALPHA)) {
      SetLayeredWindowAttributes(window, 0, wanted, LWA_ALPHA);
    }
  } else if (ex & WS_EX_LAYERED) {
    SetWindowLongPtrW(window, GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
  }
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace dv
