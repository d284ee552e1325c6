#pragma once
// A horizontal splitter bar: dragging it reports the bar's wanted top edge
// in the parent's client coordinates; the parent clamps and lays out.

#include <windows.h>

#include <functional>

namespace dv {

class Splitter {
 public:
  using MoveHandler = std::function<void(int wantedTop)>;

  Splitter(HWND parent, MoveHandler onMove);
  ~Splitter();
  Splitter(const Splitter&) = delete;
  Splitter& operator=(const Splitter&) = delete;

  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  MoveHandler onMove_;
  int grabOffset_ = 0;
};

}  // namespace dv
