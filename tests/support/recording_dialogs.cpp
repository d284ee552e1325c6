/*
 * Every dialog call appends a ShownMessage before answering, so the record keeps the order shown.
 * Ask and ShowTypedMessage take answers from the front of their queues, falling back to true and
 * kResultOk once a queue runs dry; the second caption and the buttons are not recorded.
 */
#include "support/recording_dialogs.h"

namespace dv::test {

bool RecordingDialogs::Ask(const std::string& text, const std::string& firstCaption,
                           const std::string&, int picture) {
  shown.push_back({"Ask", text, firstCaption, picture});
  if (askAnswers.empty()) return true;
  const bool answer = askAnswers.front();
  askAnswers.pop_front();
  return answer;
}

void RecordingDialogs::ShowPlainMessage(const std::string& text) {
  shown.push_back({"Plain", text, "", 0});
}

int RecordingDialogs::ShowTypedMessage(const std::string& text, MessageType type, MessageButtons) {
  shown.push_back({"Typed", text, "", static_cast<int>(type)});
  if (typedAnswers.empty()) return kResultOk;
  const int answer = typedAnswers.front();
  typedAnswers.pop_front();
  return answer;
}

void RecordingDialogs::ShowSystemMessage(const std::string& text, const std::string& caption,
                                         unsigned style) {
  shown.push_back({"System", text, caption, static_cast<int>(style)});
}

}  // namespace dv::test
