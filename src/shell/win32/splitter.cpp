#include "shell/win32/splitter.h"

#include <windowsx.h>

#include "shell/win32/child_window_class.h"

namespace dv {
namespace {

constexpr wchar_t kClass[] = L"DvSplitter";

}  // namespace

Splitter::Splitter(HWND parent, MoveHandler onMove) : onMove_(std::move(onMove)) {
  RegisterChildClass(kClass, reinterpret_cast<LPCWSTR>(IDC_SIZENS),
                     reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  window_ = CreateWindowExW(0, kClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
  }
}

Splitter::~Splitter() {
  if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK Splitter::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Splitter*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_LBUTTONDOWN:
      self->grabOffset_ = GET_Y_LPARAM(lParam);
      SetCapture(window);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == window && self->onMove_) {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        MapWindowPoints(window, GetParent(window), &at, 1);
        self->onMove_(at.y - self->grabOffset_);
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == window) ReleaseCapture();
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace dv
