#pragma once
// The message loop of a window of our own shown modally: its owner is
// disabled meanwhile and the dialog keys (Tab, Enter, Escape) work.

#include <windows.h>

#include <functional>

namespace dv {

struct ModalOutcome {
  // The loop took the program's quit request; the caller posts it again
  // (PostQuitMessage(quitCode)) once its window is gone.
  bool quit = false;
  int quitCode = 0;
};

// Shows dialog in front with the focus on focus, then runs messages until
// done() or a quit request.
ModalOutcome RunModalLoop(HWND owner, HWND dialog, HWND focus, const std::function<bool()>& done);

}  // namespace dv
