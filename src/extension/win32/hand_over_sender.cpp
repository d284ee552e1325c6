#include "extension/win32/hand_over_sender.h"

#include <windows.h>

namespace dv::extension {

namespace {
// The main window's class and caption: a window of another program that
// happens to carry the same caption must not receive the record.
constexpr char kMainWindowClass[] = "TfrmMain.Dirvane";
constexpr char kMainWindowCaption[] = "Dirvane 1.3";
constexpr ULONG_PTR kAddFavoriteRecordType = 0;
}  // namespace

HandOverResult SendToRunningProgram(const std::string& path, unsigned timeoutMs) {
  const HWND window = FindWindowA(kMainWindowClass, kMainWindowCaption);
  if (window == nullptr) return HandOverResult::kNotRunning;
  COPYDATASTRUCT record{};
  record.dwData = kAddFavoriteRecordType;
  record.cbData = static_cast<DWORD>(path.size() + 1);
  record.lpData = const_cast<char*>(path.c_str());
  DWORD_PTR answer = 0;
  if (SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record),
                          SMTO_NORMAL | SMTO_ABORTIFHUNG, timeoutMs, &answer) == 0) {
    return IsWindow(window) ? HandOverResult::kNoAnswer : HandOverResult::kNotRunning;
  }
  return HandOverResult::kDelivered;
}

}  // namespace dv::extension
