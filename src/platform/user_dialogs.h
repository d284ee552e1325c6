#pragma once
// The four ways the program reports to the user. All modal, main thread only.

#include <string>

namespace dv {

enum class AskPicture : int { kInformation = 0, kConfirmation = 1, kError = 2, kWarning = 3 };

enum class MessageType { kWarning, kError, kInformation, kConfirmation };
enum class MessageButtons { kOk, kYes, kYesNo, kOkCancel };

// Results of ShowTypedMessage.
inline constexpr int kResultOk = 1;
inline constexpr int kResultCancel = 2;
inline constexpr int kResultYes = 6;
inline constexpr int kResultNo = 7;

// Styles of ShowSystemMessage (the MessageBox values).
inline constexpr unsigned kSystemOk = 0;
inline constexpr unsigned kSystemIconWarning = 48;
inline constexpr unsigned kSystemIconInformation = 64;

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // The program's question dialog; true when the first button was pressed.
  // An empty second caption shows a single button.
  virtual bool Ask(const std::string& text, const std::string& firstCaption,
                   const std::string& secondCaption, int picture) = 0;
  virtual void ShowPlainMessage(const std::string& text) = 0;
  virtual int ShowTypedMessage(const std::string& text, MessageType type,
                               MessageButtons buttons) = 0;
  virtual void ShowSystemMessage(const std::string& text, const std::string& caption,
                                 unsigned style) = 0;
};

}  // namespace dv
