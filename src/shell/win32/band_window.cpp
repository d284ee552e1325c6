/*
 * Draws the main window's painted bands. A logo band shows the icon, the program name in a large
 * white font and the caption after it. A title bar shows the scheme's bar, its caption and a
 * triangle at the right; clicking the triangle calls the OnArrowClick handler. Only a title bar
 * gets a tooltip. Its one tool, id 1, gets its text from SetArrow and its rect at WM_SIZE. Colours
 * are read from the scheme follower at each paint, so a scheme change shows at the next repaint.
 */
#include "shell/win32/band_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include "looks/win32/scheme_pictures.h"
#include "platform/win32/tooltip_delays.h"

namespace dv {
namespace {

UniqueFont MakeFont(HWND window, int points, int weight) {
  return PointSizeFont(window, L"Verdana", points, weight, CLEARTYPE_QUALITY);
}

}  // namespace

BandWindow::BandWindow(HWND parent, BandKind kind, std::wstring caption, HICON icon,
                       const SchemeFollower& scheme)
    : scheme_(scheme), kind_(kind), caption_(std::move(caption)), icon_(icon) {
  WindowPlacement placement;
  placement.caption = caption_.c_str();
  placement.style = WS_CHILD | WS_VISIBLE;
  placement.parent = parent;
  // When creation fails the band gets no fonts and no tooltip.
  if (!Create(WindowClass{.name = L"DvBand"}, placement)) return;
  const HWND window = Handle();
  // The logo's title is 16 points and the bar's caption 8; both are bold.
  font_ = MakeFont(window, kind_ == BandKind::kLogo ? 16 : 8, FW_BOLD);
  smallFont_ = MakeFont(window, 8, FW_NORMAL);
  if (kind_ == BandKind::kTitleBar) {
    tooltip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, window, nullptr,
                                   GetModuleHandleW(nullptr), nullptr));
    SetTooltipDelays(tooltip_.get());
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_SUBCLASS lets the tooltip watch the band's mouse messages itself, so the band does not
    // pass them on.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = 1;
    // The text stays empty until SetArrow gives the hint, and the rect is empty until the first
    // WM_SIZE.
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tooltip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void BandWindow::SetArrow(bool pointsUp, std::wstring hint) {
  arrowUp_ = pointsUp;
  // The hint is kept in a member because the tooltip is handed a pointer to its characters.
  hint_ = std::move(hint);
  if (tooltip_) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = Handle();
    tool.uId = 1;
    tool.lpszText = hint_.data();
    SendMessageW(tooltip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  InvalidateRect(Handle(), nullptr, TRUE);
}

// A square as tall as the client area, 4 pixels in from the right: on a 200 x 20 band it spans x
// 176 to 196.
RECT BandWindow::ArrowRect() const {
  RECT r;
  GetClientRect(Handle(), &r);
  const int size = r.bottom - r.top;
  return RECT{r.right - size - 4, r.top, r.right - 4, r.bottom};
}

void BandWindow::Paint() {
  const HWND window = Handle();
  const PaintDc paint(window);
  const HDC dc = paint.get();
  RECT r;
  GetClientRect(window, &r);
  SetBkMode(dc, TRANSPARENT);
  const ColorScheme& scheme = scheme_.Scheme();
  // The logo's texts are the program's, white on every logo band; the bar's
  // caption and arrow are a light label.
  const COLORREF light = ToColorRef(scheme.lightLabelText);
  if (kind_ == BandKind::kLogo) {
    PaintSchemeLogoBand(dc, r, scheme);
    const int iconSize = ScaleForWindow(window, 32);
    // Centres the icon: a 40-pixel band with a 32-pixel icon gives pad = 4.
    const int pad = (r.bottom - r.top - iconSize) / 2;
    if (icon_)
      DrawIconEx(dc, r.left + 12, r.top + pad, icon_, iconSize, iconSize, 0, nullptr, DI_NORMAL);
    RECT text = r;
    // The text starts after a 12-pixel margin, the icon and a 10-pixel gap.
    text.left += 12 + iconSize + 10;
    {
      const SelectedObject title(dc, font_.get());
      SetTextColor(dc, RGB(255, 255, 255));
      DrawTextW(dc, L"Dirvane", -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
      SIZE extent{};
      GetTextExtentPoint32W(dc, L"Dirvane", 7, &extent);
      // The caption follows the name 12 pixels on; the width is measured while the title font is
      // still selected.
      text.left += extent.cx + 12;
    }
    const SelectedObject subtitle(dc, smallFont_.get());
    SetTextColor(dc, ToColorRef(MixColours(scheme.logoRight, RgbFromHex(0xFFFFFF), 200)));
    DrawTextW(dc, caption_.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  } else {
    PaintSchemeBar(dc, r, scheme);
    RECT text = r;
    text.left += 6;
    {
      const SelectedObject title(dc, font_.get());
      DrawBarCaption(dc, caption_.c_str(), text, DT_SINGLELINE | DT_VCENTER | DT_LEFT, scheme);
    }
    // The arrow: a small filled triangle.
    const RECT a = ArrowRect();
    const int cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
    // h is a quarter of the arrow's height. Height 20 gives h = 5, so an up arrow has corners
    // (cx-5, cy+2), (cx+5, cy+2) and apex (cx, cy-3).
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
    const UniqueBrush brush(CreateSolidBrush(light));
    const SelectedObject fill(dc, brush.get());
    // With the null pen the triangle is filled but not outlined.
    const SelectedObject noEdge(dc, GetStockObject(NULL_PEN));
    Polygon(dc, tri, 3);
  }
}

LRESULT BandWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Erasing is skipped; Paint covers the client rect with the logo band or the bar.
      return 1;
    case WM_SIZE:
      if (tooltip_) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = Handle();
        tool.uId = 1;
        tool.rect = ArrowRect();
        SendMessageW(tooltip_.get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
      }
      // FALSE: no erase, so a resize repaints without flicker.
      InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP: {
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const RECT a = ArrowRect();
      // Fires on button release inside the arrow, only on a title bar with a handler.
      if (kind_ == BandKind::kTitleBar && PtInRect(&a, at) && onArrow_) onArrow_();
      return 0;
    }
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
