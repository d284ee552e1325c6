/*
 * Runs a nested message loop for a dialog and gives the owner back its enabled state afterwards.
 */
#include "platform/win32/modal_loop.h"

namespace dv {

ModalOutcome RunModalLoop(HWND owner, HWND dialog, HWND focus, const std::function<bool()>& done) {
  ModalOutcome outcome;
  // An owner that is already disabled, for example by an outer modal loop, stays disabled on
  // return.
  const bool ownerEnabled = owner && IsWindowEnabled(owner);
  if (ownerEnabled) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOW);
  SetForegroundWindow(dialog);
  SetFocus(focus);
  MSG message{};
  while (!done()) {
    // GetMessageW returns 0 for WM_QUIT and -1 on error; both end the loop and are reported as a
    // quit, with wParam as the code.
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      outcome.quit = true;
      outcome.quitCode = static_cast<int>(message.wParam);
      break;
    }
    if (!IsDialogMessageW(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  if (ownerEnabled) EnableWindow(owner, TRUE);
  return outcome;
}

}  // namespace dv
