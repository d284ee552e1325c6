/*
 * Welcome-window rules: when the window is due at first entry, how closing it updates the options,
 * and the size pulse of a key picture.
 */
#include "shell/welcome_rules.h"

namespace dv {

bool WelcomeDueAtFirstEntry(bool showWelcomeOption, bool welcomeSuppressed, StartRequest request) {
  return showWelcomeOption && !welcomeSuppressed && request != StartRequest::kShowWelcome;
}

void RecordWelcomeClosing(bool dontShowAgain, Options& options, bool& optionsChanged) {
  options.ShowWelcomeWindow = !dontShowAgain;
  optionsChanged = true;
}

PictureBox NextKeyPulse(const PictureBox& key) {
  // A box 56 high becomes 60 by 58 and moves 2 up and 2 left; a box 58 high goes back; any other
  // height is returned unchanged.
  if (key.height == 56) return {key.left - 2, key.top - 2, 60, 58};
  if (key.height == 58) return {key.left + 2, key.top + 2, 58, 56};
  return key;
}

}  // namespace dv
