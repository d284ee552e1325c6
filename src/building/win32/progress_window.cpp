/*
 * Runs the scan's progress window. Create builds the frame and controls and only then publishes
 * the handle in published_. Other threads read that handle, and HandleMessage treats it as a sign
 * that the controls exist. The scanner's SetLine calls only store text and mark it dirty. Paint
 * writes dirty text at most every 50 ms, driven either by the calls themselves or by a 100 ms
 * timer. Cancel clicks and watchdog posts are passed to the attached ScanProgress on the window's
 * thread.
 */
#include "building/win32/progress_window.h"

#include <commctrl.h>

#include <cmath>
#include <optional>

#include "building/scan_progress.h"
#include "platform/win32/wide.h"

namespace dv {
namespace {

constexpr wchar_t kClassName[] = L"DirvaneProgress";
constexpr UINT kWatchdogMessage = WM_APP + 41;
constexpr UINT_PTR kPaintTimer = 1;
constexpr ULONGLONG kPaintEveryMs = 50;
constexpr int kCancelId = 100;
constexpr int kMargin = 8;
constexpr int kLineWidth = 251;

int HalfToEven(int value) {
  // For example, 151 / 2 = 75.5 becomes 76 and 149 / 2 = 74.5 becomes 74.
  return static_cast<int>(std::nearbyint(value / 2.0));  // the default mode rounds halves to even
}

}  // namespace

Win32ProgressWindow::Win32ProgressWindow(HINSTANCE instance, const CurrentScheme* scheme)
    : instance_(instance), scheme_(scheme) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
  }
}

Win32ProgressWindow::~Win32ProgressWindow() {
  Destroy();
}

int Win32ProgressWindow::TopFor(int screenHeight, int windowHeight) {
  // On a 1080-high screen with a 151-high window: 540 - 76 + 80 = 544.
  return HalfToEven(screenHeight) - HalfToEven(windowHeight) + 80;
}

void Win32ProgressWindow::Create() {
  // An existing window is kept as it is.
  if (published_.load()) return;
  constexpr DWORD style = WS_POPUP | WS_CAPTION;  // a dialog frame, no system buttons
  constexpr DWORD exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME;
  RECT frame{0, 0, kProgressClientWidth, kProgressClientHeight};
  // The fixed client size is grown to the outer frame size for these styles before placing the
  // window.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = TopFor(GetSystemMetrics(SM_CYSCREEN), height);
  WindowPlacement placement;
  placement.exStyle = exStyle;
  placement.caption = kProgressCaption;
  placement.style = style;
  placement.x = left;
  placement.y = top;
  placement.width = width;
  placement.height = height;
  if (!Window::Create(WindowClass{.name = kClassName}, placement)) return;
  const HWND hwnd = Window::Handle();
  auto child = [&](const wchar_t* cls, DWORD s, int x, int y, int w, int h, int id) {
    HWND c = CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | s, x, y, w, h, hwnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    if (c && font_) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    return c;
  };
  line1_ = child(L"STATIC", SS_CENTER | SS_NOPREFIX, kMargin, 10, kLineWidth, 18, 0);
  line2_ = child(L"STATIC", SS_CENTER | SS_NOPREFIX, kMargin, 32, kLineWidth, 18, 0);
  bar_ = child(PROGRESS_CLASSW, 0, kMargin, 56, kLineWidth, 18, 0);
  // The bottom panel: a separating line and the button.
  child(L"STATIC", SS_ETCHEDHORZ, 0, 84, kProgressClientWidth, 2, 0);
  button_ = child(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, (kProgressClientWidth - 75) / 2, 92, 75,
                  25, kCancelId);
  SetWindowTextW(button_, L"Cancel");
  scheme_.Take(hwnd);
  // The timer shows text that a throttled Paint(false) skipped, once the scanner stops calling.
  SetTimer(hwnd, kPaintTimer, 100, nullptr);
  // The handle is published last, so no reader sees it before the controls exist.
  published_.store(hwnd);
}

