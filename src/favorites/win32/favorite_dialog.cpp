/*
 * Builds the add/edit favorite popup by hand from child controls, runs it modally, and offers the
 * system folder picker behind its "..." button. result_ starts at 0, and the modal loop in
 * RunFavoriteDialog runs until it is set. OK sets it after the accept rule agrees; Cancel and
 * closing set it too. openDialogs counts the dialogs inside that loop, which FavoriteDialogOpen
 * reports.
 */
#include "favorites/win32/favorite_dialog.h"

#include <shlobj.h>

#include "common/ascii.h"
#include "platform/win32/modal_loop.h"
#include "platform/win32/wide.h"

namespace dv {
namespace {

// Client size in unscaled units; Open scales it for the owner's display.
constexpr int kClientWidth = 392;
constexpr int kClientHeight = 92;
// The most characters the path field takes.
constexpr int kMaxPathLength = 255;

// Open favorite dialogs (never more than one in practice).
int openDialogs = 0;

// Creates a visible child at r, given as left, top, right and bottom. id becomes its control id,
// and font is applied when one is given.
HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, RECT r,
           int id, HFONT font) {
  HWND child = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  if (child && font) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// Preselects the start folder when the picker opens.
int CALLBACK PickerStarted(HWND picker, UINT message, LPARAM, LPARAM data) {
  // BFFM_SETSELECTIONW with TRUE takes data as a path string. It points at PickFolder's start,
  // which stays alive while the picker runs. Without a start folder, data is 0 and nothing is
  // preselected.
  if (message == BFFM_INITIALIZED && data) {
    SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, data);
  }
  return 0;
}

struct ItemListDeleter {
  // The picker's item list is freed with the COM task allocator.
  void operator()(LPITEMIDLIST list) const { CoTaskMemFree(list); }
};

}  // namespace

