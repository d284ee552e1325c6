/*
 * Runs the panel's result list as an owner-data report list view: the list keeps only a count, and
 * every row's text and image are read from rows_ through LVN_GETDISPINFO, so ShowRows replaces
 * rows_ and the count together. Custom drawing frames keyword occurrences after each row is
 * painted, when highlighting is on, outlines are attached and keywords are set. The row actions
 * hand a folder path to SearchPanelHooks, taken from the selected row or, for Explore and Search,
 * first from the Disk Tree. A subclass installed in Create catches the Ctrl shortcuts and key-ups
 * and refits the single column on resize, only while the owner is listening.
 */
#include "search/win32/result_list_view.h"

#include <windowsx.h>

#include "platform/win32/wide.h"
#include "search/keyword_outlines.h"
#include "search/search_keywords.h"
#include "search/win32/search_panel_ids.h"

namespace dv {

using namespace search_panel;

// Each item's text shows its shortcut after a tab, and ListProc maps the same Ctrl keys to the
// same command ids.
UniqueMenu CreateQuickSearchMenu() {
  UniqueMenu menu(CreatePopupMenu());
  const HMENU m = menu.get();
  AppendMenuW(m, MF_STRING, kCmdExploreFolder, L"Explore this folder\tCtrl+E");
  AppendMenuW(m, MF_STRING, kCmdSearchFiles, L"Search files in this folder ...\tCtrl+S");
  AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(m, MF_STRING, kCmdAddToFavorites, L"Add to Favorites\tCtrl+A");
  AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(m, MF_STRING, kCmdOpenCommandPrompt, L"Open Command Prompt here\tCtrl+O");
  AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(m, MF_STRING, kCmdCopyPath, L"Copy path to clipboard\tCtrl+C");
  return menu;
}

// LVS_OWNERDATA keeps no items in the list, LVS_SHAREIMAGELISTS leaves the caller's image list
// alive when the list goes, and LVS_SINGLESEL keeps at most one row selected. The subclass gets
// this as its data, so the object must outlive the list window.
void ResultListView::Create(HWND parent, UINT id, HIMAGELIST images) {
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                              LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | LVS_SINGLESEL |
                              LVS_SHAREIMAGELISTS | LVS_NOSORTHEADER,
                          0, 0, 10, 10, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                          GetModuleHandleW(nullptr), nullptr);
  // font_ is also selected for measuring in DrawOutlines, so the outline widths match the drawn
  // text.
  font_ = PointSizeFont(parent, L"Verdana", 8);
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_DOUBLEBUFFER);
  ListView_SetBkColor(list_, RGB(166, 202, 240));
  ListView_SetTextBkColor(list_, RGB(166, 202, 240));
  ListView_SetTextColor(list_, RGB(0, 0, 128));
  if (images) ListView_SetImageList(list_, images, LVSIL_SMALL);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | LVCF_TEXT;
  column.pszText = const_cast<wchar_t*>(L"FilePath");
  column.cx = 100;
  SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  SetWindowSubclass(list_, ListProc, 2, reinterpret_cast<DWORD_PTR>(this));
}

void ResultListView::SetHighlightKeywords(bool on) {
  highlightKeywords_ = on;
  InvalidateRect(list_, nullptr, TRUE);
}

void ResultListView::SetHighlightColour(COLORREF frame) {
  highlight_ = frame;
  // Dropping the pen makes DrawOutlines create one in the new colour at the next outline.
  outlinePen_.reset();
  InvalidateRect(list_, nullptr, TRUE);
}

void ResultListView::ShowRows(std::vector<ResultRow> rows, int selectedRow) {
  rows_ = std::move(rows);
  // A virtual list takes its new count without drawing; the rows are drawn
  // once, at the next paint (switching redraw back on would draw them now
  // and again then).
  ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  // A new count costs the list a scroll bar update (under Wine also a paint);
  // the same count needs only the repaint below, which reads the new rows.
  if (static_cast<size_t>(ListView_GetItemCount(list_)) != rows_.size()) {
    ListView_SetItemCountEx(list_, static_cast<int>(rows_.size()), LVSICF_NOINVALIDATEALL);
  }
  // An out-of-range selectedRow, such as -1, selects nothing and scrolls the first row into view;
  // an empty list is left as it is.
  if (selectedRow >= 0 && static_cast<size_t>(selectedRow) < rows_.size()) {
    ListView_SetItemState(list_, selectedRow, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list_, selectedRow, FALSE);
  } else if (!rows_.empty()) {
    ListView_EnsureVisible(list_, 0, FALSE);
  }
  FitColumn();
  InvalidateRect(list_, nullptr, TRUE);
}

void ResultListView::FitColumn() {
  RECT client{};
  GetClientRect(list_, &client);
  // The one column spans the client width, which is client.right because client rectangles start
  // at 0; an equal width is not set again.
  if (ListView_GetColumnWidth(list_, 0) != client.right) {
    ListView_SetColumnWidth(list_, 0, client.right);
  }
}

int ResultListView::SelectedRow() const {
  const int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
  // Returns -1 also when the list reports a row beyond rows_.
  return row >= 0 && static_cast<size_t>(row) < rows_.size() ? row : -1;
}

