/*
 * Keeps a list of registered dialog windows and sends messages aimed at them or their children
 * through IsDialogMessageW.
 */
#include "platform/win32/modeless_dialogs.h"

#include <algorithm>
#include <vector>

namespace dv {
namespace {

// Main thread only.
std::vector<HWND>& Dialogs() {
  static std::vector<HWND> dialogs;
  return dialogs;
}

}  // namespace

void RegisterModelessDialog(HWND dialog) {
  // Null handles and duplicates are skipped, so one Unregister call removes a dialog.
  if (dialog && std::find(Dialogs().begin(), Dialogs().end(), dialog) == Dialogs().end()) {
    Dialogs().push_back(dialog);
  }
}

void UnregisterModelessDialog(HWND dialog) {
  std::erase(Dialogs(), dialog);
}

bool TranslateModelessDialogMessage(MSG& message) {
  for (HWND dialog : Dialogs()) {
    // Only the first registered dialog that holds the target window gets the message.
    if (message.hwnd == dialog || IsChild(dialog, message.hwnd)) {
      return IsDialogMessageW(dialog, &message) != FALSE;
    }
  }
  return false;
}

}  // namespace dv
