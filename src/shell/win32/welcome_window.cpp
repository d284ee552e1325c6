/*
 * Builds and runs a modeless, top-most welcome window whose children are created in Open and whose
 * title band, divider and faint emblem are painted in Paint. A timer calls Pulse, which moves and
 * resizes the owner-drawn F7 key to the next box that NextKeyPulse gives. Link clicks arrive as
 * WM_COMMAND and go to Command, which may hide the main window, close this one and then call the
 * help or tips hook. Close reads the check box before the window is destroyed and reports it
 * through the closed hook. Show may be called again later, and a closed window is rebuilt on the
 * next call.
 */
#include "shell/win32/welcome_window.h"

#include <string>

#include "looks/win32/scheme_pictures.h"
#include "platform/win32/modeless_dialogs.h"
#include "shell/win32/intro_pictures.h"
#include "shell/win32/smooth_paint.h"

namespace dv {
namespace {

// The only timer this window sets; WM_TIMER and WM_DESTROY match on this id.
constexpr UINT_PTR kTimerKeyPulse = 1;
constexpr int kBandHeight = 64;
constexpr int kMargin = 32;
constexpr int kTipTop = 128;
constexpr int kTipPicture = 26;
constexpr int kLinkLeft = 48;
constexpr int kLinkWidth = 240;
constexpr int kLinkHeight = 20;
constexpr int kWatermark = 150;
constexpr int kWatermarkTop = 250;

// Creates a visible child whose control id is carried in the menu-handle argument, as child
// windows require. The font is set without redrawing because the parent has not been painted yet.
HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, RECT r, int id,
           HFONT font) {
  HWND child =
      CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                      r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                      GetModuleHandleW(nullptr), nullptr);
  if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// Measures text in the given font on the window's DC; Open uses it so that the tip text starts
// just after the bold label.
int TextWidth(HWND window, HFONT font, const wchar_t* text) {
  const WindowDc dc(window);
  const SelectedObject select(dc.get(), font);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text, lstrlenW(text), &size);
  return size.cx;
}

}  // namespace

WelcomeWindow::WelcomeWindow(const CurrentScheme& scheme, const Options& options,
                             WelcomeHooks hooks)
    : looks_(scheme, options), hooks_(std::move(hooks)) {}

WelcomeWindow::~WelcomeWindow() {
  DestroyOwnWindow();
}

bool WelcomeWindow::Show(HWND owner) {
  // An existing window is only brought forward, so focus_ keeps whichever control the user left
  // focused.
  const bool opening = !Handle();
  if (opening && !Open(owner)) return false;
  // Enter closes it, Tab goes to the other links and the box.
  if (opening) focus_ = closeLink_.Handle();
  // Registered again on every Show, including when the window was already open; WM_DESTROY undoes
  // it.
  RegisterModelessDialog(Handle());
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  return true;
}

