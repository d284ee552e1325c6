#pragma once
// A message-only window owned by an object: the target of messages posted
// from other threads. Destroyed with its owner.

#include <windows.h>

#include <functional>

namespace dv {

class MessageWindow {
 public:
  // Return DefWindowProcW(...) for messages the handler does not take.
  using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

  explicit MessageWindow(Handler handler);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // Null when the window could not be created.
  HWND hwnd() const { return hwnd_; }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  Handler handler_;
  HWND hwnd_ = nullptr;
};

}  // namespace dv
