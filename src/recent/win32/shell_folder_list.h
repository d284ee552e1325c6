#pragma once
// A report list over the items of one shell folder: names and icons from the
// shell, the Modified column from each item's own last write, rows produced
// on demand (owner data). The owner decides which items are shown and in
// which order, and what activating a non-folder row does. A right-click shows
// the shell's menu for the row, without renaming. Main thread only.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/gdi_objects.h"
#include "recent/recent_list.h"
#include "recent/win32/folder_change_notifier.h"
#include "recent/win32/shell_items.h"

namespace dv {

class ShellFolderList {
 public:
  // The list asks its owner for this message when the folder changed; the
  // owner passes it on to OnFolderChanged.
  static constexpr UINT kFolderChangedMessage = WM_APP + 0x241;

  ShellFolderList(HWND parent, int id);
  ShellFolderList(const ShellFolderList&) = delete;
  ShellFolderList& operator=(const ShellFolderList&) = delete;

  HWND Handle() const { return list_.get(); }

  // Called with every item read from the folder, before keepItem is asked
  // about each: the owner can read what it needs for all of them at once.
  std::function<void(const std::vector<ShellItem>&)> onItemsRead;
  // Called for every enumerated item while the list fills; false drops it.
  std::function<bool(const ShellItem&)> keepItem;
  // The row's small icon in the system image list; without it the shell is
  // asked for each item's own.
  std::function<int(const ShellItem&)> iconOf;
  // A row that is not a folder was activated (double-click or Enter).
  std::function<void(const ShellItem&)> onActivate;
  // The selection or the rows changed.
  std::function<void()> onChanged;
  // A column header was clicked.
  std::function<void(RecentColumn)> onColumnClick;

  // Sets the root and fills the list; false when the folder cannot be
  // reached (the list is then empty).
  bool SetRoot(const std::string& folder);
  const std::string& Root() const { return root_; }
  // Fills again from the root, keeping the selected row's index.
  void Refresh();
  // Asks keepItem again about the items read last time, without reading the
  // folder again (the owner's filter changed); keeps the selected row's index.
  void Refilter();
  // Sorts the rows and shows the arrow in the sorted column's header.
  void Sort(RecentSort sort);
  RecentSort CurrentSort() const { return sort_; }

  // Watches the root for created, deleted and renamed items, refreshing on
  // each change; off stops the watching thread.
  void SetAutoRefresh(bool on);
  void OnFolderChanged();

  size_t RowCount() const { return rows_.size(); }
  const ShellItem* Selected() const;
  const ShellItem& Row(size_t index) const { return *rows_[index]; }

  // The parent's WM_NOTIFY for this list; true when handled.
  bool Notify(const NMHDR& header, LRESULT& result);

 private:
  bool Fill();
  void Keep();
  void KeepingSelection(const std::function<void()>& change);
  void ApplyOrder();
  void ShowArrow();
  void Activate(int row);
  void GoToParent();
  void ShowProperties(int row);
  int FindByPrefix(const std::wstring& prefix, int start, bool wrap) const;
  void Changed();

  HWND parent_;
  UniqueWindow list_;
  std::string root_;
  std::vector<ShellItem> items_;  // as read from the folder
  std::vector<ShellItem*> rows_;  // the kept ones, in order
  RecentSort sort_;
  std::unique_ptr<FolderChangeNotifier> notifier_;
  bool autoRefresh_ = false;
};

}  // namespace dv
