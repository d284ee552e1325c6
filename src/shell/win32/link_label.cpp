/*
 * Draws and runs a link control built on the shared Window base. Open makes the child window with
 * a hand cursor and an underlined copy of the given font. HandleMessage routes painting, focus,
 * keys and mouse input. Activate posts the parent a WM_COMMAND with the control's id and
 * BN_CLICKED. Paint fills with the parent's label brush, then draws the arrow square, the text
 * after a gap, and a focus box while focused. pressed_ ties a button-down to its button-up, so a
 * click needs both on the link.
 */
#include "shell/win32/link_label.h"

#include <windowsx.h>

#include "shell/win32/intro_pictures.h"

namespace dv {
namespace {

// Pixels between the right edge of the arrow's square and the start of the text.
constexpr int kArrowGap = 6;
const LPCWSTR kHandCursor = MAKEINTRESOURCEW(32649);  // IDC_HAND

}  // namespace

LinkLabel::~LinkLabel() {
  DestroyOwnWindow();
}

bool LinkLabel::Open(HWND parent, int id, const std::wstring& text, const RECT& place, HFONT font) {
  WindowPlacement placement;
  placement.caption = text.c_str();
  placement.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  placement.x = place.left;
  placement.y = place.top;
  placement.width = place.right - place.left;
  placement.height = place.bottom - place.top;
  placement.parent = parent;
  // For a child window the menu slot carries the control id, which GetDlgCtrlID returns again in
  // Activate.
  placement.menuOrId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
  if (!Create(WindowClass{.name = kLinkLabelClass, .cursor = kHandCursor}, placement)) return false;
  LOGFONTW look{};
  // The underlined font is made only when the given font's LOGFONTW reads in full; otherwise font_
  // stays empty and Paint falls back to the stock GUI font.
  if (font && GetObjectW(font, sizeof look, &look) == sizeof look) {
    look.lfUnderline = TRUE;
    font_.reset(CreateFontIndirectW(&look));
  }
  return true;
}

// Posting queues the notice, so the parent handles it after the current message returns rather
// than inside this handler.
void LinkLabel::Activate() {
  const HWND parent = GetParent(Handle());
  PostMessageW(parent, WM_COMMAND,
               MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(Handle())), BN_CLICKED),
               reinterpret_cast<LPARAM>(Handle()));
}

void LinkLabel::Paint() {
  const HWND window = Handle();
  const PaintDc paint(window);
  const HDC dc = paint.get();
  RECT r;
  GetClientRect(window, &r);
  // The parent's colours, as a label of it would have them.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window), WM_CTLCOLORSTATIC,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(window)));
  FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
  // The arrow takes a square as wide as the client area is high: a 20-pixel-high link gets a 20x20
  // arrow, and its text starts at 26.
  const int arrow = r.bottom - r.top;
  DrawLinkArrow(dc, RECT{r.left, r.top, r.left + arrow, r.bottom});
  wchar_t text[128] = L"";
  // Text of more than 127 characters is cut to the buffer.
  GetWindowTextW(window, text, 128);
  const SelectedObject select(
      dc, font_ ? static_cast<HGDIOBJ>(font_.get()) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  RECT label{r.left + arrow + kArrowGap, r.top, r.right, r.bottom};
  RECT measured = label;
  // DT_CALCRECT draws nothing; it only gives the text's real width and height, used for the focus
  // box.
  DrawTextW(dc, text, -1, &measured, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
  DrawTextW(dc, text, -1, &label, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_LEFT);
  if (GetFocus() == window) {
    const int height = measured.bottom - measured.top;
    // The box is centred on the text's height, 2 pixels wider on each side and 1 taller: client
    // height 20 with text 14 gives top 2 and bottom 18.
    RECT focus{label.left - 2, r.top + (r.bottom - r.top - height) / 2 - 1, measured.right + 2,
               r.top + (r.bottom - r.top + height) / 2 + 1};
    DrawFocusRect(dc, &focus);
  }
}

LRESULT LinkLabel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Nonzero skips erasing, since Paint fills the whole client area itself.
      return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Repaints so the focus box appears or goes; FALSE because Paint covers every pixel.
      InvalidateRect(Handle(), nullptr, FALSE);
      break;
    case WM_GETDLGCODE: {
      // Enter acts on the link rather than on the dialog's default button.
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return DLGC_WANTMESSAGE;
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_SPACE) {
        Activate();
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      // Capture keeps the button-up coming here even when the mouse is released outside the link.
      pressed_ = true;
      SetCapture(Handle());
      return 0;
    case WM_LBUTTONUP: {
      const bool wasPressed = pressed_;
      pressed_ = false;
      if (GetCapture() == Handle()) ReleaseCapture();
      RECT r;
      GetClientRect(Handle(), &r);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // A click is a press and a release on the link.
      if (wasPressed && PtInRect(&r, at)) Activate();
      return 0;
    }
    // Losing capture to another window cancels the press, so a later button-up does not activate.
    case WM_CAPTURECHANGED:
      pressed_ = false;
      break;
    case WM_SETTEXT:
      // The new text is stored by DefaultHandling below; the repaint happens later and shows it.
      InvalidateRect(Handle(), nullptr, FALSE);
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
