#pragma once
// The splash window shown while the program starts: the emblem, the name, a
// thin line and the hot-key hint, on white, without a border, on top.

#include <windows.h>

#include <string>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {

inline constexpr wchar_t kSplashClass[] = L"TfrmSplash";
inline constexpr int kSplashClientWidth = 314;
inline constexpr int kSplashClientHeight = 120;
// The hint label (lblHotKeyCombination), so tests can read it.
inline constexpr int kIdHotKeyHint = 100;

class SplashWindow final : private Window {
 public:
  SplashWindow() = default;
  ~SplashWindow() override;

  // Creates it hidden, centred on the screen; false when it could not be made.
  bool Open();
  // "Press " + combination + " to activate" under the line.
  void SetHotKeyText(const std::string& combination);
  // Shows and paints it at once; it takes no activation from the user's
  // window.
  void Show();
  // Shows it, keeps it while the thread waits, then destroys it.
  void ShowFor(DWORD milliseconds);

  using Window::Handle;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint();

  HWND hint_ = nullptr;
  UniqueFont hintFont_;
};

}  // namespace dv