std::string PickFolder(HWND owner, const std::string& startFolder) {
  const std::wstring start = Wide(startFolder);
  wchar_t display[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pszDisplayName = display;
  info.lpszTitle = L"Select Folder";
  // Only file-system folders can be chosen.
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = PickerStarted;
  info.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
  const std::unique_ptr<ITEMIDLIST, ItemListDeleter> chosen(SHBrowseForFolderW(&info));
  // Null when the user cancels.
  if (!chosen) return {};
  wchar_t path[MAX_PATH] = {};
  // Also empty when the chosen item has no file-system path.
  if (!SHGetPathFromIDListW(chosen.get(), path)) return {};
  return Narrow(path);
}

bool FavoriteDialog::Open(HWND owner, const std::string& text) {
  // Fixed size, caption without buttons, always on top.
  WindowPlacement placement;
  placement.style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
  placement.exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  const int width = ScaleForWindow(owner, kClientWidth);
  const int height = ScaleForWindow(owner, kClientHeight);
  RECT frame{0, 0, width, height};
  // Grows the client rectangle to the frame size for the styles used, so the client area keeps the
  // scaled size.
  AdjustWindowRectEx(&frame, placement.style, FALSE, placement.exStyle);
  placement.width = frame.right - frame.left;
  placement.height = frame.bottom - frame.top;
  RECT centre{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // Centres on the owner when it is visible, otherwise on the primary screen. For example, a
  // 400-pixel-wide frame on a 1920-pixel screen gets x = (0 + 1920 - 400) / 2 = 760.
  if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &centre);
  placement.x = (centre.left + centre.right - placement.width) / 2;
  placement.y = (centre.top + centre.bottom - placement.height) / 2;
  placement.caption =
      mode_ == FavoriteDialogMode::kAdd ? L"Add Favorite Folder" : L"Edit Favorite Folder";
  placement.parent = owner;
  if (!Create(WindowClass{.name = kFavoriteDialogClass}, placement)) return false;
  font_ = PointSizeFont(Handle(), L"Tahoma", 8);
  const HFONT font = font_.get();
  // All layout numbers below are in unscaled units passed through s.
  const auto s = [this](int v) { return ScaleForWindow(Handle(), v); };
  Child(Handle(), L"STATIC", L"Favorite Folder Path", SS_NOPREFIX, 0, {s(10), s(10), s(300), s(26)},
        -1, font);
  path_ = Child(Handle(), L"EDIT", Wide(text).c_str(), ES_AUTOHSCROLL | WS_TABSTOP,
                WS_EX_CLIENTEDGE, {s(10), s(28), s(350), s(50)}, kIdFavoritePath, font);
  SendMessageW(path_, EM_SETLIMITTEXT, kMaxPathLength, 0);
  Child(Handle(), L"BUTTON", L"...", BS_PUSHBUTTON | WS_TABSTOP, 0, {s(356), s(28), s(382), s(50)},
        kIdFavoriteBrowse, font);
  Child(Handle(), L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 0,
        {s(226), s(60), s(301), s(84)}, IDOK, font);
  Child(Handle(), L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 0,
        {s(307), s(60), s(382), s(84)}, IDCANCEL, font);
  // Selects the whole text so typing replaces it.
  SendMessageW(path_, EM_SETSEL, 0, -1);
  scheme_.Take(Handle());
  return true;
}

std::string FavoriteDialog::Text() const {
  const int length = GetWindowTextLengthW(path_);
  // Leaves room for the terminator GetWindowTextW writes; the resize drops it again.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(path_, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return Narrow(text);
}

void FavoriteDialog::Ok() {
  // The checks may warn or ask: their boxes come above this window meanwhile.
  SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // With no accept rule, any text is accepted.
  const bool accepted = !accept_ || accept_(Text());
  // Topmost is restored only while the window still exists.
  if (Handle()) {
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  if (!accepted) {
    // Refused: the dialog stays with its text.
    SetFocus(path_);
    return;
  }
  // A nonzero result ends the modal loop.
  result_ = IDOK;
}

void FavoriteDialog::Browse() {
  const std::string chosen = pickFolder ? pickFolder() : PickFolder(Handle(), startFolder);
  // A cancelled or blank choice leaves the field unchanged.
  if (TrimBlanks(chosen).empty()) return;
  SetWindowTextW(path_, Wide(chosen).c_str());
}

LRESULT FavoriteDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  // The scheme follower sees every message first and may answer it.
  if (scheme_.HandleMessage(Handle(), message, wParam, lParam, answer)) return answer;
  switch (message) {
    case WM_COMMAND:
      // Only clicks count; other notifications from the controls go to default handling.
      if (HIWORD(wParam) != BN_CLICKED) break;
      switch (LOWORD(wParam)) {
        case IDOK:
          Ok();
          return 0;
        case IDCANCEL:
          result_ = IDCANCEL;
          return 0;
        case kIdFavoriteBrowse:
          Browse();
          return 0;
      }
      break;
    case WM_CLOSE:
      // Closing counts as Cancel unless a result is already set. Returning 0 skips default
      // handling, so the window lives on until the dialog object is destroyed.
      if (result_ == 0) result_ = IDCANCEL;
      return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

bool FavoriteDialogOpen() {
  return openDialogs > 0;
}

bool RunFavoriteDialog(HWND owner, FavoriteDialogMode mode, const std::string& text,
                       const std::string& startFolder, const FavoriteAccept& accept,
                       const CurrentScheme* scheme) {
  ModalOutcome outcome;
  int result = 0;
  {
    FavoriteDialog dialog(mode, accept, scheme);
    dialog.startFolder = startFolder;
    // No modal loop runs when the window could not be made.
    if (!dialog.Open(owner, text)) return false;
    ++openDialogs;
    // The dialog keys turn Enter into OK and Escape into Cancel.
    outcome = RunModalLoop(owner, dialog.Handle(), dialog.PathField(),
                           [&dialog] { return dialog.Result() != 0; });
    --openDialogs;
    result = dialog.Result();
  }
  // The dialog is already destroyed here. A quit seen by the modal loop is posted again, so the
  // outer message loop ends too.
  if (outcome.quit) PostQuitMessage(outcome.quitCode);
  return result == IDOK;
}

}  // namespace dv
