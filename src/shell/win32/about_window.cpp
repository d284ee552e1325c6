#include "shell/win32/about_window.h"

#include "looks/win32/scheme_pictures.h"
#include "platform/win32/modeless_dialogs.h"
#include "platform/win32/wide.h"
#include "shell/win32/intro_pictures.h"

namespace dv {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNavy = RGB(16, 52, 120);
constexpr COLORREF kText = RGB(40, 40, 40);
constexpr COLORREF kEmblemBlue = RGB(32, 96, 200);
constexpr int kBarHeight = 42;
constexpr int kTextLeft = 136;
// Text column width: 440 - 136 - 20 = 284 pixels, which leaves a 20-pixel right margin.
constexpr int kTextWidth = kAboutClientWidth - kTextLeft - 20;
// The emblem's 92 x 92 square, to the left of the text column.
constexpr RECT kBigLogo{24, 22, 24 + 92, 22 + 92};
// A two-pixel rule between the version label, which ends at y 72, and the description, which
// starts at y 92.
constexpr RECT kBlueLine{kTextLeft, 80, kTextLeft + kTextWidth, 82};

// Turns the rect's edges into a size for CreateWindowExW. The font is set without a redraw, and
// only when the control was created.
HWND Child(HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style, RECT r, int id,
           HFONT font) {
  HWND child = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// One row of the text column: every label shares its left edge and width, so callers give only the
// top and the height.
RECT Line(int top, int height) {
  return RECT{kTextLeft, top, kTextLeft + kTextWidth, top + height};
}

}  // namespace

AboutWindow::AboutWindow(const CurrentScheme& scheme, const Options& options,
                         std::function<void()> closed)
    : looks_(scheme, options), closed_(std::move(closed)) {}

AboutWindow::~AboutWindow() {
  DestroyOwnWindow();
}

// An existing window is kept as it is, so repeated Show calls neither rebuild the controls nor
// remake the fonts.
bool AboutWindow::Prepare(HWND owner) {
  if (Handle()) return true;
  WindowPlacement placement;
  placement.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  placement.exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  placement.caption = kAboutCaption;
  // The client area has a fixed size; AdjustWindowRectEx adds the caption and frame, so the outer
  // size leaves exactly 440 x 236 pixels inside.
  RECT frame{0, 0, kAboutClientWidth, kAboutClientHeight};
  AdjustWindowRectEx(&frame, placement.style, FALSE, placement.exStyle);
  placement.width = frame.right - frame.left;
  placement.height = frame.bottom - frame.top;
  // Centred on the primary screen: on a screen 1920 wide, a frame 450 wide starts at x = 735.
  placement.x = (GetSystemMetrics(SM_CXSCREEN) - placement.width) / 2;
  placement.y = (GetSystemMetrics(SM_CYSCREEN) - placement.height) / 2;
  placement.parent = owner;
  const WindowClass windowClass{.name = kAboutClass,
                                .background = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))};
  if (!Create(windowClass, placement)) return false;
  const HWND window = Handle();
  looks_.TakeScheme(window);
  productFont_ = PointSizeFont(window, L"Verdana", 18, FW_BOLD, ANTIALIASED_QUALITY);
  boldFont_ = PointSizeFont(window, L"Verdana", 8, FW_BOLD);
  textFont_ = PointSizeFont(window, L"Verdana", 8);
  buttonFont_ = PointSizeFont(window, L"Tahoma", 8);
  const DWORD label = SS_LEFT | SS_NOPREFIX;
  Child(window, L"STATIC", L"Dirvane", label, Line(18, 34), kIdAboutProduct, productFont_.get());
  Child(window, L"STATIC", L"", label, Line(56, 16), kIdAboutVersion, textFont_.get());
  Child(window, L"STATIC", L"Folder catalog and finder for Windows", label, Line(92, 16),
        kIdAboutDescription, boldFont_.get());
  Child(window, L"STATIC",
        L"Keeps a catalog of the folders on your drives, up to date as they change, "
        L"and finds any of them the moment you type part of its name.",
        label, Line(112, 44), kIdAboutDetails, textFont_.get());
  Child(window, L"STATIC", L"", label, Line(162, 16), kIdAboutCopyright, textFont_.get());
  const int barTop = kAboutClientHeight - kBarHeight;
  // A 75 x 23 button, 12 pixels from the right edge and centred in the bar: top = 194 + (42 - 23)
  // / 2 = 203.
  Child(window, L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP,
        RECT{kAboutClientWidth - 12 - 75, barTop + (kBarHeight - 23) / 2, kAboutClientWidth - 12,
             barTop + (kBarHeight - 23) / 2 + 23},
        kIdAboutOk, buttonFont_.get());
  return true;
}

bool AboutWindow::Show(HWND owner, const AboutTexts& texts) {
  if (!Prepare(owner)) return false;
  const HWND window = Handle();
  SetDlgItemTextW(window, kIdAboutVersion, Wide(texts.versionLine).c_str());
  const std::string copyright =
      texts.year > 0
          ? "Copyright \xA9 " + std::to_string(texts.year) + " Halvorn. All rights reserved."
          : std::string("Copyright \xA9 Halvorn. All rights reserved.");
  SetDlgItemTextW(window, kIdAboutCopyright, Wide(copyright).c_str());
  RegisterModelessDialog(window);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  return true;
}

// Without a window nothing happens, so a second Close does not call closed_ again.
void AboutWindow::Close() {
  if (!Handle()) return;
  DestroyOwnWindow();
  if (closed_) closed_();
}

void AboutWindow::Paint() {
  const HWND window = Handle();
  const PaintDc paint(window);
  const HDC dc = paint.get();
  DrawEmblem(dc, kBigLogo, kEmblemBlue, kWhite, RGB(16, 48, 120));
  DrawFadingLine(dc, kBlueLine, kEmblemBlue, kWhite);
  // The button bar takes the scheme's bar picture, under a hairline.
  const RECT bar{0, kAboutClientHeight - kBarHeight, kAboutClientWidth, kAboutClientHeight};
  PaintSchemeBar(dc, bar, looks_.Scheme().Scheme());
  const RECT hairline{0, bar.top, kAboutClientWidth, bar.top + 1};
  FillRect(dc, &hairline, GetSysColorBrush(COLOR_BTNSHADOW));
}

LRESULT AboutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) return 0;
      // A true result from Activated invalidates and erases the window and every child, so all of
      // them repaint.
      if (looks_.Activated(Handle())) {
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      }
      // Enter and Escape both close it; the focus waits on its one button.
      SetFocus(GetDlgItem(Handle(), kIdAboutOk));
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    // Every label sits on white; only the product name is navy, and the white stock brush fills
    // their backgrounds.
    case WM_CTLCOLORSTATIC: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      const bool product = GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == kIdAboutProduct;
      SetTextColor(dc, product ? kNavy : kText);
      SetBkColor(dc, kWhite);
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    case WM_CTLCOLORBTN:
      // The button's corners on the bar.
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    case WM_COMMAND:
      // The OK button's id is IDOK, so both a click and Escape's IDCANCEL end up in Close.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) Close();
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DESTROY:
      // Whatever destroyed the window, its handle leaves the modeless dialog list here before the
      // default handling runs.
      UnregisterModelessDialog(Handle());
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
