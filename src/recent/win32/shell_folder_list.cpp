/*
 * Drives an owner-data report list. Fill reads the root folder into items_. Keep passes each item
 * through keepItem and stores the kept ones in rows_ as pointers into items_. ApplyOrder sorts
 * rows_ and gives the control the row count, and the control then asks for each visible row's text
 * and icon through LVN_GETDISPINFOW. The parent forwards WM_NOTIFY to Notify, which sends clicks,
 * keys and type-ahead searches into these steps. Most changes end in Changed, which tells the
 * owner through onChanged.
 */
#include "recent/win32/shell_folder_list.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "common/ascii.h"
#include "platform/file_system.h"
#include "platform/win32/wide.h"
#include "recent/win32/item_context_menu.h"

namespace dv {
namespace {

constexpr int kNameChars = 50;
// Room for a short date and a long time ("12/31/2007 11:59:58 PM").
constexpr int kModifiedChars = 20;

// Column widths are counted in widths of "X" in the list's own font, so they follow that font. The
// result is at least 1, so a failed measurement still gives columns some width.
int LetterXWidth(HWND list) {
  WindowDc dc(list);
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
  const SelectedObject selected(dc.get(), font);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), L"X", 1, &size);
  return std::max<int>(1, size.cx);
}

// The column's subitem equals its index, so LVN_GETDISPINFOW's iSubItem 0 means the name and 1
// means the modified text.
void AddColumn(HWND list, int index, const wchar_t* title, int width) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.pszText = const_cast<wchar_t*>(title);
  column.cx = width;
  column.iSubItem = index;
  SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

}  // namespace

ShellFolderList::ShellFolderList(HWND parent, int id) : parent_(parent) {
  // With LVS_OWNERDATA the control keeps only a row count and asks Notify for each row's contents.
  // LVS_SHAREIMAGELISTS stops the control from destroying the system image list.
  list_.reset(CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                                  LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                              0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr));
  const HWND list = list_.get();
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  ListView_SetImageList(list, SystemSmallImages(), LVSIL_SMALL);
  // With an "X" 7 pixels wide, Name is 50 * 7 = 350 pixels and Modified is 20 * 7 = 140 pixels.
  const int x = LetterXWidth(list);
  AddColumn(list, 0, L"Name", kNameChars * x);
  AddColumn(list, 1, L"Modified", kModifiedChars * x);
}

// Fill runs first. Re-applying the current flag then moves any folder watch onto the new root, and
// Changed comes last so the owner sees the new rows.
bool ShellFolderList::SetRoot(const std::string& folder) {
  root_ = folder;
  const bool reached = Fill();
  SetAutoRefresh(autoRefresh_);  // the watch follows the root
  Changed();
  return reached;
}

// rows_ is cleared before items_ is read again, because it points into items_. onItemsRead runs
// before Keep so the owner can prepare before keepItem is asked about each item.
bool ShellFolderList::Fill() {
  const WaitCursor busy;
  rows_.clear();
  const bool reached = ReadShellFolder(root_, items_);
  if (onItemsRead) onItemsRead(items_);
  Keep();
  return reached;
}

void ShellFolderList::Keep() {
  rows_.clear();
  for (ShellItem& item : items_) {
    // With no keepItem set, every item is kept.
    if (!keepItem || keepItem(item)) rows_.push_back(&item);
  }
  ApplyOrder();
}

void ShellFolderList::Refresh() {
  KeepingSelection([this] { Fill(); });
}

void ShellFolderList::Refilter() {
  KeepingSelection([this] { Keep(); });
}

