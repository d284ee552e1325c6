#pragma once
// Every tooltip of the program shows a quarter of a second after the mouse
// rests and stays for ten seconds.

#include <commctrl.h>
#include <windows.h>

namespace dv {

inline constexpr int kTooltipInitialMs = 250;
inline constexpr int kTooltipShownMs = 10000;

inline void SetTooltipDelays(HWND tooltip) {
  if (!tooltip) return;
  SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(kTooltipInitialMs, 0));
  SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(kTooltipShownMs, 0));
}

// Every tooltip window of the calling thread, including those that controls
// make for themselves (status bar, list views).
inline void SetThreadTooltipDelays() {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM) -> BOOL {
        wchar_t name[32] = L"";
        GetClassNameW(window, name, 32);
        if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) SetTooltipDelays(window);
        return TRUE;
      },
      0);
}

}  // namespace dv
