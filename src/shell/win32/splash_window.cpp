/*
 * Shows a borderless topmost splash window. Open creates it hidden with its hint label,
 * SetHotKeyText fills that label, and Show or ShowFor puts the window on screen. Paint draws
 * everything else straight onto the window: a gradient band with the emblem, the wordmark, a
 * fading line and a frame. ShowFor sleeps on the calling thread, so the window gets no messages
 * while it is up; Show therefore forces the painting before it returns.
 */
#include "shell/win32/splash_window.h"

#include "platform/win32/wide.h"
#include "shell/win32/intro_pictures.h"
#include "shell/win32/smooth_paint.h"

namespace dv {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBandTop = RGB(30, 90, 174);
constexpr COLORREF kBandBottom = RGB(92, 158, 230);
constexpr COLORREF kNavy = RGB(16, 52, 120);
constexpr COLORREF kFrame = RGB(127, 157, 185);
constexpr int kBandWidth = 60;
constexpr RECT kLogo{73, 25, 305, 67};
constexpr RECT kLine{73, 76, 305, 78};
constexpr RECT kHint{72, 92, 72 + 237, 92 + 16};

}  // namespace

SplashWindow::~SplashWindow() {
  DestroyOwnWindow();
}

bool SplashWindow::Open() {
  WindowPlacement placement;
  placement.style = WS_POPUP | WS_CLIPCHILDREN;
  // A tool window: no taskbar button for a second's window.
  placement.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  placement.width = kSplashClientWidth;
  placement.height = kSplashClientHeight;
  // Centred on the primary screen, using the screen metrics.
  placement.x = (GetSystemMetrics(SM_CXSCREEN) - placement.width) / 2;
  placement.y = (GetSystemMetrics(SM_CYSCREEN) - placement.height) / 2;
  const WindowClass windowClass{.name = kSplashClass,
                                .background = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))};
  if (!Create(windowClass, placement)) return false;
  // The hint's font is kept in a member because the label uses it for as long as the window lives.
  hintFont_ = PointSizeFont(Handle(), L"Tahoma", 8);
  hint_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX,
                          kHint.left, kHint.top, kHint.right - kHint.left, kHint.bottom - kHint.top,
                          Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdHotKeyHint)),
                          GetModuleHandleW(nullptr), nullptr);
  // The font is set without redrawing; the label paints when the window is first shown.
  if (hint_) SendMessageW(hint_, WM_SETFONT, reinterpret_cast<WPARAM>(hintFont_.get()), FALSE);
  return true;
}

void SplashWindow::SetHotKeyText(const std::string& combination) {
  if (!hint_) return;
  SetWindowTextW(hint_, Wide("Press " + combination + " to activate").c_str());
  // A hidden window paints its label at Show; a shown window repaints the label now rather than
  // waiting for the message loop.
  if (IsWindowVisible(Handle())) UpdateWindow(hint_);
}

void SplashWindow::Show() {
  if (!Handle()) return;
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  UpdateWindow(Handle());
  // UpdateWindow paints synchronously and GdiFlush sends any batched GDI calls, so the splash is
  // drawn before ShowFor's Sleep stops the thread.
  GdiFlush();
}

void SplashWindow::ShowFor(DWORD milliseconds) {
  if (!Handle()) return;
  Show();
  Sleep(milliseconds);
  DestroyOwnWindow();
}

void SplashWindow::Paint() {
  const PaintDc paint(Handle());
  const HDC dc = paint.get();
  RECT client;
  GetClientRect(Handle(), &client);
  // The band on the left with the emblem, white on blue.
  TRIVERTEX band[2] = {
      {0, 0, static_cast<COLOR16>(GetRValue(kBandTop) << 8),
       static_cast<COLOR16>(GetGValue(kBandTop) << 8),
       static_cast<COLOR16>(GetBValue(kBandTop) << 8), 0},
      {kBandWidth, client.bottom, static_cast<COLOR16>(GetRValue(kBandBottom) << 8),
       static_cast<COLOR16>(GetGValue(kBandBottom) << 8),
       static_cast<COLOR16>(GetBValue(kBandBottom) << 8), 0}};
  // TRIVERTEX channels are 16-bit, hence the shift by 8: 174 becomes 44544. The two vertices are
  // the band's corners, and the vertical mode runs from the top colour at y 0 to the bottom colour
  // at the client's bottom edge.
  GRADIENT_RECT rect{0, 1};
  GradientFill(dc, band, 2, &rect, 1, GRADIENT_FILL_RECT_V);
  const int emblem = 42;
  // The 42-pixel emblem is centred in the band: with the 60-wide band and a 120-high client, its
  // box is 9, 39, 51, 81.
  const RECT emblemArea{(kBandWidth - emblem) / 2, (client.bottom - emblem) / 2,
                        (kBandWidth + emblem) / 2, (client.bottom + emblem) / 2};
  // The third colour is white moved 35% of the way toward the band's top colour.
  DrawEmblem(dc, emblemArea, kWhite, kBandTop, Blend(kWhite, kBandTop, 0.35));
  DrawWordmark(dc, kLogo, kNavy, 34, DT_LEFT | DT_VCENTER);
  DrawFadingLine(dc, kLine, kBandTop, kWhite);
  // A hairline frame: the window has no border of its own.
  const UniqueBrush frame(CreateSolidBrush(kFrame));
  FrameRect(dc, &client, frame.get());
}

LRESULT SplashWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_CTLCOLORSTATIC: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, RGB(64, 64, 64));
      SetBkColor(dc, kWhite);
      // Gives the hint label grey text on white. A stock brush is returned, so nothing is created
      // or freed per message.
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
