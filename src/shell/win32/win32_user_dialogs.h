#pragma once
// The four means of reporting to the user, on Win32.

#include <windows.h>

#include "looks/color_scheme.h"
#include "platform/user_dialogs.h"

namespace dv {

class Win32UserDialogs final : public UserDialogs {
 public:
  // Messages are owned by this window (the main window once it exists).
  void SetOwner(HWND owner) { owner_ = owner; }
  // The question dialog is drawn in this scheme (Blue until set).
  void SetScheme(const CurrentScheme* scheme) { scheme_ = scheme; }
  // Whether any of the four is open now.
  bool ModalOpen() const { return modalDepth_ > 0; }

  bool Ask(const std::string& text, const std::string& firstCaption,
           const std::string& secondCaption, int picture) override;
  void ShowPlainMessage(const std::string& text) override;
  int ShowTypedMessage(const std::string& text, MessageType type, MessageButtons buttons) override;
  void ShowSystemMessage(const std::string& text, const std::string& caption,
                         unsigned style) override;

 private:
  HWND owner_ = nullptr;
  const CurrentScheme* scheme_ = nullptr;
  int modalDepth_ = 0;
};

// The caption of a typed message.
const char* TypedMessageCaption(MessageType type);

}  // namespace dv
