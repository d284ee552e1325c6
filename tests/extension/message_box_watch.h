#pragma once
// Watches, from a thread of its own, for the message box a call on this
// thread shows; reads its text and presses OK so the call can return.

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace dv::test {

class MessageBoxWatch {
 public:
  explicit MessageBoxWatch(const char* caption);
  ~MessageBoxWatch();
  MessageBoxWatch(const MessageBoxWatch&) = delete;
  MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

  // Once the watched call has returned: whether a box came, and its text.
  bool Seen();
  std::string Text();

 private:
  std::string caption_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> seen_{false};
  std::string text_;  // written by the thread before seen_
  std::thread thread_;
};

}  // namespace dv::test
