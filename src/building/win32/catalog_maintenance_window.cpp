/*
 * Runs the "Catalog Maintenance" window: a list box plus Refresh, OK and Cancel buttons on a
 * top-most popup. The list is empty after Open and is filled only when Refresh calls the lines_
 * callback. The window is registered as a modeless dialog when made and unregistered on
 * WM_DESTROY. The colour scheme follower sees each message first. The file also offers two free
 * helpers for the listing: the network drive mappings and short date text.
 */
#include "building/win32/catalog_maintenance_window.h"

#include <winnetwk.h>

#include <cmath>

#include "platform/win32/modeless_dialogs.h"
#include "platform/win32/wide.h"

namespace dv {
namespace {

constexpr int kWidth = 609;
constexpr int kHeight = 494;
constexpr int kIdRefresh = 100;

}  // namespace

CatalogMaintenanceWindow::~CatalogMaintenanceWindow() {
  DestroyOwnWindow();
}

bool CatalogMaintenanceWindow::Open(HWND owner) {
  // A second Open only brings the existing window to the front; it keeps its contents and its
  // place.
  if (IsOpen()) {
    SetForegroundWindow(Handle());
    return true;
  }
  WindowPlacement placement;
  placement.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  placement.exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  placement.caption = L"Catalog Maintenance";
  placement.width = ScaleForWindow(owner, kWidth);
  placement.height = ScaleForWindow(owner, kHeight);
  // The window is centred on the owner when the owner is visible, else on the primary screen. At
  // 100% scaling on a 1920-wide screen, x = (0 + 1920 - 609) / 2 = 655.
  RECT centre{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &centre);
  placement.x = (centre.left + centre.right - placement.width) / 2;
  placement.y = (centre.top + centre.bottom - placement.height) / 2;
  if (!Create(WindowClass{.name = kCatalogMaintenanceClass}, placement)) return false;
  // This is paired with UnregisterModelessDialog in WM_DESTROY.
  RegisterModelessDialog(Handle());
  font_ = PointSizeFont(Handle(), L"Tahoma", 8);
  const auto s = [this](int v) { return ScaleForWindow(Handle(), v); };
  RECT client;
  GetClientRect(Handle(), &client);
  const auto child = [&](const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle,
                         RECT r, int id) {
    HWND c = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, Handle(),
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleW(nullptr), nullptr);
    if (c) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    return c;
  };
  // The button row sits 36 scaled pixels above the client bottom; the list fills the rest with
  // 8-pixel margins.
  const int buttonTop = client.bottom - s(36);
  list_ = child(L"LISTBOX", L"", WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                WS_EX_CLIENTEDGE, {s(8), s(8), client.right - s(8), buttonTop - s(8)}, -1);
  child(L"BUTTON", L"Refresh", BS_PUSHBUTTON | WS_TABSTOP, 0,
        {s(8), buttonTop, s(8 + 85), buttonTop + s(26)}, kIdRefresh);
  // OK and Cancel are each 85 wide, aligned to the right edge with a 6-pixel gap, and Refresh sits
  // at the left.
  child(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 0,
        {client.right - s(8 + 170 + 6), buttonTop, client.right - s(8 + 85 + 6), buttonTop + s(26)},
        IDOK);
  child(L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 0,
        {client.right - s(8 + 85), buttonTop, client.right - s(8), buttonTop + s(26)}, IDCANCEL);
  scheme_.Take(Handle());
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  return true;
}

void CatalogMaintenanceWindow::Refresh() {
  if (!list_) return;
  // Redraw is switched off so the list does not repaint once per added line. The InvalidateRect
  // afterwards is needed because turning redraw back on does not repaint by itself.
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  // Without a lines callback, Refresh leaves the list empty.
  if (lines_) {
    for (const std::string& line : lines_()) {
      SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(line).c_str()));
    }
  }
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

LRESULT CatalogMaintenanceWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  // The scheme follower gets each message first and may answer it alone.
  if (scheme_.HandleMessage(Handle(), message, wParam, lParam, answer)) return answer;
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) break;
      if (LOWORD(wParam) == kIdRefresh) {
        Refresh();
      } else if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        // OK and Cancel both just destroy the window; neither one applies anything.
        DestroyOwnWindow();
      }
      return 0;
    case WM_CLOSE:
      DestroyOwnWindow();
      return 0;
    case WM_DESTROY:
      UnregisterModelessDialog(Handle());
      // Clearing list_ makes a later Refresh on the closed window return at once.
      list_ = nullptr;
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

std::vector<DriveMapping> CurrentDriveMappings() {
  std::vector<DriveMapping> mappings;
  // Each letter is asked separately; letters with no connection or an error are skipped, so the
  // result may be empty.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const char local[] = {letter, ':', '\0'};
    char remote[MAX_PATH] = {};
    // The length counts characters, and remote is a char array, so sizeof gives the buffer's
    // capacity, MAX_PATH.
    DWORD length = sizeof remote;
    if (WNetGetConnectionA(local, remote, &length) == NO_ERROR) {
      mappings.push_back({std::string(1, letter), remote});
    }
  }
  return mappings;
}

std::string ShortDateText(double days) {
  // Days since 30 December 1899 to a system time.
  const double whole = std::floor(days);
  ULARGE_INTEGER ticks;
  constexpr double kDaysTo1601 = 109205.0;  // 1 January 1601 is day -109205
  // A day is 864000000000 FILETIME ticks of 100 ns; day 0 gives 109205 days' worth of ticks.
  ticks.QuadPart = static_cast<ULONGLONG>((whole + kDaysTo1601) * 864000000000.0);
  FILETIME file{ticks.LowPart, ticks.HighPart};
  SYSTEMTIME time{};
  // Days before 1 January 1601, or a time the system cannot convert, give an empty string.
  if (whole + kDaysTo1601 < 0 || !FileTimeToSystemTime(&file, &time)) return {};
  char text[64] = {};
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, sizeof text);
  return text;
}

}  // namespace dv