// The selection is remembered by index, not by item, so after a refresh the same index may name
// another item. All rows (-1) are deselected before the change. The index is restored only if it
// is still in range: if row 7 was selected and 5 rows remain, nothing is selected.
void ShellFolderList::KeepingSelection(const std::function<void()>& change) {
  const int selected = ListView_GetNextItem(list_.get(), -1, LVNI_SELECTED);
  ListView_SetItemState(list_.get(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  change();
  if (selected >= 0 && static_cast<size_t>(selected) < rows_.size()) {
    ListView_SetItemState(list_.get(), selected, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
  }
  Changed();
}

void ShellFolderList::Sort(RecentSort sort) {
  sort_ = sort;
  ApplyOrder();
  Changed();
}

// RecentRowOrder returns a permutation of indexes into keys, and rows_ is rebuilt in that order.
// The control's count is reset and the whole list is redrawn, because owner-data rows are asked
// for again.
void ShellFolderList::ApplyOrder() {
  std::vector<RecentSortKey> keys;
  keys.reserve(rows_.size());
  for (const ShellItem* row : rows_) keys.push_back({row->displayName, row->date});
  const std::vector<size_t> order = RecentRowOrder(keys, sort_);
  std::vector<ShellItem*> sorted;
  sorted.reserve(rows_.size());
  for (const size_t i : order) sorted.push_back(rows_[i]);
  rows_ = std::move(sorted);
  ListView_SetItemCountEx(list_.get(), static_cast<int>(rows_.size()), 0);
  InvalidateRect(list_.get(), nullptr, TRUE);
  ShowArrow();
}

void ShellFolderList::ShowArrow() {
  const HWND header = ListView_GetHeader(list_.get());
  for (int column = 0; column < Header_GetItemCount(header); ++column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (column == static_cast<int>(sort_.column)) {
      item.fmt |= sort_.direction == SortDirection::kAscending ? HDF_SORTUP : HDF_SORTDOWN;
    }
    SendMessageW(header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item));
  }
}

// The old watch is always dropped first, so turning the watch off or changing the root ends it. A
// new watch is made only when it is on and a root is set; it posts kFolderChangedMessage to
// parent_.
void ShellFolderList::SetAutoRefresh(bool on) {
  autoRefresh_ = on;
  notifier_.reset();
  if (on && !root_.empty()) {
    notifier_ = std::make_unique<FolderChangeNotifier>(root_, parent_, kFolderChangedMessage);
  }
}

void ShellFolderList::OnFolderChanged() {
  if (notifier_) notifier_->Taken();
  Refresh();
}

const ShellItem* ShellFolderList::Selected() const {
  const int row = ListView_GetNextItem(list_.get(), -1, LVNI_SELECTED);
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return nullptr;
  return rows_[row];
}

void ShellFolderList::Changed() {
  if (onChanged) onChanged();
}

// Rows out of range are ignored, including -1 when nothing is selected. Folder rows open inside
// the list and never reach onActivate.
void ShellFolderList::Activate(int row) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  const ShellItem& item = *rows_[row];
  if (item.isFolder) {
    SetRoot(item.path);
    return;
  }
  // The owner alone opens the item, so a document opens once.
  if (onActivate) onActivate(item);
}

// An empty parent means there is nothing above, so nothing happens. A two-character result ending
// in ':' gets a backslash, so "C:" becomes "C:\".
void ShellFolderList::GoToParent() {
  const std::string parent = FolderOf(root_);
  if (parent.empty()) return;
  SetRoot(parent.size() == 2 && parent[1] == ':' ? parent + "\\" : parent);
}

// Nothing happens for a row out of range or one whose path the shell cannot parse. Otherwise the
// shell's "properties" verb runs on the item-ID list.
void ShellFolderList::ShowProperties(int row) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size() || !IdListOf(*rows_[row])) return;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_INVOKEIDLIST;
  info.hwnd = parent_;
  info.lpVerb = L"properties";
  info.lpIDList = const_cast<ITEMIDLIST*>(IdListOf(*rows_[row]));
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);
}

