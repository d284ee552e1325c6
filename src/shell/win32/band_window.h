#pragma once
// The painted bands of the main window: the title panel with the logo band,
// and the "Root Folder Quick Jump" title bar (the scheme's bar picture, its
// caption a light label) whose arrow collapses the drives panel. Both are
// drawn in the scheme the main window shows.

#include <windows.h>

#include <functional>
#include <string>

#include "looks/win32/scheme_follower.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {

enum class BandKind { kLogo, kTitleBar };

class BandWindow final : private Window {
 public:
  BandWindow(HWND parent, BandKind kind, std::wstring caption, HICON icon,
             const SchemeFollower& scheme);

  using Window::Handle;
  // Title bar only: the arrow points down (collapsed) or up, with its hint.
  void SetArrow(bool pointsUp, std::wstring hint);
  void OnArrowClick(std::function<void()> handler) { onArrow_ = std::move(handler); }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint();
  RECT ArrowRect() const;

  UniqueWindow tooltip_;
  const SchemeFollower& scheme_;
  BandKind kind_;
  std::wstring caption_;
  std::wstring hint_;
  HICON icon_;
  UniqueFont font_;
  UniqueFont smallFont_;
  bool arrowUp_ = true;
  std::function<void()> onArrow_;
};

}  // namespace dv
