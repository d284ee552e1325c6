#pragma once
// The user dialogs of a benchmark: nobody is there to answer, so every
// question is agreed to and every message gives the one answer it is told.

#include <string>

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
  void ShowSystemMessage(const std::string&, const std::string&, unsigned) override {}

 private:
  int messageAnswer_;
};

}  // namespace dv::bench
