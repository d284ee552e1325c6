/*
 * Dispatches the waiting window messages from inside long main-thread work, looking at the queue
 * at most once per interval.
 */
#include "building/win32/message_pump.h"

namespace dv {

void MessagePump::PumpPending() {
  const ULONGLONG now = GetTickCount64();
  // last_ starts at 0, so the first call normally pumps at once.
  if (now - last_ < interval_) return;
  PumpNow();
}

void MessagePump::PumpNow() {
  last_ = GetTickCount64();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Re-posting the quit request ends the drain and leaves WM_QUIT for the main loop to find.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace dv
