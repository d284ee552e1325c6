#include "shell/win32/question_dialog.h"

#include <vector>

#include "looks/win32/scheme_follower.h"
#include "looks/win32/scheme_pictures.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/modal_loop.h"
#include "platform/win32/wide.h"
#include "platform/win32/window_base.h"
#include "shell/win32/question_pictures.h"

namespace dv {
namespace {

constexpr int kBarHeight = 30;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 22;

// The question windows that are up, oldest first. Only the oldest waits for
// an answer on screen; a question asked meanwhile (from a message handled
// inside its loop) waits until that one is answered, then shows.
std::vector<HWND> openDialogs;
// Whether each of them still waits for its answer.
std::vector<const int*> openResults;

HWND Child(HWND parent, const wchar_t* cls, const std::wstring& text, DWORD style, int x, int y,
           int w, int h, int id, HFONT font) {
  HWND child = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                               parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// The strip under the line that holds the buttons, the scheme's bar
// picture; their clicks go on to the dialog.
class ButtonBar final : private Window {
 public:
  explicit ButtonBar(const SchemeFollower& scheme) : scheme_(scheme) {}
  bool Open(HWND dialog) {
    WindowPlacement placement;
    placement.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    placement.y = kQuestionClientHeight - kBarHeight;
    placement.width = kQuestionClientWidth;
    placement.height = kBarHeight;
    placement.parent = dialog;
    placement.menuOrId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdBar));
    return Create(WindowClass{.name = kButtonBarClass}, placement);
  }
  using Window::Handle;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT:
        Paint();
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_COMMAND:
        return SendMessageW(GetParent(Handle()), message, wParam, lParam);
    }
    return DefaultHandling(message, wParam, lParam);
  }

  void Paint() {
    const PaintDc paint(Handle());
    RECT r;
    GetClientRect(Handle(), &r);
    PaintSchemeBar(paint.get(), r, scheme_.Scheme());
  }

  const SchemeFollower& scheme_;
};

class QuestionWindow final : private Window {
 public:
  QuestionWindow(int picture, const CurrentScheme* scheme) : picture_(picture), scheme_(scheme) {}
  // The window goes before its brush and fonts.
  ~QuestionWindow() override { DestroyOwnWindow(); }

  // Creates the window and its controls, hidden; null when it could not be
  // made, else the first button.
  HWND Open(HWND owner, const std::string& text, const std::string& firstCaption,
            const std::string& secondCaption) {
    // Single border and caption, no system menu and no close box; on top.
    WindowPlacement placement;
    placement.style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
    placement.exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, kQuestionClientWidth, kQuestionClientHeight};
    AdjustWindowRectEx(&frame, placement.style, FALSE, placement.exStyle);
    placement.width = frame.right - frame.left;
    placement.height = frame.bottom - frame.top;
    placement.x = (GetSystemMetrics(SM_CXSCREEN) - placement.width) / 2;
    placement.y = (GetSystemMetrics(SM_CYSCREEN) - placement.height) / 2;
    placement.caption = L"Dirvane";
    placement.parent = owner;
    if (!Create(WindowClass{.name = kQuestionDialogClass}, placement)) return nullptr;