bool WelcomeWindow::Open(HWND owner) {
  // A close box and nothing else in the title bar; owned, so no taskbar
  // button of its own.
  WindowPlacement placement;
  placement.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  placement.exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  placement.caption = kWelcomeCaption;
  placement.width = kWelcomeWidth;
  placement.height = kWelcomeHeight;
  // Centred on the primary screen: for a 1920-pixel-wide screen, x = (1920 - 647) / 2 = 636.
  placement.x = (GetSystemMetrics(SM_CXSCREEN) - kWelcomeWidth) / 2;
  placement.y = (GetSystemMetrics(SM_CYSCREEN) - kWelcomeHeight) / 2;
  placement.parent = owner;
  if (!Create(WindowClass{.name = kWelcomeClass}, placement)) return false;
  const HWND window = Handle();
  looks_.TakeScheme(window);
  // A reopened window starts the pulse from the resting box, not from wherever the last window
  // stopped.
  keyBox_ = kF7KeyAtRest;
  headingFont_ = PointSizeFont(window, L"Verdana", 16, FW_BOLD, ANTIALIASED_QUALITY);
  boldFont_ = PointSizeFont(window, L"Verdana", 9, FW_BOLD);
  textFont_ = PointSizeFont(window, L"Verdana", 9);
  linkFont_ = PointSizeFont(window, L"Verdana", 10);
  boxFont_ = PointSizeFont(window, L"Tahoma", 8);
  RECT client;
  GetClientRect(window, &client);
  const int width = client.right - kMargin * 2;

  Child(window, L"STATIC", kWelcomeCaption, SS_LEFT | SS_NOPREFIX,
        RECT{kMargin, 80, kMargin + width, 112}, kIdWelcomeHeading, headingFont_.get());
  Child(window, L"STATIC", L"", SS_OWNERDRAW,
        RECT{kMargin, kTipTop - 5, kMargin + kTipPicture, kTipTop - 5 + kTipPicture},
        kIdWelcomeTipPicture, nullptr);
  const wchar_t* tip = L"Tip: ";
  const int tipLeft = kMargin + kTipPicture + 8;
  // The label is sized to its text plus 2 pixels, so the tip text that follows starts right after
  // "Tip: " whatever the font metrics are.
  const int tipWidth = TextWidth(window, boldFont_.get(), tip) + 2;
  Child(window, L"STATIC", tip, SS_LEFT | SS_NOPREFIX,
        RECT{tipLeft, kTipTop, tipLeft + tipWidth, kTipTop + 18}, kIdWelcomeTipLabel,
        boldFont_.get());
  // The tip names F7 whatever the hot key is.
  Child(window, L"STATIC", L"Press F7 key at any time to bring Dirvane to front on Desktop.",
        SS_LEFT | SS_NOPREFIX,
        RECT{tipLeft + tipWidth, kTipTop, client.right - kMargin / 2, kTipTop + 18},
        kIdWelcomeTipText, textFont_.get());
  // The key's handle is kept because Pulse moves this control; its box comes from keyBox_, so the
  // first size is the resting one.
  key_ = Child(
      window, L"STATIC", L"", SS_OWNERDRAW,
      RECT{keyBox_.left, keyBox_.top, keyBox_.left + keyBox_.width, keyBox_.top + keyBox_.height},
      kIdWelcomeF7Key, nullptr);
  // Short of the emblem drawn beside the links.
  Child(window, L"STATIC", L"If you want to learn more, you can also:", SS_LEFT | SS_NOPREFIX,
        RECT{kMargin, 252, kMargin + width / 2, 270}, kIdWelcomeLearnMore, textFont_.get());
  helpLink_.Open(window, kIdWelcomeHelpLink, L"Go to Dirvane Help",
                 RECT{kLinkLeft, 282, kLinkLeft + kLinkWidth, 282 + kLinkHeight}, linkFont_.get());
  tipsLink_.Open(window, kIdWelcomeTipsLink, L"Go to Dirvane Tips",
                 RECT{kLinkLeft, 310, kLinkLeft + kLinkWidth, 310 + kLinkHeight}, linkFont_.get());
  closeLink_.Open(window, kIdWelcomeCloseLink, L"Close this window",
                  RECT{kLinkLeft, 350, kLinkLeft + kLinkWidth, 350 + kLinkHeight}, linkFont_.get());
  dontShowAgain_ =
      Child(window, L"BUTTON", L"Don't show this message again", BS_AUTOCHECKBOX | WS_TABSTOP,
            RECT{kMargin, client.bottom - 34, kMargin + 280, client.bottom - 14},
            kIdWelcomeDontShowAgain, boxFont_.get());
  // The pulse starts only once every child exists, since Pulse needs key_.
  SetTimer(window, kTimerKeyPulse, kF7KeyPulseMs, nullptr);
  return true;
}

void WelcomeWindow::Close() {
  const HWND window = Handle();
  if (!window) return;
  // The box's state must be read now, because DestroyOwnWindow destroys the check box along with
  // the window.
  const bool dontShowAgain =
      dontShowAgain_ && SendMessageW(dontShowAgain_, BM_GETCHECK, 0, 0) == BST_CHECKED;
  DestroyOwnWindow();
  // Clearing the handles stops a late Pulse from touching a destroyed control.
  key_ = nullptr;
  dontShowAgain_ = nullptr;
  // The hook runs last, when IsOpen is already false, so it may call Show again.
  if (hooks_.closed) hooks_.closed(dontShowAgain);
}

void WelcomeWindow::Command(int id) {
  switch (id) {
    case kIdWelcomeCloseLink:
    // Cancel closes the window exactly as the close link does.
    case IDCANCEL:
      Close();
      break;
    case kIdWelcomeHelpLink:
    case kIdWelcomeTipsLink:
      // The main window is hidden and this window closed before the help or tips hook runs, so
      // what those hooks show is not covered by either.
      if (hooks_.hideMain) hooks_.hideMain();
      Close();
      if (id == kIdWelcomeHelpLink && hooks_.showHelp) hooks_.showHelp();
      if (id == kIdWelcomeTipsLink && hooks_.showTips) hooks_.showTips();
      break;
  }
}

