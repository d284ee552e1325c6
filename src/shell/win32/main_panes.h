#pragma once
// The Disk Tree page and what it drives: the Disk Tree, the Find Folder
// panel, the folder actions and the catalog upkeep, wired to each other and
// to the main window's frame. Main thread only.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "actions/folder_actions.h"
#include "actions/win32/win32_action_hooks.h"
#include "catalog/win32/disk_tree_view.h"
#include "drives/win32/drive_image_list.h"
#include "export/report_writer.h"
#include "favorites/win32/favorites_page.h"
#include "looks/win32/scheme_follower.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/message_window.h"
#include "search/win32/search_panel.h"
#include "shell/app.h"
#include "shell/win32/catalog_dialogs.h"
#include "shell/win32/catalog_upkeep.h"
#include "shell/win32/diagnostic_pages.h"
#include "shell/win32/main_frame.h"
#include "shell/win32/recent_panes.h"

namespace dv {

struct MainWindowControl {
  HWND window;
  std::function<void()> hideMain;
  std::function<bool()> isVisible;
};

class MainPanes final : private SearchPanelHooks, private Win32ActionHooks, private UpkeepHooks {
 public:
  // scheme: the main window's follower; the pages show what it shows.
  MainPanes(MainWindowControl main, App& app, MainFrame& frame, const SchemeFollower& scheme,
            UserDialogs& dialogs, Launcher& launcher, std::shared_ptr<DriveProbe> probe,
            const Win32DriveImages& driveImages);
  ~MainPanes() override;
  MainPanes(const MainPanes&) = delete;
  MainPanes& operator=(const MainPanes&) = delete;

  // After the catalogs loaded at start-up: monitors, filter, lists, tree.
  void Start(int loadedAtStart);
  void OnDeviceChange(WPARAM wParam, LPARAM lParam);
  void OnFirstActivation();
  // The exit sequence's catalog steps.
  void StopForExit();
  // The window came forward: the page repaints and the search box has the focus.
  void Shown();
  // At the first Disk Tree entry: opens the welcome window when it is due;
  // true while it is open, which holds the recent documents check back.
  std::function<bool()> welcomeAtFirstEntry;
  // The welcome window closed: the held check runs once the window is up.
  void WelcomeClosed();
  void QuickJump(const std::string& root);
  void ApplyOptions();
  // The main window took a colour scheme: what its pages draw themselves
  // (the Disk Tree, the Find Folder panel, the favorites, the recent
  // lists) follows it.
  void FollowScheme();
  // "Reload drive catalogs", "View Remote Catalogs Config File", "View Event Log File".
  void ServiceCommand(unsigned command);
  bool IsTaskRunning() const;
  // The drive catalog dialog ("Add/Refresh drive catalog...", "Remove drive
  // catalog ...") and the catalog maintenance window ("Show Drive Info").
  void OpenCatalogDialog(CatalogDialogMode mode);
  void OpenCatalogMaintenance();
  CatalogDialogs& Catalogs() { return *catalogDialogs_; }

  // The "  Favorites  " page comes forward (its tree focused, its count shown).
  void ShowFavoritesPage();
  // Selects the first favorite whose text is path (case and blanks aside).
  void SelectFavorite(const std::string& path);
  FavoritesPage* Favorites() { return favorites_.get(); }

  SearchPanel& Search() { return *search_; }
  // The catalog life cycle: scans, removals and reloads of catalogs go
  // through it, so the windows and the search follow.
  CatalogUpkeep& Upkeep() { return *upkeep_; }
  // Every list a report shows, the recent lists refreshed first.
  ExportData GatherExport();
  // "Open destination folder after exporting.": Explore on the folder.
  void ExploreExportFolder(const std::string& folder);
  DiskTreeView& Tree() { return *tree_; }

 private:
  class TreeHooks;
  class FavoriteHooks;
  void OnPageChanged(int index);

  // SearchPanelHooks
  void SearchFiles(const std::string& path) override;
  void AddToFavorites(const std::string& path) override;
  void OpenCommandPrompt(const std::string& path) override;
  void CopyPath(const std::string& path) override;
  void SetSearchStatus(const std::string& text, bool clearOthers) override;
  void LocatePath(const std::string& path) override;
  void CollapseToDrives() override;
  void ShowInternalError(const std::string& message) override;
  void ShowPath(const std::string& path) override;
  void OpenSelectedDiskTreeFolder() override;
  std::optional<DiskTreeChoice> SelectedDiskTreeFolder() override;
  void ExploreFolder(const std::string& path) override;

  // ActionHooks
  bool TestPath(const std::string& path, int timeoutMs) override;
  void DriveOnline(int driveIndex) override;
  void DriveOffline(int driveIndex) override;
  void RefreshDriveList() override;
  void HideMain() override;
  bool CatalogFileExists(int driveIndex) override;
  bool LoadCatalog(int driveIndex) override;
  void ShowInvalidCatalogMessage(int driveIndex) override;
  bool StartMonitoring(int driveIndex) override;
  void RebuildDriveFilter() override;

  // UpkeepHooks
  void RerunSearch() override;
  void ScheduleSearchRerun() override;
  void ClearSearch() override;
  void FillDriveList() override;
  void ResetDiskTree() override;
  void RepaintDiskTree() override;
  void ExpandTreeRoot() override;
  bool MainWindowVisible() override;
  void EnableServiceCommands() override;
  bool OpenInEditor(const std::string& path) override;
  void BeginBusy() override;
  void EndBusy() override;
  void Beep() override;
  void Trace(const std::string& line) override;
  void AddFolderMonitorRow(std::string_view action, std::string_view path1,
                           std::string_view path2) override;
  void OpenDriveCatalogDialog() override;

  MainWindowControl main_;
  App& app_;
  MainFrame& frame_;
  const SchemeFollower& scheme_;
  UserDialogs& dialogs_;
  Launcher& launcher_;
  std::shared_ptr<DriveProbe> probe_;
  const Win32DriveImages& driveImages_;
  UniqueImageList images_;
  MessageWindow timers_;
  std::unique_ptr<TreeHooks> treeHooks_;
  std::unique_ptr<CatalogUpkeep> upkeep_;
  std::unique_ptr<CatalogDialogs> catalogDialogs_;
  std::unique_ptr<DiskTreeView> tree_;
  std::unique_ptr<SearchPanel> search_;
  std::unique_ptr<FolderActions> actions_;
  std::unique_ptr<RecentPanes> recent_;
  std::unique_ptr<FavoriteHooks> favoriteHooks_;
  std::unique_ptr<FavoritesPage> favorites_;
  int favoritesPage_ = -1;
  // Diagnostic mode only.
  std::unique_ptr<FolderMonitorPage> folderMonitor_;
  std::unique_ptr<SysInfoPage> sysInfo_;
  void ShowWarningLight();
  // The Disk Tree page has the focus: the first time, the welcome window
  // opens when due, and the recent documents check runs once nothing else is
  // up.
  void DiskTreeEntered();
  void RunRecentDocumentsCheck();
  bool recentCheckPending_ = false;

  bool serviceCommandsEnabled_ = false;
  int busy_ = 0;
  HCURSOR savedCursor_ = nullptr;
};

}  // namespace dv
