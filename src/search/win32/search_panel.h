#pragma once
// The Find Folder panel: the search box with its history, the whole-words
// switch, the result list, the drive strip and the bottom bar with the
// filters and the Explore and Search buttons; it lays them out, runs the
// search and shows its outcome. A child window of its own; what it needs
// from the rest of the program it asks through SearchPanelHooks.

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_tree.h"
#include "catalog/drive_table.h"
#include "looks/win32/scheme_follower.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"
#include "search/drive_filter.h"
#include "search/folder_search.h"
#include "search/search_history.h"
#include "search/search_outcome.h"
#include "search/search_settings.h"
#include "search/win32/drive_strip.h"
#include "search/win32/result_list_view.h"
#include "search/win32/search_panel_hooks.h"

namespace dv {

struct Options;

struct SearchPanelContext {
  CatalogTree& tree;
  const DriveTable& drives;
  DriveFilter& filter;
  HIMAGELIST images;  // the disk-tree image list (27 small pictures); not taken over
  SearchPanelHooks& hooks;
  FolderSearch* search = nullptr;  // a shared engine; the panel makes its own when null
};

class SearchPanel final : public Window, private ResultListOwner {
 public:
  static std::unique_ptr<SearchPanel> Create(HWND parent, const SearchPanelContext& context);
  ~SearchPanel() override;

  void Move(int x, int y, int width, int height);

  // --- Settings ---
  void SetOptions(const SearchSettings& search, const SearchHistorySettings& history);
  void SetOptions(const Options& options);
  void SetLoadedAtStartCount(int count) { loadedAtStart_ = count; }
  // The main window's colour scheme, as its follower shows it now: the
  // panel, its labels and the drive strip on the window background, the
  // search box on the list background, the result list's colours and its
  // highlight frame. Again after each change; the panel keeps the follower.
  void FollowScheme(const SchemeFollower& scheme);
  FolderSearch& Engine() { return *search_; }

  // --- Operations ---
  void RunSearch();                           // again, with the current text
  void SetSearchText(std::string_view text);  // and search, as if typed
  std::string SearchText() const override;
  void Clear();  // empties the result list (a scan or reload is about to change the tree)
  void AddToSearchHistory(std::string_view text) override;
  void RebuildDriveButtons(bool allDown);
  void FocusSearchBox();
  // The selected row's path; empty for none or a message row.
  std::string SelectedPath() const { return list_.SelectedPath(); }
  // The status text of the last run (for the page change).
  std::string ResultCounterText() const { return statusText_; }
  void ShowDriveStrip(bool shown);
  bool DriveStripShown() const { return strip_.Shown(); }

  // --- State as shown (for the lead's export and for tests) ---
  const std::vector<ResultRow>& Rows() const { return list_.Rows(); }
  const SearchHistory& History() const { return history_; }
  const std::vector<DriveButton>& DriveButtons() const { return strip_.Buttons(); }
  const FilterIndicators& Indicators() const { return indicators_; }
  bool WholeWordsOnly() const { return wholeWords_; }
  HWND SearchBox() const { return combo_; }
  HWND SearchEdit() const { return edit_; }
  HWND ResultList() const { return list_.Handle(); }
  HWND WholeWordsBox() const { return wholeWordsBox_; }
  HWND ExploreButton() const { return exploreButton_; }
  HWND SearchButton() const { return searchButton_; }
  HWND TypeButtonWindow(TypeButton button) const { return strip_.TypeButtonWindow(button); }
  HWND DriveButtonWindow(int driveIndex) const { return strip_.DriveButtonWindow(driveIndex); }
  HWND ToolTips() const { return tips_; }
  // Where the pictures sit (panel client coordinates), for hit tests.
  RECT StripArrowRect() const { return strip_.ArrowRect(); }

 private:
  explicit SearchPanel(const SearchPanelContext& context);
  static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  // From WM_DESTROY on, the controls' last notifications find nobody listening.
  bool Listening() const override { return Handle() && !destroying_; }
  void CreateControls();
  void Layout();
  void Paint();
  int S(int pixels) const;

  // Searching
  void RunSearchWith(std::string_view text);
  // With listMessage the list shows the no-drive message when nothing is selected.
  void RefreshIndicators(bool listMessage = false);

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

  bool destroying_ = false;
  HWND combo_ = nullptr;
  HWND edit_ = nullptr;
  HWND wholeWordsBox_ = nullptr;
  HWND exploreButton_ = nullptr;
  HWND searchButton_ = nullptr;
  HWND tips_ = nullptr;
  UniqueFont uiFont_;
  UniqueFont titleFont_;

  // Laid-out pictures and labels (client coordinates).
  RECT findRect_{}, findLabelRect_{}, wwoLabelRect_{};
  RECT driveLampRect_{}, driveLabelRect_{};
  RECT typeLampRect_{}, typeLabelRect_{};
  int titleHeight_ = 0;

  ResultListView list_{*this, hooks_};
  DriveStrip strip_{filter_, drives_, images_, hooks_};
  std::string statusText_;
  bool wholeWords_ = false;
  SearchHistory history_;
  FilterIndicators indicators_{};
  bool tipsEmpty_ = true;
  const SchemeFollower* scheme_ = nullptr;
};

}  // namespace dv
