#pragma once
// A message-only window owned by an object: the target of messages posted
// from other threads. Destroyed with its owner.

#include <windows.h>

#include <functional>

#include "platform/win32/window_base.h"

namespace dv {

class MessageWindow final : private Window {
 public:
  // Return DefWindowProcW(...) for messages the handler does not take.
  using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

  explicit MessageWindow(Handler handler);

  // Null when the window could not be created.
  HWND hwnd() const { return Handle(); }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  Handler handler_;
};

}  // namespace dv