// Answers the control's type-ahead search by testing each row at most once for an ASCII
// case-insensitive prefix of displayName. The search starts at start, clamped into range. With 3
// rows and start 2, it checks only row 2 without wrap, and rows 2, 0 and 1 with wrap.
int ShellFolderList::FindByPrefix(const std::wstring& prefix, int start, bool wrap) const {
  const int count = static_cast<int>(rows_.size());
  if (count == 0 || prefix.empty()) return -1;
  const std::string wanted = Narrow(prefix);
  int row = std::clamp(start, 0, count - 1);
  for (int tried = 0; tried < count; ++tried) {
    const std::string& name = rows_[row]->displayName;
    if (name.size() >= wanted.size() && SameTextAscii(name.substr(0, wanted.size()), wanted)) {
      return row;
    }
    if (++row == count) {
      if (!wrap) return -1;
      row = 0;
    }
  }
  return -1;
}

bool ShellFolderList::Notify(const NMHDR& header, LRESULT& result) {
  if (header.hwndFrom != list_.get()) {
    // The header's divider drag ends: the arrow is drawn again.
    if (header.hwndFrom == ListView_GetHeader(list_.get()) && header.code == HDN_ENDTRACKW) {
      ShowArrow();
    }
    return false;
  }
  result = 0;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      // Text is cut to the control's buffer size. The icon index is looked up on a row's first
      // draw and kept in the item's mutable iconIndex; iconOf is used instead of the shell's
      // lookup when it is set.
      auto& info = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
      if (info.iItem < 0 || static_cast<size_t>(info.iItem) >= rows_.size()) return true;
      const ShellItem& item = *rows_[info.iItem];
      if (info.mask & LVIF_TEXT) {
        const std::wstring text = Wide(info.iSubItem == 0 ? item.displayName : item.modifiedText);
        lstrcpynW(info.pszText, text.c_str(), info.cchTextMax);
      }
      if (info.mask & LVIF_IMAGE) {
        if (item.iconIndex < 0) item.iconIndex = iconOf ? iconOf(item) : IconIndexOf(item);
        info.iImage = item.iconIndex;
      }
      return true;
    }
    case LVN_ODFINDITEMW: {
      const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
      // Only string or partial searches are answered; the result is the row index or -1.
      if (find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) {
        result = FindByPrefix(find.lvfi.psz ? find.lvfi.psz : L"", find.iStart,
                              (find.lvfi.flags & LVFI_WRAP) != 0);
      } else {
        result = -1;
      }
      return true;
    }
    case NM_RCLICK: {
      const int row = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
      if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return true;
      POINT at{};
      GetCursorPos(&at);
      const ShellItem& item = *rows_[row];
      // The shell's menu opens at the cursor, and the list fills again only when the menu reports
      // a change.
      if (ShowItemContextMenu(parent_, IdListOf(item), Wide(FolderOf(item.path)), at) ==
          ContextMenuOutcome::kListChanged) {
        Refresh();
      }
      return true;
    }
    case NM_DBLCLK:
      Activate(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
      return true;
    case LVN_ITEMCHANGED:
      Changed();
      return true;
    case LVN_COLUMNCLICK: {
      const int column = reinterpret_cast<const NMLISTVIEW&>(header).iSubItem;
      // Only columns 0 and 1 are passed on; the owner chooses the sort.
      if (onColumnClick && (column == 0 || column == 1)) {
        onColumnClick(static_cast<RecentColumn>(column));
      }
      return true;
    }
    case LVN_KEYDOWN: {
      const WORD key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
      // F5 fills the list again, and Backspace moves to the parent folder.
      if (key == VK_F5) Refresh();
      if (key == VK_BACK) GoToParent();
      return true;
    }
    case NM_RETURN: {
      const int selected = ListView_GetNextItem(list_.get(), -1, LVNI_SELECTED);
      // A negative key state means Alt is held down, so Alt+Enter shows properties and plain Enter
      // activates the row.
      if (GetKeyState(VK_MENU) < 0) {
        ShowProperties(selected);
      } else {
        Activate(selected);
      }
      return true;
    }
  }
  return false;
}

}  // namespace dv
