#pragma once
// Keeps the catalogs current while the program runs: the change monitor of
// every catalogued fixed and removable drive with its device notification,
// the drive events (arrival, removal, network drives going on and off
// line), the scans with their progress window and watchdog, and the
// catalog services of DV_Options.INI (auto-scan, server save, client
// reload) with their timers. Owns a hidden message-only window for its
// timers and for the device notifications of the drive roots; the main
// window forwards the volume broadcasts (WM_DEVICECHANGE), which only
// top-level windows receive. Main thread only.

// clang-format off
#include <windows.h>
// clang-format on

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "building/catalog_services.h"
#include "building/catalog_task.h"
#include "building/drive_scanner.h"
#include "building/scan_progress.h"
#include "building/service_settings.h"
#include "building/win32/message_pump.h"
#include "building/win32/progress_window.h"
#include "drives/network_sweep.h"
#include "monitor/catalog_access.h"
#include "monitor/drive_events.h"
#include "monitor/drive_monitor.h"
#include "monitor/folder_change_applier.h"
#include "monitor/held_folder_changes.h"
#include "monitor/win32/win32_device_notifier.h"
#include "monitor/win32/win32_dir_watch.h"
#include "platform/user_dialogs.h"
#include "platform/win32/message_window.h"
#include "platform/win32/win32_drive_probe.h"
#include "platform/win32/win32_folder_enumerator.h"
#include "shell/app.h"

namespace dv {

// What the main window does for the upkeep. Every hook has a harmless default.
class UpkeepHooks {
 public:
  virtual ~UpkeepHooks() = default;
  // The search: again now, again one second from now (the search box's
  // one-shot timer), or emptied with its result list.
  virtual void RerunSearch() {}
  virtual void ScheduleSearchRerun() {}
  virtual void ClearSearch() {}
  // The drive filter toolbar is to be built again.
  virtual void RebuildDriveFilter() {}
  // The Root Folder Quick Jump list filled again from the drive table.
  virtual void FillDriveList() {}
  // The Disk Tree: rebuilt from the catalog tree (after a scan or a
  // reload), repainted, its root expanded.
  virtual void ResetDiskTree() {}
  virtual void RepaintDiskTree() {}
  virtual void ExpandTreeRoot() {}
  // "Add/Refresh drive catalog..." (a refresh asked for on a drive node).
  virtual void OpenDriveCatalogDialog() {}
  // The settings file was applied: "Reload drive catalogs", "View Remote
  // Catalogs Config File" and "View Event Log File" become usable.
  virtual void EnableServiceCommands() {}
  // Opens the file in the text viewer; true when it started.
  virtual bool OpenInEditor(const std::string& /*path*/) { return false; }
  // An unattended scan shows its progress window only when the main window shows.
  virtual bool MainWindowVisible() { return false; }
  virtual void BeginBusy() {}
  virtual void EndBusy() {}
  virtual void Beep() {}
  // The hidden diagnostic list and the Folder Monitor view.
  virtual void Trace(const std::string& /*line*/) {}
  virtual void AddFolderMonitorRow(std::string_view /*action*/, std::string_view /*path1*/,
                                   std::string_view /*path2*/) {}
  // A disc's own icon leaves the drive image list.
  virtual void DeleteDriveImage(int /*imageIndex*/) {}
};

class CatalogUpkeep {
 public:
  // app must have its catalog files (an XML factory); the upkeep becomes
  // the target of the App's catalog and inventory hooks.
  CatalogUpkeep(App& app, UserDialogs& dialogs, UpkeepHooks& hooks);
  ~CatalogUpkeep();
  CatalogUpkeep(const CatalogUpkeep&) = delete;
  CatalogUpkeep& operator=(const CatalogUpkeep&) = delete;

  // After App::LoadCatalogs: a monitor for every catalogued fixed and
  // removable drive (CD catalogs are searchable unmonitored), the drive
  // filter, and the network drive status check when there are network drives.
  void Start();
  // The main window's WM_DEVICECHANGE, after its default handling. Work
  // that arrives while a scan runs waits until the scan has ended.
  void OnDeviceChange(WPARAM wParam, LPARAM lParam);
  // The main window's first activation: DV_Options.INI and its timers.
  void OnFirstActivation();
  // The exit sequence's catalog steps, in place of the catalog save of
  // App::SaveOnExit (call this first; that save then finds nothing left to
  // write): changes already reported are applied, every monitored catalog
  // is saved once, device notifications are closed and the monitors
  // stopped. A scan that runs is cancelled. Always returns.
  void StopForExit();

