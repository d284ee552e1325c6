#include "shell/win32/question_dialog.h"

#include "platform/win32/wide.h"
#include "shell/win32/question_pictures.h"

namespace dv {
namespace {

constexpr COLORREF kSkyBlue = RGB(166, 202, 240);
constexpr int kBarHeight = 30;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 22;

struct DialogState {
  int picture = 0;
  int result = 0;
  HBRUSH background = nullptr;
  HFONT textFont = nullptr;
  HFONT buttonFont = nullptr;
};

// Only one question window at a time.
HWND openDialog = nullptr;

class Font {
 public:
  Font(const wchar_t* face, int points) {
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    font_ = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, face);
  }
  ~Font() {
    if (font_) DeleteObject(font_);
  }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  HFONT get() const { return font_; }

 private:
  HFONT font_ = nullptr;
};

class Brush {
 public:
  explicit Brush(COLORREF colour) : brush_(CreateSolidBrush(colour)) {}
  ~Brush() { DeleteObject(brush_); }
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;
  HBRUSH get() const { return brush_; }

 private:
  HBRUSH brush_;
};

DialogState* StateOf(HWND window) {
  return reinterpret_cast<DialogState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The bar's background: a soft vertical gradient in the blue scheme.
void PaintBar(HWND bar) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(bar, &ps);
  RECT r;
  GetClientRect(bar, &r);
  const int height = r.bottom > 0 ? r.bottom : 1;
  for (int y = 0; y < r.bottom; ++y) {
    const int t = y * 255 / height;
    Brush line(RGB(120 - t * 50 / 255, 160 - t * 50 / 255, 220 - t * 40 / 255));
    const RECT strip{0, y, r.right, y + 1};
    FillRect(dc, &strip, line.get());
  }
  EndPaint(bar, &ps);
}

LRESULT CALLBACK BarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintBar(bar);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_COMMAND:
      return SendMessageW(GetParent(bar), message, wParam, lParam);
  }
  return DefWindowProcW(bar, message, wParam, lParam);
}

LRESULT CALLBACK QuestionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = StateOf(window);
  switch (message) {
    case WM_COMMAND:
      if (state && HIWORD(wParam) == BN_CLICKED) {
        const int id = LOWORD(wParam);
        if (id == kIdFirstButton || id == kIdSecondButton) state->result = id;
        if (id == IDCANCEL) state->result = IDCANCEL;
      }
      return 0;
    case WM_ERASEBKGND:
      if (state) {
        RECT r;
        GetClientRect(window, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, state->background);
        return 1;
      }
      break;
    case WM_CLOSE:
      if (state && state->result == 0) state->result = IDCANCEL;
      return 0;
    case WM_CTLCOLORSTATIC:
      if (state) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(state->background);
      }
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (state && item->CtlID == kIdPicture) {
        FillRect(item->hDC, &item->rcItem, state->background);
        DrawQuestionPicture(item->hDC, item->rcItem, state->picture);
        return TRUE;
      }
      if (state && item->CtlID == kIdLine) {
        // An engraved line: shadow over highlight.
        RECT r = item->rcItem;
        r.bottom = r.top + 1;
        FillRect(item->hDC, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        OffsetRect(&r, 0, 1);
        FillRect(item->hDC, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        return TRUE;
      }
      break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClasses(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = QuestionProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = kQuestionDialogClass;
  RegisterClassExW(&wc);
  WNDCLASSEXW bar{};
  bar.cbSize = sizeof bar;
  bar.lpfnWndProc = BarProc;
  bar.hInstance = instance;
  bar.hCursor = wc.hCursor;
  bar.lpszClassName = kButtonBarClass;
  RegisterClassExW(&bar);
  registered = true;
}

HWND Child(HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style, int x, int y,
           int w, int h, int id, HFONT font) {
  HWND child = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                               parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

}  // namespace

bool QuestionDialogOpen() {
  return openDialog != nullptr;
}

int RunQuestionDialog(HWND owner, const std::string& text, const std::string& firstCaption,
                      const std::string& secondCaption, int picture) {
  if (openDialog) return IDCANCEL;  // never two at once
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterClasses(instance);

  Brush background(kSkyBlue);
  Font textFont(L"Verdana", 8);
  Font buttonFont(L"Tahoma", 8);
  DialogState state;
  state.picture = picture;
  state.background = background.get();
  state.textFont = textFont.get();
  state.buttonFont = buttonFont.get();

  // Single border and caption, no system menu and no close box; on top.
  const DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  RECT frame{0, 0, kQuestionClientWidth, kQuestionClientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;

  HWND window = CreateWindowExW(exStyle, kQuestionDialogClass, L"Dirvane", style, x, y, width,
                                height, owner, nullptr, instance, nullptr);
  if (!window) return IDCANCEL;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  openDialog = window;

  Child(window, L"STATIC", L"", SS_OWNERDRAW, 8, 17, 40, 45, kIdPicture, nullptr);
  Child(window, L"STATIC", Wide(text), SS_CENTER | SS_NOPREFIX, 49, 24, 249, 57, kIdText,
        textFont.get());
  Child(window, L"STATIC", L"", SS_OWNERDRAW, 4, 96, 300, 2, kIdLine, nullptr);
  HWND bar =
      Child(window, kButtonBarClass, L"", WS_CLIPCHILDREN, 0, kQuestionClientHeight - kBarHeight,
            kQuestionClientWidth, kBarHeight, kIdBar, nullptr);
  const bool two = !secondCaption.empty();
  HWND first =
      Child(bar, L"BUTTON", Wide(firstCaption), BS_DEFPUSHBUTTON | WS_TABSTOP, two ? 88 : 117, 7,
            kButtonWidth, kButtonHeight, kIdFirstButton, buttonFont.get());
  HWND second = Child(bar, L"BUTTON", Wide(secondCaption), BS_PUSHBUTTON | WS_TABSTOP, 165, 7,
                      kButtonWidth, kButtonHeight, kIdSecondButton, buttonFont.get());
  if (!two) ShowWindow(second, SW_HIDE);

  const bool ownerEnabled = owner && IsWindowEnabled(owner);
  if (ownerEnabled) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(first);

  MSG message;
  bool quit = false;
  while (state.result == 0) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      quit = true;
      break;
    }
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  if (ownerEnabled) EnableWindow(owner, TRUE);
  openDialog = nullptr;
  DestroyWindow(window);
  // The loop above took the quit request; hand it on to the outer loop.
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
  return state.result == kIdFirstButton || state.result == kIdSecondButton ? state.result
                                                                           : IDCANCEL;
}

}  // namespace dv
