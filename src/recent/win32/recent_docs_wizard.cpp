/*
 * Builds a fixed-layout, topmost popup whose controls are placed in designed pixels and scaled to
 * the window's DPI. Show fills the count and oldest-date fields from the cleaner and disables the
 * main toolbar. Close only hides the window and enables the toolbar again, and the destructor does
 * the same when the window is destroyed while showing. Button clicks and WM_CLOSE reach Clean,
 * ViewFolder and Close through HandleMessage, after the scheme follower has had its turn.
 */
#include "recent/win32/recent_docs_wizard.h"

#include <commctrl.h>

#include "platform/win32/wide.h"

namespace dv {
namespace {

enum ControlId : int { kCleanId = 201, kViewId, kCloseId = IDCANCEL };

constexpr int kWidth = 460;  // client area, designed pixels
constexpr int kHeight = 262;

constexpr const wchar_t* kExplanation =
    L"Dirvane has found that your Window's  recently opened  documents history has a large "
    L"number of items. To improve application performance, please try deleting or reducing "
    L"Recent Documents history. ";

}  // namespace

RecentDocsWizard::RecentDocsWizard(RecentDocsWizardContext context) : context_(std::move(context)) {
  WindowPlacement placement;
  placement.exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  placement.caption = L"Recent Documents Maintenance Wizard";
  placement.style = WS_POPUP | WS_CAPTION;
  Create(WindowClass{.name = L"DvRecentDocsWizard"}, placement);
  if (!Handle()) return;
  // The scale is a percentage: at 150 the client area becomes 690 by 393 pixels, and
  // AdjustWindowRectEx then adds the caption and frame.
  const int scale = ScaleForWindow(Handle(), 100);
  RECT frame{0, 0, kWidth * scale / 100, kHeight * scale / 100};
  AdjustWindowRectEx(&frame, placement.style, FALSE, placement.exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // The window is centred on the primary screen without taking focus; Show brings it forward
  // later.
  SetWindowPos(Handle(), HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOACTIVATE);
  MakeControls();
  scheme_.Take(Handle());
}

RecentDocsWizard::~RecentDocsWizard() {
  if (Showing() && context_.enableToolbar) context_.enableToolbar(true);
  DestroyOwnWindow();
}

void RecentDocsWizard::MakeControls() {
  const HWND window = Handle();
  font_ = PointSizeFont(window, L"Tahoma", 8);
  // s converts a designed coordinate to this window's scale, so every control below is laid out in
  // designed pixels.
  const auto s = [window](int designed) { return ScaleForWindow(window, designed); };
  const auto add = [&](const wchar_t* kind, const wchar_t* text, DWORD style, int x, int y, int w,
                       int h, int id = 0) {
    const HWND child = CreateWindowExW(
        0, kind, text, WS_CHILD | WS_VISIBLE | style, s(x), s(y), s(w), s(h), window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // Each control is given the Tahoma font explicitly; font_ is a member, so it stays alive until
    // the destructor has destroyed the window.
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    return child;
  };
  add(WC_STATICW, kExplanation, SS_LEFT, 12, 10, 436, 44);
  add(WC_STATICW, L"Total  Number of Recent Documents:", SS_LEFTNOWORDWRAP, 12, 62, 230, 16);
  // total_ and oldest_ keep their placeholder text until Show finds values.
  total_ = add(WC_STATICW, L"0", SS_LEFTNOWORDWRAP, 246, 62, 120, 16);
  add(WC_STATICW, L"Oldest Recent Document Date: ", SS_LEFTNOWORDWRAP, 12, 82, 230, 16);
  oldest_ = add(WC_STATICW, L"--/--/--", SS_LEFTNOWORDWRAP, 246, 82, 120, 16);
  add(WC_STATICW, L"Click on 'Clean Recent Docs' to clear Recent Documents history.", SS_LEFT, 12,
      112, 290, 28);
  add(WC_BUTTONW, L"Clean Recent Docs", BS_PUSHBUTTON | WS_TABSTOP, 316, 110, 132, 26, kCleanId);
  add(WC_STATICW,
      L"Click on 'View Recent Docs' to open Recent Documents folder and delete items manually.",
      SS_LEFT, 12, 148, 290, 28);
  add(WC_BUTTONW, L"View Recent Docs", BS_PUSHBUTTON | WS_TABSTOP, 316, 146, 132, 26, kViewId);
  add(WC_STATICW,
      L"NOTE: The items to be deleted are just links to the documents, not the real files !",
      SS_LEFT, 12, 186, 436, 28);
  add(WC_BUTTONW, L"Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 190, 224, 80, 26, kCloseId);
}

void RecentDocsWizard::Show() {
  if (!Handle()) return;
  const std::string folder = context_.recentFolder();
  // With no Recent folder the window stays hidden and the toolbar is left as it is.
  if (folder.empty()) return;
  const int count = context_.cleaner.CountRecentFiles(folder);
  // A zero count leaves whatever text the field already shows, which is "0" on the first show.
  if (count > 0) SetWindowTextW(total_, std::to_wstring(count).c_str());
  if (const auto oldest = context_.cleaner.OldestRecentFileDate(folder)) {
    SetWindowTextW(oldest_, Wide(context_.clock.FormatShortDate(*oldest)).c_str());
  }
  if (context_.enableToolbar) context_.enableToolbar(false);
  // HWND_TOPMOST together with SWP_SHOWWINDOW both shows and raises the window without moving or
  // resizing it.
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(Handle());
}

std::wstring RecentDocsWizard::TotalText() const {
  wchar_t text[64] = {};
  GetWindowTextW(total_, text, 64);
  return text;
}

std::wstring RecentDocsWizard::OldestDateText() const {
  wchar_t text[64] = {};
  GetWindowTextW(oldest_, text, 64);
  return text;
}

void RecentDocsWizard::Clean() {
  {
    // The wait cursor lasts only as long as the clean and is gone before the window hides.
    const WaitCursor busy;
    context_.cleaner.CleanRecentDocs(context_.recentFolder());
  }
  Close();
}

void RecentDocsWizard::ViewFolder() {
  const std::string folder = context_.recentFolder();
  // A failed launch reports the folder path in a warning, and the wizard stays open.
  if (!context_.launcher.ShellOpen(folder, "", false)) {
    context_.dialogs.ShowTypedMessage("Could Not Start File Browser for path: " + folder,
                                      MessageType::kWarning, MessageButtons::kOk);
  }
}

void RecentDocsWizard::Close() {
  // Only a showing window is hidden, so enableToolbar(true) runs once for each Show.
  if (!Showing()) return;
  ShowWindow(Handle(), SW_HIDE);
  if (context_.enableToolbar) context_.enableToolbar(true);
}

LRESULT RecentDocsWizard::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  if (scheme_.HandleMessage(Handle(), message, wParam, lParam, answer)) return answer;
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCleanId:
          Clean();
          return 0;
        case kViewId:
          ViewFolder();
          return 0;
        case kCloseId:
          Close();
          return 0;
      }
      break;
    // The caption's close box hides the window rather than destroying it, so Show can use it
    // again.
    case WM_CLOSE:
      Close();
      return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
