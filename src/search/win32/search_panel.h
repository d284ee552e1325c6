#pragma once
// The Find Folder panel: the search box with its history, the whole-words
// switch, the virtual result list with keyword outlines, the drive strip and
// the bottom bar with the filters and the Explore and Search buttons. A
// child window of its own; what it needs from the rest of the program it
// asks through SearchPanelHooks.

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_tree.h"
#include "catalog/drive_table.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"
#include "search/drive_filter.h"
#include "search/folder_search.h"
#include "search/search_history.h"
#include "search/search_outcome.h"
#include "search/search_settings.h"

namespace dv {

struct Options;

// The first selected node of the Disk Tree: its folder path (X:\ for a
// drive node) and its text.
struct DiskTreeChoice {
  std::string path;
  std::string text;
};

class SearchPanelHooks {
 public:
  virtual ~SearchPanelHooks() = default;

  // --- What a search produced ---
  // The third status-bar panel; with clearOthers the other panels are
  // emptied first (the search waits for more characters).
  virtual void SetSearchStatus(const std::string& /*text*/, bool /*clearOthers*/) {}
  virtual void LocatePath(const std::string& /*path*/) {}  // select it in the Disk Tree
  virtual void CollapseToDrives() {}                       // only the root and drives show
  // "Find Folder Internal Error ..." for the system's message box.
  virtual void ShowInternalError(const std::string& /*message*/) {}
  virtual void ShowPath(const std::string& /*path*/) {}  // status bar path display

  // --- The Disk Tree ---
  virtual void OpenSelectedDiskTreeFolder() {}  // Enter in the search box
  // Nothing when no node (or only the root) is selected.
  virtual std::optional<DiskTreeChoice> SelectedDiskTreeFolder() { return std::nullopt; }

  // --- Folder actions ---
  virtual void ExploreFolder(const std::string& /*path*/) {}
  virtual void SearchFiles(const std::string& /*path*/) {}
  virtual void AddToFavorites(const std::string& /*path*/) {}
  virtual void OpenCommandPrompt(const std::string& /*path*/) {}
  virtual void CopyPath(const std::string& /*path*/) {}

  // A filter click that was refused.
  virtual void Beep() { MessageBeep(0); }
};

struct SearchPanelContext {
  CatalogTree& tree;
  const DriveTable& drives;
  DriveFilter& filter;
  HIMAGELIST images;  // the disk-tree image list (27 small pictures); not taken over
  SearchPanelHooks& hooks;
  FolderSearch* search = nullptr;  // a shared engine; the panel makes its own when null
};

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

class SearchPanel final : public Window {
 public:
  static std::unique_ptr<SearchPanel> Create(HWND parent, const SearchPanelContext& context);
  ~SearchPanel() override;

  void Move(int x, int y, int width, int height);

  // --- Settings ---
  void SetOptions(const SearchSettings& search, const SearchHistorySettings& history);
  void SetOptions(const Options& options);
  void SetLoadedAtStartCount(int count) { loadedAtStart_ = count; }
  // The colour scheme's highlight frame and window background (the strip).
  void SetColours(COLORREF highlightFrame, COLORREF stripBackground);

  // --- Operations ---
  void RunSearch();                           // again, with the current text
  void SetSearchText(std::string_view text);  // and search, as if typed
  std::string SearchText() const;
  void Clear();  // empties the result list (a scan or reload is about to change the tree)
  void AddToSearchHistory(std::string_view text);
  void RebuildDriveButtons(bool allDown);
  void FocusSearchBox();
  // The selected row's path; empty for none or a message row.
  std::string SelectedPath() const;
  // The status text of the last run (for the page change).
  std::string ResultCounterText() const { return statusText_; }
  void ShowDriveStrip(bool shown);
  bool DriveStripShown() const { return stripShown_; }

  // --- State as shown (for the lead's export and for tests) ---
  const std::vector<ResultRow>& Rows() const { return rows_; }
  const SearchHistory& History() const { return history_; }
  const std::vector<DriveButton>& DriveButtons() const { return driveButtons_; }
  const FilterIndicators& Indicators() const { return indicators_; }
  bool WholeWordsOnly() const { return wholeWords_; }
  HWND SearchBox() const { return combo_; }
  HWND SearchEdit() const { return edit_; }
  HWND ResultList() const { return list_; }
  HWND WholeWordsBox() const { return wholeWordsBox_; }
  HWND ExploreButton() const { return exploreButton_; }
  HWND SearchButton() const { return searchButton_; }
  HWND TypeButtonWindow(TypeButton button) const { return typeButtons_[static_cast<int>(button)]; }
  HWND DriveButtonWindow(int driveIndex) const;
  HWND ToolTips() const { return tips_; }
  // Where the pictures sit (panel client coordinates), for hit tests.
  RECT StripArrowRect() const { return arrowRect_; }

