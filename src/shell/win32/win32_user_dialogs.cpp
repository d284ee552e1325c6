/*
 * Shows the four kinds of user message on Win32, and each of them counts as modal through a
 * ModalScope on modalDepth_ while it is open. Typed messages map their type and buttons onto
 * MessageBox styles. A Yes-only box is an OK box whose button a thread CBT hook renames. System
 * messages first take this thread's top-most windows out of the top-most band and restore them
 * afterwards.
 */
#include "shell/win32/win32_user_dialogs.h"

#include <vector>

#include "platform/win32/wide.h"
#include "shell/hand_over.h"
#include "shell/win32/question_dialog.h"

namespace dv {
namespace {

class ModalScope {
 public:
  // The counter goes up and down with the scope, so nested or early-returning dialogs keep
  // ModalOpen accurate.
  explicit ModalScope(int& depth) : depth_(depth) { ++depth_; }
  ~ModalScope() { --depth_; }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  int& depth_;
};

// The standard box has no button set with Yes alone: an OK box whose button
// is renamed while it opens.
HHOOK renameHook = nullptr;

LRESULT CALLBACK RenameOkToYes(int code, WPARAM wParam, LPARAM lParam) {
  // HCBT_ACTIVATE fires when the box is about to be activated, after its buttons exist, so the OK
  // button can still be renamed.
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    SetDlgItemTextW(box, IDOK, L"&Yes");
  }
  return CallNextHookEx(renameHook, code, wParam, lParam);
}

class HookScope {
 public:
  HookScope() {
    // The hook covers only this thread, where MessageBoxW runs its box. The global lets the hook
    // procedure pass calls on.
    renameHook = SetWindowsHookExW(WH_CBT, RenameOkToYes, nullptr, GetCurrentThreadId());
  }
  ~HookScope() {
    // If installing the hook failed, the box simply keeps its OK caption.
    if (renameHook) UnhookWindowsHookEx(renameHook);
    renameHook = nullptr;
  }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;
};

// Top-most windows of this thread would hide a system box; they are made
// ordinary while it shows.
class TopMostLowered {
 public:
  // Only this thread's top-level windows that carry the top-most style are collected, so exactly
  // those are restored later.
  TopMostLowered() {
    EnumThreadWindows(GetCurrentThreadId(), &TopMostLowered::Collect,
                      reinterpret_cast<LPARAM>(&windows_));
    for (HWND w : windows_) {
      SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  ~TopMostLowered() {
    for (HWND w : windows_) {
      // A window destroyed while the box was open is skipped.
      if (IsWindow(w)) {
        SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      }
    }
  }
  TopMostLowered(const TopMostLowered&) = delete;
  TopMostLowered& operator=(const TopMostLowered&) = delete;

 private:
  static BOOL CALLBACK Collect(HWND window, LPARAM list) {
    if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) {
      reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
  }
  std::vector<HWND> windows_;
};

}  // namespace

const char* TypedMessageCaption(MessageType type) {
  switch (type) {
    case MessageType::kWarning:
      return "Warning";
    case MessageType::kError:
      return "Error";
    case MessageType::kInformation:
      return "Information";
    case MessageType::kConfirmation:
      return "Confirm";
  }
  // Reached for a value outside the four named types, giving an empty caption.
  return "";
}

bool Win32UserDialogs::Ask(const std::string& text, const std::string& firstCaption,
                           const std::string& secondCaption, int picture) {
  ModalScope modal(modalDepth_);
  // True only when the first button closed the question dialog.
  return RunQuestionDialog(owner_, text, firstCaption, secondCaption, picture, scheme_) ==
         kIdFirstButton;
}

void Win32UserDialogs::ShowPlainMessage(const std::string& text) {
  ModalScope modal(modalDepth_);
  MessageBoxW(owner_, Wide(text).c_str(), Wide(kApplicationTitle).c_str(), MB_OK | MB_TASKMODAL);
}

int Win32UserDialogs::ShowTypedMessage(const std::string& text, MessageType type,
                                       MessageButtons buttons) {
  ModalScope modal(modalDepth_);
  UINT style = MB_TASKMODAL;
  switch (type) {
    case MessageType::kWarning:
      style |= MB_ICONWARNING;
      break;
    case MessageType::kError:
      style |= MB_ICONERROR;
      break;
    case MessageType::kInformation:
      style |= MB_ICONINFORMATION;
      break;
    case MessageType::kConfirmation:
      style |= MB_ICONQUESTION;
      break;
  }
  switch (buttons) {
    case MessageButtons::kOk:
    // A Yes-only message is built as an OK box and renamed by the hook.
    case MessageButtons::kYes:
      style |= MB_OK;
      break;
    case MessageButtons::kYesNo:
      style |= MB_YESNO;
      break;
    case MessageButtons::kOkCancel:
      style |= MB_OKCANCEL;
      break;
  }
  const std::wstring wideText = Wide(text);
  const std::wstring caption = Wide(TypedMessageCaption(type));
  int result = 0;
  if (buttons == MessageButtons::kYes) {
    HookScope rename;
    result = MessageBoxW(owner_, wideText.c_str(), caption.c_str(), style);
    // OK from the renamed box is reported as Yes, so callers never see IDOK for a Yes-only
    // message.
    return result == IDOK ? kResultYes : result;
  }
  result = MessageBoxW(owner_, wideText.c_str(), caption.c_str(), style);
  return result;
}

void Win32UserDialogs::ShowSystemMessage(const std::string& text, const std::string& caption,
                                         unsigned style) {
  ModalScope modal(modalDepth_);
  // The lowering lasts until this function returns, after the box has closed.
  TopMostLowered lowered;
  MessageBoxW(owner_, Wide(text).c_str(), Wide(caption).c_str(), style);
}

}  // namespace dv