  // The catalog life cycle. Whatever adds, rescans, removes or reloads
  // catalogs (the drive catalog dialog, the menus, the timers) goes through
  // these, and each ends in CatalogsChanged: the placeholder when no catalog
  // is left, the Disk Tree, the drive list and the drive filter rebuilt, and
  // the search run again, so no result row points into a catalog that
  // changed or went. A drive that leaves the tree on its own (unplugged,
  // offline) re-runs the search the same way. Each does nothing while
  // another catalog task runs.
  //
  // Scans the drive again with the progress window (the user asked).
  void RescanDrive(int driveIndex);
  // Scans the drives of the list, in order, as the drive catalog dialog
  // does; an interactive or scheduled scan empties the search box first.
  void ScanDrives(const std::vector<std::string>& letters, ScanMode mode);
  // Removes the catalogs of the drive catalog dialog's ticked rows: out of
  // the tree, monitors stopped, files deleted.
  void RemoveCatalogs(const std::vector<CatalogRemoval>& entries);
  // "Reload drive catalogs": monitored catalogs are saved first, so no
  // folder change is lost.
  void ReloadCatalogs();
  // The catalogs changed by other means: the windows and the search follow.
  void CatalogsChanged();
  // "Refresh this folder and childs" of the Disk Tree; the search runs
  // again afterwards. A drive root ("X:\") opens the drive catalog dialog.
  void RefreshFolder(const std::string& path);
  // A network drive found answering / not answering by a folder action.
  void DriveOnline(int driveIndex);
  void DriveOffline(int driveIndex);
  // Re-reads DV_Options.INI (remote catalog paths, auto-scan list) without
  // touching the timers; the drive list refresh does this.
  void ReloadServiceSettings();

  bool IsTaskRunning() const { return task_.Running(); }
  bool IsMonitorRunning(int driveIndex) const;
  // Receives the device notifications of the drive roots and the timers.
  HWND Window() const { return window_.hwnd(); }

  // The parts, for the main window's menus and for tests. Services() and
  // Progress() exist only when the App has its catalog files.
  CatalogServices& Services() { return *services_; }
  const ServiceSettings& Settings() const { return settings_; }
  CatalogTask& Task() { return task_; }
  DriveMonitor& Monitor() { return *monitor_; }
  ScanProgress& Progress() { return *progress_; }
  // Runs the service timers as the 1 s tick does, at the given tick count.
  void RunServiceTimers(int64_t nowMs);

 private:
  class Wiring;
  friend class Wiring;

  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR id);
  void NetworkStatusTick();
  void RunWhenIdle(std::function<void()> action);
  // The scanner's monitor pause: the monitor goes on, its changes are held.
  bool PauseMonitor(int driveIndex);
  bool ResumeMonitor(int driveIndex);
  // After a task: a drive whose changes are still held is resumed (or let
  // go of, when its catalog or monitor has gone).
  void SettleHeldDrives();
  void DriveOfflineDuringTask(int driveIndex);
  // An unattended rescan after the system lost change reports.
  void RescanAfterLoss(int driveIndex);
  // A drive node went (posted by the tree's observer).
  void DriveLeftTree();
  void ShowPlaceholderWhenEmpty();
  // Hands the records already queued for the drive's watcher to it.
  void DeliverQueuedChanges(int driveIndex);
  void RefreshScanOptions();
  // App::driveFilter, then the main window.

  App& app_;
  UserDialogs& dialogs_;
  UpkeepHooks& hooks_;
  bool exiting_ = false;
  bool started_ = false;
  bool activated_ = false;
  std::string pendingSerial_{kNoPendingSerial};

  MessageWindow window_;
  std::unique_ptr<Wiring> wiring_;
  std::shared_ptr<Win32DriveProbe> probe_;
  Win32WatcherFactory watcherFactory_;
  Win32DeviceNotifier notifier_;
  Win32FolderEnumerator enumerator_;
  MessagePump pump_;
  CatalogTask task_;
  ServiceSettings settings_;
  ScanOptions scanOptions_;
  std::unique_ptr<FolderChangeApplier> applier_;
  std::unique_ptr<HeldFolderChanges> held_;
  std::unique_ptr<CatalogFilesAccess> access_;
  std::unique_ptr<Win32ProgressWindow> progressWindow_;
  std::unique_ptr<ScanProgress> progress_;
  std::unique_ptr<DriveScanner> scanner_;
  std::unique_ptr<CatalogServices> services_;
  std::unique_ptr<DriveMonitor> monitor_;
  std::unique_ptr<DriveEvents> events_;
  std::unique_ptr<NetworkSweep> sweep_;
};

}  // namespace dv