    const HWND window = Handle();
    Child(window, L"STATIC", L"", SS_OWNERDRAW, 8, 17, 40, 45, kIdPicture, nullptr);
    Child(window, L"STATIC", Wide(text), SS_CENTER | SS_NOPREFIX, 49, 24, 249, 57, kIdText,
          textFont_.get());
    Child(window, L"STATIC", L"", SS_OWNERDRAW, 4, 96, 300, 2, kIdLine, nullptr);
    bar_.Open(window);
    scheme_.Take(window);
    const bool two = !secondCaption.empty();
    HWND first =
        Child(bar_.Handle(), L"BUTTON", Wide(firstCaption), BS_DEFPUSHBUTTON | WS_TABSTOP,
              two ? 88 : 117, 7, kButtonWidth, kButtonHeight, kIdFirstButton, buttonFont_.get());
    HWND second = Child(bar_.Handle(), L"BUTTON", Wide(secondCaption), BS_PUSHBUTTON | WS_TABSTOP,
                        165, 7, kButtonWidth, kButtonHeight, kIdSecondButton, buttonFont_.get());
    if (!two) ShowWindow(second, SW_HIDE);
    return first;
  }

  using Window::Handle;
  // 0 while the question waits; then a button's id or IDCANCEL.
  int Result() const { return result_; }
  const int& ResultRef() const { return result_; }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT answer = 0;
    if (scheme_.HandleMessage(Handle(), message, wParam, lParam, answer)) {
      // The texts lie on the window's colour.
      if (message == WM_CTLCOLORSTATIC) SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return answer;
    }
    switch (message) {
      case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
          const int id = LOWORD(wParam);
          if (id == kIdFirstButton || id == kIdSecondButton) Answer(id);
          if (id == IDCANCEL) Answer(IDCANCEL);
        }
        return 0;
      case WM_CLOSE:
        if (result_ == 0) Answer(IDCANCEL);
        return 0;
      case WM_DRAWITEM:
        if (DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    }
    return DefaultHandling(message, wParam, lParam);
  }

  // Answered: it goes from the screen at once, so that a question waiting
  // behind it can show while this one's caller is still on the stack.
  void Answer(int result) {
    result_ = result;
    ShowWindow(Handle(), SW_HIDE);
  }

  bool DrawItem(const DRAWITEMSTRUCT& item) const {
    if (item.CtlID == kIdPicture) {
      FillRect(item.hDC, &item.rcItem, scheme_.WindowBrush());
      DrawQuestionPicture(item.hDC, item.rcItem, picture_);
      return true;
    }
    if (item.CtlID == kIdLine) {
      // An engraved line: shadow over highlight.
      RECT r = item.rcItem;
      r.bottom = r.top + 1;
      FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNSHADOW));
      OffsetRect(&r, 0, 1);
      FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
      return true;
    }
    return false;
  }

  int picture_;
  int result_ = 0;
  SchemeFollower scheme_;
  // The texts are measured on the main screen, as the dialog opens there.
  UniqueFont textFont_ = PointSizeFont(nullptr, L"Verdana", 8);
  UniqueFont buttonFont_ = PointSizeFont(nullptr, L"Tahoma", 8);
  ButtonBar bar_{scheme_};
};

}  // namespace

bool QuestionDialogOpen() {
  return !openDialogs.empty();
}

namespace {

bool EarlierQuestionWaiting() {
  for (const int* result : openResults) {
    if (*result == 0) return true;
  }
  return false;
}

// Runs messages until every earlier question has its answer; false when the
// program's quit request came meanwhile (it is posted again).
bool WaitForEarlierQuestions() {
  MSG message{};
  while (EarlierQuestionWaiting()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    HWND waiting = nullptr;
    for (size_t i = 0; i < openResults.size(); ++i) {
      if (*openResults[i] == 0) waiting = openDialogs[i];
    }
    if (!waiting || !IsDialogMessageW(waiting, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return true;
}

}  // namespace

int RunQuestionDialog(HWND owner, const std::string& text, const std::string& firstCaption,
                      const std::string& secondCaption, int picture, const CurrentScheme* scheme) {
  // A question that arrives while another is open is shown after it.
  if (!WaitForEarlierQuestions()) return IDCANCEL;
  ModalOutcome outcome;
  int result = 0;
  {
    QuestionWindow dialog(picture, scheme);
    HWND first = dialog.Open(owner, text, firstCaption, secondCaption);
    if (!dialog.Handle()) return IDCANCEL;
    openDialogs.push_back(dialog.Handle());
    openResults.push_back(&dialog.ResultRef());
    outcome =
        RunModalLoop(owner, dialog.Handle(), first, [&dialog] { return dialog.Result() != 0; });
    openDialogs.pop_back();
    openResults.pop_back();
    result = dialog.Result();
  }  // the window goes here
  // The loop above took the quit request; hand it on to the outer loop.
  if (outcome.quit) PostQuitMessage(outcome.quitCode);
  return result == kIdFirstButton || result == kIdSecondButton ? result : IDCANCEL;
}

}  // namespace dv
