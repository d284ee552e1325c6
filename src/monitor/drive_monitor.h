#pragma once
// Start and stop of the change monitor of a drive slot: one directory
// watcher per drive, kept in a registry, plus the drive's device
// notification.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalog/drive_table.h"
#include "monitor/device_notifier.h"
#include "monitor/dir_watch.h"
#include "platform/user_dialogs.h"

namespace dv {

class WatcherFactory {
 public:
  virtual ~WatcherFactory() = default;
  virtual std::unique_ptr<DirectoryWatcher> CreateWatcher(const std::string& name, int tag) = 0;
};

class MonitorHooks {
 public:
  virtual ~MonitorHooks() = default;
  // A line for the hidden diagnostic list.
  virtual void Trace(const std::string& /*line*/) {}
};

class DriveMonitor {
 public:
  DriveMonitor(DriveTable& drives, WatcherFactory& factory, DirWatchEvents& handlers,
               DeviceNotifier& notifier, UserDialogs& dialogs, MonitorHooks& hooks)
      : drives_(drives),
        factory_(factory),
        handlers_(handlers),
        notifier_(notifier),
        dialogs_(dialogs),
        hooks_(hooks) {
    rootHandles_.fill(kInvalidRootHandle);
    registeredHandles_.fill(kInvalidRootHandle);
  }
  // Stops every watcher and gives back every device notification and root handle.
  ~DriveMonitor();
  DriveMonitor(const DriveMonitor&) = delete;
  DriveMonitor& operator=(const DriveMonitor&) = delete;

  // Never from inside an event of the drive's own watcher.
  bool StartMonitoring(int driveIndex);
  bool StopMonitoring(int driveIndex, bool destroy);

  // Opens the drive root and registers it; only when no handle is held.
  // True when registered. A handle that could not be registered is closed
  // again at once: held unregistered, it would keep the drive from being
  // removed safely and nothing would ever tell us to let go of it.
  bool RegisterDeviceNotification(int driveIndex);
  // Unregisters and closes the root handle when it is still open.
  void UnregisterDeviceNotification(int driveIndex);
  // Closes the root handle once; the slot shows it invalid at once.
  void CloseRootHandle(int driveIndex);
  // The slot a handle notification is for, or -1: by its registration when
  // given, else by the handle it was registered with (which may be closed
  // already: the notifications of a query-remove come after that).
  int FindSlotByNotification(intptr_t handle, intptr_t registration) const;

  DirectoryWatcher* FindWatcher(int driveIndex) const;
  bool IsMonitorRunning(int driveIndex) const;

  // "DVDirMon" and the index in two digits.
  static std::string WatcherName(int driveIndex);

 private:
  void DestroyWatcher(int driveIndex);
  std::string TracePrefix(int driveIndex) const;

  DriveTable& drives_;
  WatcherFactory& factory_;
  DirWatchEvents& handlers_;
  DeviceNotifier& notifier_;
  UserDialogs& dialogs_;
  MonitorHooks& hooks_;
  std::vector<std::unique_ptr<DirectoryWatcher>> watchers_;
  std::array<intptr_t, kDriveCount> rootHandles_;
  std::array<intptr_t, kDriveCount> registrations_{};
  std::array<intptr_t, kDriveCount> registeredHandles_;
};

}  // namespace dv
