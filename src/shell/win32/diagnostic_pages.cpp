/*
 * Builds the two diagnostic pages as child windows of the given parent and feeds them text. The
 * Folder Monitor page holds a four-column report list view above a list box of trace lines. AddRow
 * and AddTrace append an entry and scroll it into view, and WM_SIZE splits the client area between
 * the two controls. The SysInfo page holds one list box, filled once in its constructor and given
 * a sky-blue background through WM_CTLCOLORLISTBOX.
 */
#include "shell/win32/diagnostic_pages.h"

#include <commctrl.h>

#include "platform/win32/process_environment.h"
#include "platform/win32/wide.h"

namespace dv {
namespace {

constexpr wchar_t kFolderMonitorPageClass[] = L"DirvaneFolderMonitorPage";
constexpr wchar_t kSysInfoPageClass[] = L"DirvaneSysInfoPage";
constexpr COLORREF kSkyBlue = RGB(166, 202, 240);
constexpr int kSysInfoLineHeight = 13;

struct Column {
  const wchar_t* caption;
  int width;
};
// The widths are unscaled; the constructor passes each through ScaleForWindow for this window.
constexpr Column kColumns[] = {{L"Time", 111}, {L"Action", 80}, {L"Path1", 400}, {L"Path2", 400}};

// Uses the user's short date and default time format, joined by one space. Both buffers start
// empty, so a failed format leaves only its own part blank.
std::wstring LocalTimeStamp() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t date[80] = L"";
  wchar_t time[80] = L"";
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, 80);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &now, nullptr, time, 80);
  return std::wstring(date) + L" " + time;
}

// The style has no WS_VISIBLE, so a page stays hidden until it is shown. WS_CLIPCHILDREN keeps the
// page's background painting off its controls.
WindowPlacement ChildOf(HWND parent) {
  WindowPlacement placement;
  placement.style = WS_CHILD | WS_CLIPCHILDREN;
  placement.parent = parent;
  return placement;
}

}  // namespace

bool DiagnosticMode() {
  // Only the exact text "1" turns the mode on. Any other value, or an unset variable, leaves the
  // decision to the debugger check.
  return IsDebuggerPresent() || EnvironmentText(L"DIRVANE_DIAGNOSTIC") == "1";
}

// --- Folder Monitor ---

FolderMonitorPage::FolderMonitorPage(HWND parent) {
  if (!Create(WindowClass{.name = kFolderMonitorPageClass,
                          .background = GetSysColorBrush(COLOR_BTNFACE)},
              ChildOf(parent))) {
    // If creation fails, list_ and trace_ stay null, and AddRow and AddTrace return at once.
    return;
  }
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // WM_SETFONT does not give the font to the controls, so font_ keeps it alive as long as the
  // page.
  font_ = PointSizeFont(Handle(), L"Tahoma", 8);
  const auto setFont = [this](HWND control) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  };
  // The controls are created at zero size; Layout places them on the first WM_SIZE.
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, 0, 0,
                          Handle(), nullptr, instance, nullptr);
  setFont(list_);
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<wchar_t*>(kColumns[i].caption);
    column.cx = ScaleForWindow(Handle(), kColumns[i].width);
    SendMessageW(list_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  trace_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT,
                           0, 0, 0, 0, Handle(), nullptr, instance, nullptr);
  setFont(trace_);
  // A list box shows its horizontal scroll bar only for an extent wider than itself. 1000 scaled
  // pixels let long trace lines scroll sideways.
  SendMessageW(trace_, LB_SETHORIZONTALEXTENT, ScaleForWindow(Handle(), 1000), 0);
}

FolderMonitorPage::~FolderMonitorPage() {
  DestroyOwnWindow();
}

void FolderMonitorPage::AddRow(std::string_view action, std::string_view path1,
                               std::string_view path2) {
  if (!list_) return;
  const std::wstring texts[] = {LocalTimeStamp(), Wide(action), Wide(path1), Wide(path2)};
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  // The new index is the current row count, so with 5 rows the new one becomes row 5, the last.
  item.iItem = static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = const_cast<wchar_t*>(texts[0].c_str());
  const int row =
      static_cast<int>(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  // A failed insert returns -1, so the sub-item texts are skipped.
  if (row < 0) return;
  for (int column = 1; column < static_cast<int>(std::size(texts)); ++column) {
    LVITEMW cell{};
    cell.iSubItem = column;
    cell.pszText = const_cast<wchar_t*>(texts[column].c_str());
    SendMessageW(list_, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&cell));
  }
  SendMessageW(list_, LVM_ENSUREVISIBLE, row, FALSE);
}

void FolderMonitorPage::AddTrace(std::string_view line) {
  if (!trace_) return;
  // The temporary from Wide lives until the end of the full expression, so its pointer stays valid
  // during the send. A negative result (LB_ERR, LB_ERRSPACE) means nothing was added.
  const LRESULT row =
      SendMessageW(trace_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(line).c_str()));
  if (row >= 0) SendMessageW(trace_, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
}

void FolderMonitorPage::Layout() {
  // The changes above, the trace lines in the lower third.
  RECT client;
  GetClientRect(Handle(), &client);
  // Example: a client height of 300 puts the trace list at y 200 with height 100. With an unscaled
  // gap of 3, the list takes heights 0 to 197.
  const int traceHeight = client.bottom / 3;
  const int gap = ScaleForWindow(Handle(), 3);
  MoveWindow(list_, 0, 0, client.right, client.bottom - traceHeight - gap, TRUE);
  MoveWindow(trace_, 0, client.bottom - traceHeight, client.right, traceHeight, TRUE);
}

LRESULT FolderMonitorPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    Layout();
    return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

// --- SysInfo ---

SysInfoPage::SysInfoPage(HWND parent, const std::vector<std::string>& lines) {
  if (!Create(WindowClass{.name = kSysInfoPageClass, .background = GetSysColorBrush(COLOR_BTNFACE)},
              ChildOf(parent))) {
    return;
  }
  sky_ = UniqueBrush(CreateSolidBrush(kSkyBlue));
  font_ = PointSizeFont(Handle(), L"Tahoma", 8);
  list_ =
      CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT,
                      0, 0, 0, 0, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  // Without an owner-draw variable style, this sets one height for every line, and the index 0 is
  // ignored.
  SendMessageW(list_, LB_SETITEMHEIGHT, 0, ScaleForWindow(Handle(), kSysInfoLineHeight));
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  for (const std::string& line : lines) {
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(line).c_str()));
  }
}

SysInfoPage::~SysInfoPage() {
  DestroyOwnWindow();
}

LRESULT SysInfoPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // WM_SIZE carries the new client width and height in lParam's low and high words, so the
      // list fills the whole page.
      MoveWindow(list_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_CTLCOLORLISTBOX:
      // Only this page's own list box is recoloured. Returning the brush paints its background,
      // and SetBkColor makes the area behind each line's text match.
      if (reinterpret_cast<HWND>(lParam) == list_) {
        SetBkColor(reinterpret_cast<HDC>(wParam), kSkyBlue);
        return reinterpret_cast<LRESULT>(sky_.get());
      }
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