const ResultRow* ResultListView::SelectedFolderRow() const {
  const int row = SelectedRow();
  // A message row counts as no selection, so no action takes its caption as a path.
  if (row < 0 || rows_[static_cast<size_t>(row)].IsMessage()) return nullptr;
  return &rows_[static_cast<size_t>(row)];
}

std::string ResultListView::SelectedPath() const {
  const ResultRow* row = SelectedFolderRow();
  return row ? row->caption : std::string();
}

void ResultListView::LocateSelected() {
  if (const ResultRow* row = SelectedFolderRow()) hooks_.LocatePath(row->caption);
}

void ResultListView::OnGetDispInfo(NMLVDISPINFOW* info) {
  LVITEMW& item = info->item;
  if (item.iItem < 0 || static_cast<size_t>(item.iItem) >= rows_.size()) return;
  const ResultRow& row = rows_[static_cast<size_t>(item.iItem)];
  // The converted text is kept in dispText_ and copied into the list's buffer; lstrcpynW stops at
  // cchTextMax - 1 characters plus the terminator, so a long path is cut, not overrun.
  if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    dispText_ = Wide(row.caption);
    lstrcpynW(item.pszText, dispText_.c_str(), item.cchTextMax);
  }
  if (item.mask & LVIF_IMAGE) item.iImage = row.image;
}

LRESULT ResultListView::OnNotify(NMHDR* header) {
  switch (header->code) {
    case LVN_GETDISPINFOW:
      OnGetDispInfo(reinterpret_cast<NMLVDISPINFOW*>(header));
      return 0;
    case NM_CUSTOMDRAW:
      return OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
      // Only a change into the selected state counts: a row that stays selected while, say, its
      // focus changes does not show its path again.
      const bool selected =
          (change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0;
      if (selected && change->iItem >= 0 && static_cast<size_t>(change->iItem) < rows_.size()) {
        const ResultRow& row = rows_[static_cast<size_t>(change->iItem)];
        if (!row.IsMessage()) hooks_.ShowPath(row.caption);
      }
      return 0;
    }
    case NM_CLICK:
      LocateSelected();
      return 0;
    case NM_DBLCLK:
      OnDoubleClick();
      return 0;
    case NM_RETURN:
      ExploreOrSearch(true);
      return 0;
    default:
      return 0;
  }
}

LRESULT ResultListView::OnCustomDraw(NMLVCUSTOMDRAW* draw) {
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: {
      // Reset on each paint, so the label position is measured once per paint. Without outlines
      // the list gets CDRF_DODEFAULT and sends no per-row notifications; with them, each row asks
      // for a post-paint call.
      labelMeasured_ = false;
      const bool outline = highlightKeywords_ && outlinesAttached_ && !outlineKeywords_.empty() &&
                           !OutlinesSuppressed(rows_);
      return outline ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
    }
    case CDDS_ITEMPREPAINT:
      return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT:
      // After the row is drawn, so the text's background never hides them.
      DrawOutlines(draw->nmcd.hdc, static_cast<int>(draw->nmcd.dwItemSpec), draw->nmcd.rc);
      return CDRF_DODEFAULT;
    default:
      return CDRF_DODEFAULT;
  }
}

void ResultListView::DrawOutlines(HDC dc, int row, const RECT& box) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  const ResultRow& result = rows_[static_cast<size_t>(row)];
  // Rows without an occurrence cost no drawing call.
  if (result.IsMessage() || KeywordOccurrences(result.caption, outlineKeywords_).empty()) return;
  // Every row's label sits at the same place in its box: asking the list
  // once a paint spares it measuring each row's label again.
  if (!labelMeasured_) {
    RECT first{};
    first.left = LVIR_LABEL;
    if (!SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                      reinterpret_cast<LPARAM>(&first))) {
      return;
    }
    // The offsets are kept from each box edge: a box from 0 to 300 with a label from 20 to 296
    // stores left 20 and right -4, and adding them back places any later row's label.
    labelInBox_ = {first.left - box.left, first.top - box.top, first.right - box.right,
                   first.bottom - box.bottom};
    labelMeasured_ = true;
  }
  const RECT label{box.left + labelInBox_.left, box.top + labelInBox_.top,
                   box.right + labelInBox_.right, box.bottom + labelInBox_.bottom};
  SelectedObject font(dc, font_.get());
  // One measuring call gives the drawn width of every prefix of the caption
  // (each Windows-1252 character is one UTF-16 unit).
  const std::wstring wide = Wide(result.caption);
  // extents[k] is the width of the first k + 1 characters; the leading 0 makes prefixWidths[k] the
  // width of the first k, so "abc" with extents 7, 14, 20 gives 0, 7, 14, 20.
  std::vector<int> extents(wide.size());
  SIZE size{};
  if (!wide.empty() && !GetTextExtentExPointW(dc, wide.c_str(), static_cast<int>(wide.size()), 0,
                                              nullptr, extents.data(), &size)) {
    return;
  }
  std::vector<int> prefixWidths{0};
  prefixWidths.insert(prefixWidths.end(), extents.begin(), extents.end());
  const RowGeometry geometry{label.left + ScaleForWindow(list_, kLabelTextIndent), label.top,
                             label.bottom, label.right};
  const std::vector<OutlineRect> rects =
      KeywordOutlines(result.caption, outlineKeywords_, geometry, prefixWidths);
  if (rects.empty()) return;
  if (!outlinePen_) outlinePen_.reset(CreatePen(PS_SOLID, 1, highlight_));
  SelectedObject p(dc, outlinePen_.get());
  // The null brush keeps the row's text showing inside each frame.
  SelectedObject b(dc, GetStockObject(NULL_BRUSH));
  for (const OutlineRect& r : rects) Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

