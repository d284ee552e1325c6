#pragma once
// One page of the recent lists ("Recent Folders" or "Recent Docs"): the
// "Filter by Date" box, the page's command buttons and the list over the
// Recent folder, keeping the shortcuts of the page's kind. Main thread only.

#include <windows.h>

#include <memory>
#include <string>

#include "looks/win32/scheme_follower.h"
#include "platform/win32/window_base.h"
#include "recent/date_filter.h"
#include "recent/shortcut_cache.h"
#include "recent/shortcut_reader.h"
#include "recent/win32/shell_folder_list.h"

namespace dv {

// What the page needs from the main window.
class RecentPageHooks {
 public:
  virtual ~RecentPageHooks() = default;
  virtual void ExploreFolder(const std::string& path) = 0;
  virtual void SearchFilesInFolder(const std::string& path) = 0;
  // The auto-hide rule of an open: the option, inverted by Shift.
  virtual void HideForOpen() = 0;
  virtual void ShowPath(const std::string& path) = 0;
  virtual void SetCounter(const std::string& text) = 0;
  virtual void Beep() = 0;
  virtual LocalDateTime Now() = 0;
};

class RecentPage final : public Window {
 public:
  // cache reads shortcuts for the filter and the status; reader resolves
  // targets for Search.
  RecentPage(HWND parent, RecentListKind kind, ShortcutReader& reader, ShortcutCache& cache,
             RecentPageHooks& hooks);
  ~RecentPage() override;

  RecentListKind Kind() const { return kind_; }
  // Fills the list from folder with "Show All".
  void Start(const std::string& folder);
  // From now on the list follows changes of the Recent folder.
  void FollowChanges();
  void Refresh() { list_->Refresh(); }
  // The selected shortcut's target (when readable) and the row count to the
  // status bar.
  void ShowStatus();

  ShellFolderList& List() { return *list_; }
  void PickDateChoice(DateChoice choice);
  DateChoice Choice() const { return filter_.choice; }
  // The page's buttons, as a click runs them.
  void ExploreSelected();
  void SearchSelected();
  void OpenSelected();
  // The main window's colour scheme, as its follower shows it now: the
  // page's background and label, the date box and the list's rows. Again
  // after each change; the page keeps the follower.
  void FollowScheme(const SchemeFollower& scheme);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Keep(const ShellItem& item);
  void Activated(const ShellItem& item);
  void Layout();
  std::optional<ShortcutTarget> SelectedShortcut();

  RecentListKind kind_;
  ShortcutReader& reader_;
  ShortcutCache& cache_;
  TypeIcons typeIcons_;
  RecentPageHooks& hooks_;
  DateFilter filter_;
  HWND label_ = nullptr;
  HWND choices_ = nullptr;
  HWND firstButton_ = nullptr;
  HWND secondButton_ = nullptr;
  std::unique_ptr<ShellFolderList> list_;
  const SchemeFollower* scheme_ = nullptr;
};

}  // namespace dv
