/*
 * Greys every non-separator button of a toolbar on the first Hold and records which were enabled.
 * When the number of holds drops back to zero, only those are enabled again.
 */
#include "shell/win32/toolbar_lock.h"

#include <commctrl.h>

namespace dv {

void ToolbarLock::Hold(HWND toolbar) {
  // Only the outermost hold takes the snapshot, because a nested one would record buttons this
  // lock has already greyed.
  if (holds_++ > 0) return;
  before_.clear();
  const auto count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    TBBUTTON button{};
    if (!SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i),
                      reinterpret_cast<LPARAM>(&button)) ||
        (button.fsStyle & BTNS_SEP)) {
      continue;
    }
    const auto command = static_cast<unsigned>(button.idCommand);
    before_.emplace_back(command, (button.fsState & TBSTATE_ENABLED) != 0);
    SendMessageW(toolbar, TB_ENABLEBUTTON, command, MAKELPARAM(FALSE, 0));
  }
}

void ToolbarLock::Release(HWND toolbar) {
  // An unmatched Release is ignored instead of driving the count below zero.
  if (holds_ == 0 || --holds_ > 0) return;
  // Buttons greyed for their own reasons stay greyed.
  for (const auto& [command, enabled] : before_) {
    if (enabled) SendMessageW(toolbar, TB_ENABLEBUTTON, command, MAKELPARAM(TRUE, 0));
  }
  before_.clear();
}

}  // namespace dv
