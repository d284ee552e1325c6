#pragma once
// Dialogs and event log for tests: they record what was shown or logged and
// answer as scripted.

#include <deque>
#include <string>
#include <vector>

#include "platform/event_log.h"
#include "platform/user_dialogs.h"

namespace dv::test {

struct ShownMessage {
  std::string means;  // "Ask", "Plain", "Typed", "System"
  std::string text;
  std::string caption;  // first button for Ask, caption for System messages
  int detail = 0;       // picture for Ask, style for System messages
};

class RecordingDialogs final : public UserDialogs {
 public:
  std::vector<ShownMessage> shown;
  std::deque<bool> askAnswers;   // default: the first button
  std::deque<int> typedAnswers;  // default: kResultOk

  bool Ask(const std::string& text, const std::string& firstCaption,
           const std::string& secondCaption, int picture) override;
  void ShowPlainMessage(const std::string& text) override;
  int ShowTypedMessage(const std::string& text, MessageType type, MessageButtons buttons) override;
  void ShowSystemMessage(const std::string& text, const std::string& caption,
                         unsigned style) override;
};

struct LoggedEvent {
  std::string type;
  std::string description;
  bool separator;
};

class RecordingEventLog final : public EventLog {
 public:
  std::vector<LoggedEvent> events;
  int warningsRaised = 0;

  bool LogEvent(const std::string& type, const std::string& description, bool separator) override {
    events.push_back({type, description, separator});
    return true;
  }
  void RaiseNewWarnings() override { ++warningsRaised; }
};

}  // namespace dv::test
