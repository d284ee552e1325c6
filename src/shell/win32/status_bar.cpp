/*
 * Wraps a common status bar with three panels: the path, the warning light and a counter. Layout
 * sizes the panels from the parent's width and works out how many characters the path panel keeps.
 * Recompute shortens the current path to fit and puts the full path in the tooltip. The path and
 * light panels are owner-drawn, so the parent has to pass WM_DRAWITEM and WM_NOTIFY on to DrawItem
 * and Notify. Blink is meant to be called repeatedly to flash the light.
 */
#include "shell/win32/status_bar.h"

#include <algorithm>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/wide.h"
#include "shell/status_path.h"

namespace dv {
namespace {

constexpr int kLightPanelWidth = 50;
constexpr int kCounterPanelWidth = 200;

// Measures with the bar's own font, which is the font the owner-drawn text uses.
int TextWidth(HWND window, const std::wstring& text) {
  const WindowDc dc(window);
  const SelectedObject font(dc.get(),
                            reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return extent.cx;
}

}  // namespace

StatusBar::StatusBar(HWND parent)
    : window_(CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_TOOLTIPS, 0,
                              0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr)) {
  Layout();
}

int StatusBar::Height() const {
  RECT r{};
  GetWindowRect(Handle(), &r);
  return r.bottom - r.top;
}

void StatusBar::Layout() {
  if (!window_) return;
  // A status bar repositions and resizes itself against its parent on WM_SIZE; it does not use the
  // parameters.
  SendMessageW(Handle(), WM_SIZE, 0, 0);
  RECT client{};
  GetClientRect(GetParent(Handle()), &client);
  const int light = ScaleForWindow(Handle(), kLightPanelWidth);
  const int counter = ScaleForWindow(Handle(), kCounterPanelWidth);
  // The path panel takes what the light and counter panels leave, and never less than 0. A parent
  // 800 wide at unscaled size gives 800 - 50 - 200 = 550 and edges 550, 600, -1, where -1 runs to
  // the right end.
  panel0Width_ = std::max(0, static_cast<int>(client.right - client.left) - light - counter);
  int edges[3] = {panel0Width_, panel0Width_ + light, -1};
  SendMessageW(Handle(), SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
  // The owner-draw flags are set again after each SB_SETPARTS, together with the counter text.
  SendMessageW(Handle(), SB_SETTEXTW, 0 | SBT_OWNERDRAW, 0);
  SendMessageW(Handle(), SB_SETTEXTW, 1 | SBT_OWNERDRAW, 0);
  SendMessageW(Handle(), SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(counter_.c_str()));
  kept_ = PathDisplay::KeptCharacters(panel0Width_, TextWidth(Handle(), L"X"));
  Recompute();
}

void StatusBar::Recompute() {
  const std::wstring full = Wide(fullPath_);
  // Passing the full width in pixels lets Shorten leave a path that already fits unchanged.
  shownPath_ = PathDisplay::Shorten(fullPath_, TextWidth(Handle(), full), panel0Width_, kept_);
  shownWide_ = Wide(shownPath_);
  SendMessageW(Handle(), SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(full.c_str()));
  InvalidateRect(Handle(), nullptr, TRUE);
}

void StatusBar::ShowPath(const std::string& path) {
  fullPath_ = path;
  Recompute();
}

void StatusBar::SetCounterText(const std::string& text) {
  counter_ = Wide(text);
  SendMessageW(Handle(), SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(counter_.c_str()));
}

void StatusBar::ClearTexts() {
  fullPath_.clear();
  SetCounterText("");
  Recompute();
}

void StatusBar::SetWarningLight(WarningLight light) {
  light_ = light;
  const wchar_t* hint = light == WarningLight::kOn
                            ? L"There are new warnings in the event log. Click here to see details"
                            : L"No new events. Click here to open Events Log";
  SendMessageW(Handle(), SB_SETTIPTEXTW, 1, reinterpret_cast<LPARAM>(hint));
  InvalidateRect(Handle(), nullptr, TRUE);
}

void StatusBar::Blink() {
  blinkPhase_ = !blinkPhase_;
  // The phase flips on every call, but only a lit warning repaints, and the light is redrawn
  // without erasing.
  if (light_ == WarningLight::kOn) InvalidateRect(Handle(), nullptr, FALSE);
}

void StatusBar::DrawLight(HDC dc, const RECT& r) const {
  COLORREF colour = RGB(70, 160, 90);  // quiet
  if (light_ == WarningLight::kUnavailable) colour = RGB(170, 170, 170);
  if (light_ == WarningLight::kOn) colour = blinkPhase_ ? RGB(230, 150, 20) : RGB(200, 40, 30);
  // The light is at most 12 scaled pixels and 6 less than the panel's height: a 22-high panel
  // gives 12, a 15-high one gives 9.
  const int size = std::min(static_cast<int>(r.bottom - r.top) - 6, ScaleForWindow(Handle(), 12));
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const UniqueBrush brush(CreateSolidBrush(colour));
  const UniquePen pen(CreatePen(PS_SOLID, 1, RGB(60, 60, 60)));
  const SelectedObject fill(dc, brush.get());
  const SelectedObject edge(dc, pen.get());
  // Ellipse leaves out its right and bottom edges, hence the +1.
  Ellipse(dc, cx - size / 2, cy - size / 2, cx + size / 2 + 1, cy + size / 2 + 1);
}

bool StatusBar::DrawItem(const DRAWITEMSTRUCT& item) {
  // Returns false for other controls' items, so the parent can send them to their own handlers.
  if (item.hwndItem != Handle()) return false;
  RECT r = item.rcItem;
  FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (item.itemID == 1) {
    DrawLight(item.hDC, r);
    return true;
  }
  int x = r.left + 2;
  // The list's first image goes before the path, centred vertically, with 2 pixels on either side.
  if (images_) {
    int w = 16, h = 16;
    ImageList_GetIconSize(images_, &w, &h);
    ImageList_Draw(images_, 0, item.hDC, x, r.top + (r.bottom - r.top - h) / 2, ILD_TRANSPARENT);
    x += w + 2;
  }
  RECT text{x, r.top, r.right, r.bottom};
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
  DrawTextW(item.hDC, shownWide_.c_str(), static_cast<int>(shownWide_.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  return true;
}

bool StatusBar::Notify(const NMHDR& header) {
  if (header.hwndFrom != Handle() || header.code != NM_CLICK) return false;
  const auto& mouse = reinterpret_cast<const NMMOUSE&>(header);
  // dwItemSpec is the panel; a click past the last one counts as the last.
  if (mouse.dwItemSpec == 1 && onLight_) onLight_();
  // A click on any panel of the bar is reported as handled, even when it is not the light.
  return true;
}

}  // namespace dv
