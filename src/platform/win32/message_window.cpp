/*
 * Creates a message-only window at construction and passes each of its messages to the stored
 * handler.
 */
#include "platform/win32/message_window.h"

namespace dv {

MessageWindow::MessageWindow(Handler handler) : handler_(std::move(handler)) {
  WindowPlacement placement;
  placement.parent = HWND_MESSAGE;
  Create(WindowClass{.name = L"Dirvane.MessageWindow", .cursor = nullptr}, placement);
}

LRESULT MessageWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Without a handler, messages get the default handling.
  if (handler_) return handler_(Handle(), message, wParam, lParam);
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