// Does nothing once the window is closed, because key_ is cleared then.
void WelcomeWindow::Pulse() {
  if (!key_) return;
  const RECT before{keyBox_.left, keyBox_.top, keyBox_.left + keyBox_.width,
                    keyBox_.top + keyBox_.height};
  keyBox_ = NextKeyPulse(keyBox_);
  // Drawn anew at its new size: old pixels copied along would stay as edges.
  SetWindowPos(key_, nullptr, keyBox_.left, keyBox_.top, keyBox_.width, keyBox_.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  // The parent repaints the old box area, so when the key shrinks its former edges are erased with
  // the background.
  InvalidateRect(Handle(), &before, TRUE);
  InvalidateRect(key_, nullptr, TRUE);
}

void WelcomeWindow::Paint() {
  const HWND window = Handle();
  const PaintDc paint(window);
  const HDC dc = paint.get();
  RECT client;
  GetClientRect(window, &client);
  const ColorScheme& scheme = looks_.Scheme().Scheme();
  // The title panel: the scheme's logo band with the program's emblem and
  // name, then a strip of the scheme's bar.
  const RECT band{0, 0, client.right, kBandHeight};
  PaintSchemeLogoBand(dc, band, scheme);
  const COLORREF white = RGB(255, 255, 255);
  const COLORREF logoDark = ToColorRef(scheme.logoLeft);
  DrawEmblem(dc, RECT{18, 10, 62, 54}, white, logoDark, Blend(white, logoDark, 0.35));
  // The wordmark's drawn width places the tagline: with a width of 200, the tagline starts at 74 +
  // 200 + 16 = 290.
  const int nameWidth =
      DrawWordmark(dc, RECT{74, 0, client.right, kBandHeight}, white, 30, DT_LEFT | DT_VCENTER);
  {
    const SelectedObject select(dc, textFont_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, white);
    RECT tagline{74 + nameWidth + 16, 4, client.right - 16, kBandHeight};
    // The tagline is cut with an ellipsis rather than wrapping when the band is too narrow.
    DrawTextW(dc, L"find any folder as you type", -1, &tagline,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  PaintSchemeBar(dc, RECT{0, kBandHeight, client.right, kBandHeight + 5}, scheme);
  // The emblem again, faint, beside the links.
  const COLORREF background = looks_.Scheme().WindowBackground();
  // The watermark is drawn in tints close to the background, so it stays faint in any scheme.
  const COLORREF faint = Blend(background, white, 0.45);
  DrawEmblem(dc,
             RECT{client.right - kWatermark - 56, kWatermarkTop, client.right - 56,
                  kWatermarkTop + kWatermark},
             faint, Blend(background, white, 0.85), Blend(background, faint, 0.5));
  // The 2-pixel etched line (shadow, then highlight) sits 48 pixels above the bottom, 14 pixels
  // over the check box's top at client.bottom - 34.
  const int bottom = client.bottom - 48;
  // The line over the check box.
  RECT line{16, bottom, client.right - 16, bottom + 1};
  FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
  OffsetRect(&line, 0, 1);
  FillRect(dc, &line, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}

LRESULT WelcomeWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        // As a dialog does: the control with the focus gets it back.
        if (HWND focus = GetFocus(); focus && IsChild(Handle(), focus)) focus_ = focus;
        return 0;
      }
      // When Activated returns true, the window and all its children are redrawn.
      if (looks_.Activated(Handle())) {
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      }
      // Returning 0 after restoring the focus keeps default handling from moving the focus to the
      // frame itself.
      if (focus_ && IsWindow(focus_)) {
        SetFocus(focus_);
        return 0;
      }
      break;
    // Filling the background with the scheme's brush and returning 1 tells the system the
    // background is already erased.
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(Handle(), &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, looks_.Scheme().WindowBrush());
      return 1;
    }
    case WM_PAINT:
      Paint();
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return looks_.Scheme().ControlColour(message, reinterpret_cast<HDC>(wParam),
                                           reinterpret_cast<HWND>(lParam));
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Both owner-drawn statics are first cleared to the window background, so a shrinking key
      // leaves no trace inside its own rectangle.
      FillRect(item.hDC, &item.rcItem, looks_.Scheme().WindowBrush());
      if (item.CtlID == kIdWelcomeF7Key) DrawKeyCap(item.hDC, item.rcItem, L"F7");
      if (item.CtlID == kIdWelcomeTipPicture) DrawTipBulb(item.hDC, item.rcItem);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == kTimerKeyPulse) Pulse();
      return 0;
    case WM_COMMAND:
      Command(LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    // The timer and the registration are undone here because this message comes however the window
    // dies, including through Close.
    case WM_DESTROY:
      // Also when the main window goes first and takes it along.
      KillTimer(Handle(), kTimerKeyPulse);
      UnregisterModelessDialog(Handle());
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