void Win32ProgressWindow::Destroy() {
  // The exchange lets only one caller tear down. Everything cached is reset to match freshly made
  // controls, so a later Create starts over.
  HWND hwnd = published_.exchange(nullptr);
  if (!hwnd) return;
  KillTimer(hwnd, kPaintTimer);
  DestroyOwnWindow();
  line1_ = line2_ = bar_ = button_ = nullptr;
  shown_ = false;
  line2Shown_ = true;
  barMin_ = barMax_ = barPos_ = -1;
  text1_.clear();
  text2_.clear();
  dirty1_ = dirty2_ = false;
}

void Win32ProgressWindow::SetVisible(bool visible) {
  // Asked once per folder: the state is kept here, as asking the system
  // costs a round trip (under Wine, one to its server).
  HWND hwnd = published_.load();
  if (!hwnd || shown_ == visible) return;
  shown_ = visible;
  // SW_SHOWNOACTIVATE shows the window without taking activation; showing it forces a paint so
  // that no stale text appears.
  ShowWindow(hwnd, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (visible) Paint(true);
}

void Win32ProgressWindow::Paint(bool force) {
  const ULONGLONG now = GetTickCount64();
  // Unless forced, a paint within 50 ms of the last one is skipped; the dirty text waits for the
  // next call or the timer.
  if (!force && now - lastPaint_ < kPaintEveryMs) return;
  lastPaint_ = now;
  if (dirty1_ && line1_) SetWindowTextW(line1_, text1_.c_str());
  if (dirty2_ && line2_) SetWindowTextW(line2_, text2_.c_str());
  dirty1_ = dirty2_ = false;
}

void Win32ProgressWindow::SetLine1(std::string_view text) {
  text1_ = Wide(text);
  dirty1_ = true;
  Paint(true);  // line 1 changes seldom and says what is going on
}

void Win32ProgressWindow::SetLine2(std::string_view text, bool visible) {
  if (line2_ && line2Shown_ != visible) {
    line2Shown_ = visible;
    ShowWindow(line2_, visible ? SW_SHOWNA : SW_HIDE);
  }
  text2_ = Wide(text);
  dirty2_ = true;
  Paint(false);
}

void Win32ProgressWindow::SetBar(int minimum, int maximum, int position) {
  if (!bar_) return;
  // The -1 starting values make the first call send both the range and the position, unless a
  // caller passes -1 itself.
  if (minimum != barMin_ || maximum != barMax_) {
    SendMessageW(bar_, PBM_SETRANGE32, static_cast<WPARAM>(minimum), static_cast<LPARAM>(maximum));
    barMin_ = minimum;
    barMax_ = maximum;
  }
  if (position != barPos_) {
    SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    barPos_ = position;
  }
}

int Win32ProgressWindow::LineWidth() {
  return kLineWidth;
}

int Win32ProgressWindow::TextWidth(std::string_view text) {
  // Before Create, the desktop's DC is used; with font_ selected, widths match what the lines will
  // show.
  const WindowDc dc(line1_ ? line1_ : GetDesktopWindow());
  if (!dc.get()) return 0;
  std::optional<SelectedObject> font;
  if (font_) font.emplace(dc.get(), font_.get());
  const std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

void Win32ProgressWindow::PostWatchdogTimeOut() {
  // Posting lets a watchdog on another thread hand the time-out to the window's own thread;
  // without a window it is dropped.
  if (HWND hwnd = published_.load()) PostMessageW(hwnd, kWatchdogMessage, 0, 0);
}

LRESULT Win32ProgressWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The controls are not there before Create publishes the window, nor once
  // Destroy has taken it back.
  if (!published_.load()) return DefaultHandling(message, wParam, lParam);
  LRESULT answer = 0;
  if (scheme_.HandleMessage(Window::Handle(), message, wParam, lParam, answer)) return answer;
  switch (message) {
    case WM_COMMAND:
      // Only a click on Cancel, with a ScanProgress attached, cancels the scan.
      if (LOWORD(wParam) == kCancelId && HIWORD(wParam) == BN_CLICKED && progress_) {
        progress_->CancelScan(kCancelByUser);
      }
      return 0;
    case kWatchdogMessage:
      if (progress_) progress_->WatchdogTimedOut();
      return 0;
    case WM_TIMER:
      if (wParam == kPaintTimer) Paint(false);
      return 0;
    case WM_CLOSE:
      // Closing from the frame is refused; Destroy ends the window.
      return 0;  // only the operation closes its window
    default:
      return DefaultHandling(message, wParam, lParam);
  }
}

}  // namespace dv