 private:
  explicit SearchPanel(const SearchPanelContext& context);
  static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  static LRESULT CALLBACK ListProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  // From WM_DESTROY on, the controls' last notifications find nobody listening.
  bool Listening() const { return Handle() && !destroying_; }
  // No error leaves a window procedure: it is reported instead.
  template <typename F>
  void Guarded(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      hooks_.ShowInternalError(InternalErrorMessage(ExceptionTypeName(e), e.what()));
    } catch (...) {
      hooks_.ShowInternalError(InternalErrorMessage("Exception", "unknown error"));
    }
  }
  void CreateControls();
  void Layout();
  void Paint();
  int S(int pixels) const;

  // Searching
  void RunSearchWith(std::string_view text);
  void ShowRows(std::vector<ResultRow> rows, int selectedRow);
  // With listMessage the list shows the no-drive message when nothing is selected.
  void RefreshIndicators(bool listMessage = false);

  // The result list
  LRESULT OnListNotify(NMHDR* header);
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
  void OnGetDispInfo(NMLVDISPINFOW* info);
  int SelectedRow() const;
  const ResultRow* SelectedFolderRow() const;
  void LocateSelected();
  void FitColumn();
  void DrawOutlines(HDC dc, int row);
  void OnDoubleClick();
  void OnContextMenu(LPARAM position);
  void RunMenuCommand(UINT command);
  void ExploreOrSearch(bool explore);

  // Filters
  void OnDriveButton(int driveIndex);
  void OnTypeButton(TypeButton button);
  void DrawButton(const DRAWITEMSTRUCT* item);
  void LayoutDriveStrip();
  void OnStripScroll(WPARAM wParam);
  void SetTip(UINT_PTR id, std::string_view text);

  void OnCommand(WPARAM wParam, LPARAM lParam);
  void OnLeftButton(POINT point);

  CatalogTree& tree_;
  const DriveTable& drives_;
  DriveFilter& filter_;
  HIMAGELIST images_;
  SearchPanelHooks& hooks_;
  std::unique_ptr<FolderSearch> ownSearch_;
  FolderSearch* search_;

  SearchSettings settings_;
  SearchHistorySettings historySettings_;
  int loadedAtStart_ = 0;
  COLORREF highlight_ = RGB(0x00, 0x66, 0xCC);
  COLORREF stripBackground_ = GetSysColor(COLOR_WINDOW);

  bool destroying_ = false;
  HWND combo_ = nullptr;
  HWND edit_ = nullptr;
  HWND wholeWordsBox_ = nullptr;
  HWND list_ = nullptr;
  HWND exploreButton_ = nullptr;
  HWND searchButton_ = nullptr;
  HWND typeButtons_[4] = {};
  HWND stripScroll_ = nullptr;
  HWND tips_ = nullptr;
  std::vector<HWND> driveButtonWindows_;  // as driveButtons_
  UniqueFont uiFont_;
  UniqueFont listFont_;
  UniqueFont buttonFont_;
  UniqueFont titleFont_;

  // Laid-out pictures and labels (client coordinates).
  RECT findRect_{}, findLabelRect_{}, wwoLabelRect_{};
  RECT driveLampRect_{}, driveLabelRect_{}, arrowRect_{};
  RECT typeLampRect_{}, typeLabelRect_{};
  RECT stripRect_{};
  int titleHeight_ = 0;
  int stripRows_ = 0;
  int stripFirstRow_ = 0;  // scrolled rows

  std::vector<ResultRow> rows_;
  std::vector<std::string> outlineKeywords_;
  bool outlinesAttached_ = false;
  std::wstring dispText_;  // the text handed to the list in the last LVN_GETDISPINFO
  std::string statusText_;
  bool wholeWords_ = false;
  bool stripShown_ = false;
  SearchHistory history_;
  std::vector<DriveButton> driveButtons_;
  FilterIndicators indicators_{};
  bool tipsEmpty_ = true;
};

}  // namespace dv
