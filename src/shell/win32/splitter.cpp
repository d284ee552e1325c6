/*
 * A child bar that turns a mouse drag into wanted top positions. It captures the mouse on press,
 * reports each move while the capture lasts, and releases the capture on button up.
 */
#include "shell/win32/splitter.h"

#include <windowsx.h>

namespace dv {

Splitter::Splitter(HWND parent, const SchemeFollower& scheme, MoveHandler onMove)
    : scheme_(scheme), onMove_(std::move(onMove)) {
  WindowPlacement placement;
  placement.style = WS_CHILD | WS_VISIBLE;
  placement.parent = parent;
  Create(WindowClass{.name = L"DvSplitter", .cursor = MAKEINTRESOURCEW(32645)},  // IDC_SIZENS
         placement);
}

LRESULT Splitter::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = Handle();
  LRESULT answer = 0;
  // The scheme follower answers its own messages before any handling here.
  if (scheme_.Answer(window, message, wParam, lParam, answer)) return answer;
  switch (message) {
    case WM_LBUTTONDOWN:
      grabOffset_ = GET_Y_LPARAM(lParam);
      SetCapture(window);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == window && onMove_) {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MapWindowPoints(window, GetParent(window), &at, 1);
        // grabOffset_ keeps the bar under the same point of the cursor. Grabbed 3 pixels down, a
        // cursor at parent y 203 asks for top 200.
        onMove_(at.y - grabOffset_);
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) ReleaseCapture();
      return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
