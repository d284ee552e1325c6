#include "shell/win32/band_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include "platform/win32/gdi_objects.h"
#include "shell/win32/child_window_class.h"

namespace dv {
namespace {

constexpr wchar_t kClass[] = L"DvBand";

void FillGradient(HDC dc, const RECT& r, COLORREF from, COLORREF to) {
  TRIVERTEX v[2] = {};
  v[0] = {r.left,
          r.top,
          static_cast<COLOR16>(GetRValue(from) << 8),
          static_cast<COLOR16>(GetGValue(from) << 8),
          static_cast<COLOR16>(GetBValue(from) << 8),
          0};
  v[1] = {r.right,
          r.bottom,
          static_cast<COLOR16>(GetRValue(to) << 8),
          static_cast<COLOR16>(GetGValue(to) << 8),
          static_cast<COLOR16>(GetBValue(to) << 8),
          0};
  GRADIENT_RECT g{0, 1};
  GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H);
}

HFONT MakeFont(HWND window, int points, int weight) {
  HDC dc = GetDC(window);
  const int height = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(window, dc);
  return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, L"Verdana");
}

}  // namespace

BandWindow::BandWindow(HWND parent, BandKind kind, std::wstring caption, HICON icon)
    : kind_(kind), caption_(std::move(caption)), icon_(icon) {
  RegisterChildClass(kClass, reinterpret_cast<LPCWSTR>(IDC_ARROW), nullptr);
  window_ = CreateWindowExW(0, kClass, caption_.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window_) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
  font_ = MakeFont(window_, kind_ == BandKind::kLogo ? 16 : 8, FW_BOLD);
  smallFont_ = MakeFont(window_, 8, FW_NORMAL);
  if (kind_ == BandKind::kTitleBar) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0,
                               0, 0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = 1;
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

BandWindow::~BandWindow() {
  if (tooltip_) DestroyWindow(tooltip_);
  if (window_) DestroyWindow(window_);
  if (font_) DeleteObject(font_);
  if (smallFont_) DeleteObject(smallFont_);
}

void BandWindow::SetArrow(bool pointsUp, std::wstring hint) {
  arrowUp_ = pointsUp;
  hint_ = std::move(hint);
  if (tooltip_) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = 1;
    tool.lpszText = hint_.data();
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  InvalidateRect(window_, nullptr, TRUE);
}

RECT BandWindow::ArrowRect() const {
  RECT r;
  GetClientRect(window_, &r);
  const int size = r.bottom - r.top;
  return RECT{r.right - size - 4, r.top, r.right - 4, r.bottom};
}

void BandWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window_, &ps);
  RECT r;
  GetClientRect(window_, &r);
  SetBkMode(dc, TRANSPARENT);
  if (kind_ == BandKind::kLogo) {
    FillGradient(dc, r, RGB(16, 52, 120), RGB(92, 148, 214));
    const int iconSize = ScaleForWindow(window_, 32);
    const int pad = (r.bottom - r.top - iconSize) / 2;
    if (icon_)
      DrawIconEx(dc, r.left + 12, r.top + pad, icon_, iconSize, iconSize, 0, nullptr, DI_NORMAL);
    RECT text = r;
    text.left += 12 + iconSize + 10;
    HGDIOBJ old = SelectObject(dc, font_);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, L"Dirvane", -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    SIZE extent{};
    GetTextExtentPoint32W(dc, L"Dirvane", 7, &extent);
    text.left += extent.cx + 12;
    SelectObject(dc, smallFont_);
    SetTextColor(dc, RGB(214, 228, 248));
    DrawTextW(dc, caption_.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    SelectObject(dc, old);
  } else {
    FillGradient(dc, r, RGB(200, 216, 238), RGB(236, 242, 250));
    RECT text = r;
    text.left += 6;
    HGDIOBJ old = SelectObject(dc, font_);
    SetTextColor(dc, RGB(0, 0, 128));
    DrawTextW(dc, caption_.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    SelectObject(dc, old);
    // The arrow: a small filled triangle.
    const RECT a = ArrowRect();
    const int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
    const int h = (a.bottom - a.top) / 4;
    POINT tri[3];
    if (arrowUp_) {
      tri[0] = {cx - h, cy + h / 2};
      tri[1] = {cx + h, cy + h / 2};
      tri[2] = {cx, cy - h / 2 - 1};
    } else {
      tri[0] = {cx - h, cy - h / 2};
      tri[1] = {cx + h, cy - h / 2};
      tri[2] = {cx, cy + h / 2 + 1};
    }
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 128));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, tri, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
  EndPaint(window_, &ps);
}

LRESULT CALLBACK BandWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<BandWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      self->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      if (self->tooltip_) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window;
        tool.uId = 1;
        tool.rect = self->ArrowRect();
        SendMessageW(self->tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
      }
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP: {
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const RECT a = self->ArrowRect();
      if (self->kind_ == BandKind::kTitleBar && PtInRect(&a, at) && self->onArrow_)
        self->onArrow_();
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace dv
