/*
 * Polls every 20 ms from its own thread for a dialog-class window with the given caption, copies
 * its static text, then posts OK to close it; Seen and Text stop and join that thread before
 * reading, so their answers cover the whole watched call.
 */
#include "extension/message_box_watch.h"

namespace dv::test {

namespace {
constexpr int kMessageTextId = 0xFFFF;  // the static text of a message box
}

MessageBoxWatch::MessageBoxWatch(const char* caption) : caption_(caption) {
  thread_ = std::thread([this] {
    while (!stop_) {
      const HWND box = FindWindowA("#32770", caption_.c_str());
      if (box != nullptr) {
        char text[1024] = {};
        GetDlgItemTextA(box, kMessageTextId, text, sizeof(text));
        text_ = text;
        seen_ = true;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return;
      }
      Sleep(20);
    }
  });
}

MessageBoxWatch::~MessageBoxWatch() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

bool MessageBoxWatch::Seen() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  return seen_;
}

std::string MessageBoxWatch::Text() {
  Seen();
  return text_;
}

}  // namespace dv::test
