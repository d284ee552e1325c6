#pragma once
// A horizontal splitter bar: dragging it reports the bar's wanted top edge
// in the parent's client coordinates; the parent clamps and lays out. It
// shows the window background of the parent's scheme.

#include <windows.h>

#include <functional>

#include "looks/win32/scheme_follower.h"
#include "platform/win32/window_base.h"

namespace dv {

class Splitter final : private Window {
 public:
  using MoveHandler = std::function<void(int wantedTop)>;

  Splitter(HWND parent, const SchemeFollower& scheme, MoveHandler onMove);

  using Window::Handle;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  const SchemeFollower& scheme_;
  MoveHandler onMove_;
  int grabOffset_ = 0;
};

}  // namespace dv
