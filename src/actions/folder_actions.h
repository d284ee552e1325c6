#pragma once
// The four things the user can do with a folder found in any list: explore
// it, search files in it, open a command prompt in it, copy its path. Each
// takes a full path ("D:\Work", "E:\", "\\server\share\Docs"), reports its
// own failures and returns true when it did its work. An empty path does
// nothing and says nothing. Main thread only.

#include <memory>
#include <string>

#include "catalog/drive_table.h"
#include "platform/file_system.h"
#include "platform/launcher.h"
#include "platform/user_dialogs.h"
#include "settings/options.h"

namespace dv {

// Something held for the length of an action: the busy cursor, the
// suppressed critical-error boxes. Its destructor gives it back.
class ActionScope {
 public:
  virtual ~ActionScope() = default;
};

// What the actions need from the main window and the other subsystems.
class ActionHooks {
 public:
  virtual ~ActionHooks() = default;

  // Whether path answers as a folder within timeoutMs (the timed path test).
  virtual bool TestPath(const std::string& path, int timeoutMs) = 0;
  // The drive online and offline procedures of the drive events.
  virtual void DriveOnline(int driveIndex) = 0;
  virtual void DriveOffline(int driveIndex) = 0;
  virtual void RefreshDriveList() = 0;

  virtual bool IsShiftHeld() = 0;
  virtual void HideMain() = 0;
  virtual void Wait(int milliseconds) = 0;
  // Restores and brings forward every file browser window titled title.
  virtual void RaiseBrowserWindows(const std::string& title) = 0;
  virtual std::unique_ptr<ActionScope> BusyCursor() { return nullptr; }
  // Keeps "There is no disk in the drive" boxes away while a local folder
  // is tested.
  virtual std::unique_ptr<ActionScope> QuietCriticalErrors() { return nullptr; }

  // Search files on a network drive that answers: its catalog is loaded and
  // monitored when it has one.
  virtual bool CatalogFileExists(int driveIndex) = 0;
  virtual bool LoadCatalog(int driveIndex) = 0;  // as LoadCatalog(index, true)
  virtual void ShowInvalidCatalogMessage(int driveIndex) = 0;
  virtual bool StartMonitoring(int driveIndex) = 0;
  virtual void RebuildDriveFilter() = 0;
};

inline constexpr int kActionPathTestMs = 2000;
inline constexpr int kExploreSettleMs = 250;

class FolderActions {
 public:
  // The options are read at each action, so changes apply at once.
  // windowsFolder tells whether FileExplorer is the platform's browser.
  FolderActions(DriveTable& drives, const Options& options, UserDialogs& dialogs,
                Launcher& launcher, FileSystem& fs, ActionHooks& hooks, std::string windowsFolder)
      : drives_(drives),
        options_(options),
        dialogs_(dialogs),
        launcher_(launcher),
        fs_(fs),
        hooks_(hooks),
        windowsFolder_(std::move(windowsFolder)) {}

  // Every action but the copy first checks the folder: a folder on a
  // network drive (and a UNC path) with the timed test, the drive root
  // first for Explore and Search files (a silent root takes the drive
  // offline), any other folder on the disk. A folder that is not there is
  // reported and never handed to a program.

  // Opens the folder with FileExplorer; hides the main window by the
  // auto-hide rule (AutoHideOnExploreOpenSearch, Shift inverts it) and
  // brings forward a platform browser window already showing the folder.
  bool ExploreFolder(const std::string& path);
  // FileSearchApp on the folder; "WS" asks the platform's own search, with
  // no check of the folder. Auto-hide rule as Explore.
  bool SearchFilesInFolder(const std::string& path);
  // CommandShell + the quoted path + " && " + its drive, started in the
  // folder. Never hides the main window.
  bool OpenCommandPrompt(const std::string& path);
  // The path as it is, also for a folder that is gone.
  bool CopyPathToClipboard(const std::string& path);

  // The folder of the last successful Explore; empty before the first.
  const std::string& LastExploredPath() const { return lastExplored_; }

 private:
  enum class Reach { kReachable, kUnreachable, kNetworkRootDown };

  Reach CheckFolder(const std::string& path, bool rootFirst);
  bool LocalFolderExists(const std::string& path);
  int NetworkSlot(const std::string& path) const;
  void ReportUnreachable(const std::string& path, Reach reach);
  void BringSearchDriveOnline(int driveIndex);
  void ApplyAutoHide();
  void Warn(const std::string& text);

  DriveTable& drives_;
  const Options& options_;
  UserDialogs& dialogs_;
  Launcher& launcher_;
  FileSystem& fs_;
  ActionHooks& hooks_;
  std::string windowsFolder_;
  std::string lastExplored_;
};

}  // namespace dv
