#pragma once
// The user dialogs and event log of a benchmark or a driver: nobody is there
// to answer, so every question is agreed to, every message gives the one
// answer it is told, and only the system's error messages are printed.

#include <cstdio>
#include <string>

#include "platform/event_log.h"
#include "platform/user_dialogs.h"

namespace dv::bench {

class QuietDialogs final : public UserDialogs {
 public:
  explicit QuietDialogs(int messageAnswer = 0) : messageAnswer_(messageAnswer) {}
  bool Ask(const std::string&, const std::string&, const std::string&, int) override {
    return true;
  }
  void ShowPlainMessage(const std::string&) override {}
  int ShowTypedMessage(const std::string&, MessageType, MessageButtons) override {
    return messageAnswer_;
  }
  void ShowSystemMessage(const std::string& text, const std::string&, unsigned) override {
    std::printf("%s\n", text.c_str());
  }

 private:
  int messageAnswer_;
};

class QuietEventLog final : public EventLog {
 public:
  bool LogEvent(const std::string&, const std::string&, bool) override { return true; }
  void RaiseNewWarnings() override {}
};

}  // namespace dv::bench
