#pragma once
// The painted bands of the main window: the title panel with the logo, and
// the "Root Folder Quick Jump" title bar whose arrow collapses the drives
// panel.

#include <windows.h>

#include <functional>
#include <string>

namespace dv {

enum class BandKind { kLogo, kTitleBar };

class BandWindow {
 public:
  BandWindow(HWND parent, BandKind kind, std::wstring caption, HICON icon);
  ~BandWindow();
  BandWindow(const BandWindow&) = delete;
  BandWindow& operator=(const BandWindow&) = delete;

  HWND Handle() const { return window_; }
  // Title bar only: the arrow points down (collapsed) or up, with its hint.
  void SetArrow(bool pointsUp, std::wstring hint);
  void OnArrowClick(std::function<void()> handler) { onArrow_ = std::move(handler); }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  RECT ArrowRect() const;

  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
  BandKind kind_;
  std::wstring caption_;
  std::wstring hint_;
  HICON icon_;
  HFONT font_ = nullptr;
  HFONT smallFont_ = nullptr;
  bool arrowUp_ = true;
  std::function<void()> onArrow_;
};

}  // namespace dv
