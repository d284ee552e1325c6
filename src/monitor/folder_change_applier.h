#pragma once
// Applies the folder changes that the watchers report to the catalog tree,
// and lists every event in the Folder Monitor view.

#include <array>
#include <string>
#include <string_view>

#include "catalog/catalog_tree.h"
#include "catalog/drive_table.h"
#include "monitor/dir_watch.h"
#include "platform/event_log.h"

namespace dv {

// The diagnostic list of events; the view stamps each row with the time.
class FolderMonitorView {
 public:
  virtual ~FolderMonitorView() = default;
  virtual void AddFolderMonitorRow(std::string_view action, std::string_view path1,
                                   std::string_view path2) = 0;
};

class FolderChangeHooks {
 public:
  virtual ~FolderChangeHooks() = default;
  virtual void RepaintDiskTree() {}
  // A scan, refresh or catalog removal is under way (its progress window is open).
  virtual bool IsCatalogTaskRunning() { return false; }
  // Have RunPendingRescans called soon from the message loop (a one-shot
  // timer): a rescan stops and restarts the very watcher whose event asked
  // for it, which must not happen inside that event.
  virtual void ScheduleRescanCheck() {}
  // Scans the drive again (an unattended rescan: it stops the drive's
  // monitor, walks the drive, saves the catalog and starts the monitor).
  virtual void RescanDrive(int /*driveIndex*/) {}
};

class FolderChangeApplier final : public DirWatchEvents {
 public:
  FolderChangeApplier(CatalogTree& tree, FolderMonitorView& view, EventLog& eventLog,
                      FolderChangeHooks& hooks)
      : tree_(tree), view_(view), eventLog_(eventLog), hooks_(hooks) {}

  void OnNewFileCreated(DirectoryWatcher& sender, const std::string& fileName) override;
  void OnFileDeleted(DirectoryWatcher& sender, const std::string& fileName) override;
  void OnFileRenamed(DirectoryWatcher& sender, const std::string& oldFileName,
                     const std::string& newFileName) override;
  void OnFileError(DirectoryWatcher& sender, const std::string& errorMessage) override;
  void OnChangesLost(DirectoryWatcher& sender, const std::string& dirName) override;

  // Rescans the drives whose reports were lost, unless a catalog task runs
  // (then it asks to be called again).
  void RunPendingRescans();
  bool RescanPending(int driveIndex) const {
    return DriveTable::ValidIndex(driveIndex) && rescanPending_[static_cast<size_t>(driveIndex)];
  }

 private:
  CatalogTree& tree_;
  FolderMonitorView& view_;
  EventLog& eventLog_;
  FolderChangeHooks& hooks_;
  std::array<bool, kDriveCount> rescanPending_{};
};

// Whether two full paths lie in the same folder, compared with the ANSI
// lower-casing of Windows-1252.
bool SameFolderPart(std::string_view a, std::string_view b);

}  // namespace dv
