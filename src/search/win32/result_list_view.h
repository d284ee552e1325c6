#pragma once
// The result list of the Find Folder panel: a virtual list view over the
// rows of the last search, with keyword outlines, its menu and the row
// actions. A control of the panel's window; the panel hands it the
// notifications the list sends its parent.

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/gdi_objects.h"
#include "search/search_outcome.h"
#include "search/win32/search_panel_hooks.h"

namespace dv {

// Commands of the result list's menu (also reachable as WM_COMMAND).
enum : UINT {
  kCmdExploreFolder = 40101,
  kCmdSearchFiles,
  kCmdAddToFavorites,
  kCmdOpenCommandPrompt,
  kCmdCopyPath,
};

// popupMenuQuickSearch as the result list shows it.
UniqueMenu CreateQuickSearchMenu();

// What the row actions need from the panel around the list.
class ResultListOwner {
 public:
  virtual std::string SearchText() const = 0;
  virtual void AddToSearchHistory(std::string_view text) = 0;
  // False once the panel is going: the list's last messages are not acted on.
  virtual bool Listening() const = 0;

 protected:
  ~ResultListOwner() = default;
};

class ResultListView {
 public:
  ResultListView(ResultListOwner& owner, SearchPanelHooks& hooks) : owner_(owner), hooks_(hooks) {}
  ResultListView(const ResultListView&) = delete;
  ResultListView& operator=(const ResultListView&) = delete;

  // The list view as the parent's control with the given id; images (the
  // disk-tree image list) stay the caller's.
  void Create(HWND parent, UINT id, HIMAGELIST images);
  HWND Handle() const { return list_; }

  void SetHighlightKeywords(bool on);
  void SetHighlightColour(COLORREF frame);
  // The keywords the outlines mark; attached only when the last search
  // asked for outlines.
  void SetOutlineKeywords(std::vector<std::string> keywords) {
    outlineKeywords_ = std::move(keywords);
  }
  void AttachOutlines(bool attached) { outlinesAttached_ = attached; }
  void ShowRows(std::vector<ResultRow> rows, int selectedRow);

  const std::vector<ResultRow>& Rows() const { return rows_; }
  // The selected row's path; empty for none or a message row.
  std::string SelectedPath() const;

  // --- From the parent ---
  LRESULT OnNotify(NMHDR* header);
  void OnContextMenu(LPARAM position);
  void RunMenuCommand(UINT command);
  // The Explore and Search buttons: the Disk Tree's selection first, else
  // the selected (or first) row.
  void ExploreOrSearch(bool explore);

 private:
  static LRESULT CALLBACK ListProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
  void OnGetDispInfo(NMLVDISPINFOW* info);
  int SelectedRow() const;
  const ResultRow* SelectedFolderRow() const;
  void LocateSelected();
  void FitColumn();
  // box: the row's rectangle as custom drawing hands it.
  void DrawOutlines(HDC dc, int row, const RECT& box);
  void OnDoubleClick();

  ResultListOwner& owner_;
  SearchPanelHooks& hooks_;
  HWND list_ = nullptr;  // the parent's child
  UniqueFont font_;
  bool highlightKeywords_ = true;
  COLORREF highlight_ = RGB(0x00, 0x66, 0xCC);
  UniquePen outlinePen_;  // in highlight_, made at the first outline
  // Where a row's label lies in its box, measured at the first outline of a paint.
  bool labelMeasured_ = false;
  RECT labelInBox_{};

  std::vector<ResultRow> rows_;
  std::vector<std::string> outlineKeywords_;
  bool outlinesAttached_ = false;
  std::wstring dispText_;  // the text handed to the list in the last LVN_GETDISPINFO
};

}  // namespace dv