void ResultListView::OnDoubleClick() {
  const ResultRow* row = SelectedFolderRow();
  if (!row) return;
  const std::string path = row->caption;  // the history addition leaves rows alone, but be sure
  owner_.AddToSearchHistory(owner_.SearchText());
  WaitCursor wait;
  hooks_.ExploreFolder(path);
}

void ResultListView::OnContextMenu(LPARAM position) {
  const int selected = SelectedRow();
  if (!SelectedFolderRow()) return;
  POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  if (position == -1) {  // from the keyboard: under the selected row
    RECT r{};
    r.left = LVIR_LABEL;
    SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(selected),
                 reinterpret_cast<LPARAM>(&r));
    at = {r.left, r.bottom};
    ClientToScreen(list_, &at);
  }
  UniqueMenu menu = CreateQuickSearchMenu();
  // TPM_RETURNCMD hands the chosen id back instead of posting WM_COMMAND, and 0 when the menu is
  // dismissed, so the command runs here on the row still selected.
  const UINT command = static_cast<UINT>(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                        at.x, at.y, 0, GetParent(list_), nullptr));
  if (command) RunMenuCommand(command);
}

// The selection is read again when the command runs, so the keyboard shortcuts act on the current
// row. Only exploring records the search text, and the explore, search and prompt hooks run under
// the hourglass.
void ResultListView::RunMenuCommand(UINT command) {
  const ResultRow* row = SelectedFolderRow();
  if (!row) return;
  const std::string path = row->caption;
  switch (command) {
    case kCmdExploreFolder: {
      owner_.AddToSearchHistory(owner_.SearchText());
      WaitCursor wait;
      hooks_.ExploreFolder(path);
      break;
    }
    case kCmdSearchFiles: {
      WaitCursor wait;
      hooks_.SearchFiles(path);
      break;
    }
    case kCmdAddToFavorites:
      hooks_.AddToFavorites(path);
      break;
    case kCmdOpenCommandPrompt: {
      WaitCursor wait;
      hooks_.OpenCommandPrompt(path);
      break;
    }
    case kCmdCopyPath:
      hooks_.CopyPath(path);
      break;
    default:
      break;
  }
}

// The Disk Tree's selected folder wins, and its node text goes to the history. Otherwise the
// selected row is used, or row 0 when none is selected, and an empty list or a message row ends
// the call with nothing done.
void ResultListView::ExploreOrSearch(bool explore) {
  std::string path;
  if (std::optional<DiskTreeChoice> node = hooks_.SelectedDiskTreeFolder()) {
    owner_.AddToSearchHistory(node->text);
    path = node->path;
  } else {
    int row = SelectedRow();
    if (row < 0) row = 0;
    if (static_cast<size_t>(row) >= rows_.size() || rows_[static_cast<size_t>(row)].IsMessage()) {
      return;
    }
    path = rows_[static_cast<size_t>(row)].caption;
    owner_.AddToSearchHistory(owner_.SearchText());
  }
  WaitCursor wait;
  if (explore) {
    hooks_.ExploreFolder(path);
  } else {
    hooks_.SearchFiles(path);
  }
}

// GetKeyState is negative while Ctrl is held. A matched shortcut returns 0 without
// DefSubclassProc, so the list never sees that key.
LRESULT CALLBACK ResultListView::ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<ResultListView*>(data);
  const bool live = self->owner_.Listening();
  if (live && message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0) {
    UINT command = 0;
    switch (wParam) {
      case 'E':
        command = kCmdExploreFolder;
        break;
      case 'S':
        command = kCmdSearchFiles;
        break;
      case 'A':
        command = kCmdAddToFavorites;
        break;
      case 'O':
        command = kCmdOpenCommandPrompt;
        break;
      case 'C':
        command = kCmdCopyPath;
        break;
      default:
        break;
    }
    if (command) {
      ReportingErrors(self->hooks_, [self, command] { self->RunMenuCommand(command); });
      return 0;
    }
  }
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  // Key-ups and resizes are handled after the default processing. By then an arrow key has moved
  // the selection that LocateSelected reads, and the client rectangle that FitColumn reads has its
  // new size.
  if (live && message == WM_KEYUP)
    ReportingErrors(self->hooks_, [self] { self->LocateSelected(); });
  if (live && message == WM_SIZE) self->FitColumn();
  return result;
}

}  // namespace dv
