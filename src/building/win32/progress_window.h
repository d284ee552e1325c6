#pragma once
// The progress window: two centred lines, a bar and a Cancel button on a
// dialog frame in the colour scheme, on top. The scanner updates line 2 for
// every folder, far faster than anyone can read; the window keeps the newest
// text and repaints at most every 50 ms.

#include <windows.h>

#include <atomic>
#include <string>

#include "building/progress_view.h"
#include "looks/win32/scheme_follower.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {

class ScanProgress;

inline constexpr wchar_t kProgressCaption[] = L"Dirvane - Please wait  ....";
inline constexpr int kProgressClientWidth = 267;
inline constexpr int kProgressClientHeight = 125;

class Win32ProgressWindow final : public ProgressView, private Window {
 public:
  // Drawn in scheme, the scheme in force (Blue when null): taken when the
  // window is made and when it becomes active.
  explicit Win32ProgressWindow(HINSTANCE instance, const CurrentScheme* scheme = nullptr);
  ~Win32ProgressWindow() override;
  Win32ProgressWindow(const Win32ProgressWindow&) = delete;
  Win32ProgressWindow& operator=(const Win32ProgressWindow&) = delete;

  // Where the Cancel button and the watchdog's request go.
  void Attach(ScanProgress* progress) { progress_ = progress; }
  // Readable from any thread, like PostWatchdogTimeOut.
  HWND Handle() const { return published_.load(); }
  HWND CancelButton() const { return button_; }

  void Create() override;
  void Destroy() override;
  void SetVisible(bool visible) override;
  void SetLine1(std::string_view text) override;
  void SetLine2(std::string_view text, bool visible) override;
  void SetBar(int minimum, int maximum, int position) override;
  int LineWidth() override;
  int TextWidth(std::string_view text) override;
  void PostWatchdogTimeOut() override;

  // The top edge for a window of the given height on a screen of the given
  // height: both halves rounded to even, then 80 pixels lower.
  static int TopFor(int screenHeight, int windowHeight);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(bool force);

  HINSTANCE instance_;
  SchemeFollower scheme_;
  // The window once it and its controls are made, until it goes.
  std::atomic<HWND> published_{nullptr};
  HWND line1_ = nullptr, line2_ = nullptr, bar_ = nullptr, button_ = nullptr;
  UniqueFont font_;
  ScanProgress* progress_ = nullptr;
  std::wstring text1_, text2_;
  bool dirty1_ = false, dirty2_ = false;
  bool shown_ = false, line2Shown_ = true;  // child windows are created visible
  int barMin_ = -1, barMax_ = -1, barPos_ = -1;
  ULONGLONG lastPaint_ = 0;
};

}  // namespace dv
