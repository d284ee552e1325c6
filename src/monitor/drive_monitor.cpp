/*
 * Owns one directory watcher per drive, found by name and tag, and each drive's root handle and
 * device registration, mirrored into the drive slot. StartMonitoring registers fixed and removable
 * drives, creates or reuses the watcher, points it at the drive root with subfolders and marks the
 * slot monitored; StopMonitoring stops it, marks the slot loaded and can destroy it. rootHandles_,
 * registrations_ and registeredHandles_ are parallel arrays indexed by drive; registeredHandles_
 * keeps its handle after CloseRootHandle, so later handle notifications still find their slot.
 */
#include "monitor/drive_monitor.h"

#include <algorithm>

namespace dv {

DriveMonitor::~DriveMonitor() {
  // Watchers go first, then every registration and root handle.
  watchers_.clear();  // each stops its thread
  for (int i = 0; i < kDriveCount; ++i) UnregisterDeviceNotification(i);
}

std::string DriveMonitor::WatcherName(int driveIndex) {
  std::string name = "DVDirMon";
  // Example: index 3 gives "DVDirMon03", index 25 "DVDirMon25"; only the two lowest digits are
  // used.
  name += static_cast<char>('0' + driveIndex / 10 % 10);
  name += static_cast<char>('0' + driveIndex % 10);
  return name;
}

std::string DriveMonitor::TracePrefix(int driveIndex) const {
  return "Drive " + DriveLetter(driveIndex) + " - ";
}

DirectoryWatcher* DriveMonitor::FindWatcher(int driveIndex) const {
  const std::string name = WatcherName(driveIndex);
  for (const auto& w : watchers_) {
    // Both tag and name must match.
    if (w->Tag() == driveIndex && w->Name() == name) return w.get();
  }
  return nullptr;
}

bool DriveMonitor::IsMonitorRunning(int driveIndex) const {
  const DirectoryWatcher* w = FindWatcher(driveIndex);
  return w != nullptr && w->Active();
}

void DriveMonitor::DestroyWatcher(int driveIndex) {
  const DirectoryWatcher* w = FindWatcher(driveIndex);
  std::erase_if(watchers_, [w](const auto& p) { return p.get() == w; });
}

bool DriveMonitor::StartMonitoring(int driveIndex) {
  if (!DriveTable::ValidIndex(driveIndex)) return false;
  DriveSlot& slot = drives_[driveIndex];
  if (slot.kind == DriveKind::kFixed || slot.kind == DriveKind::kRemovable) {
    // The result is ignored: a drive without a registration is still watched.
    RegisterDeviceNotification(driveIndex);  // monitoring goes on without it
  }
  DirectoryWatcher* watcher = FindWatcher(driveIndex);
  if (watcher == nullptr) {
    // Created once per drive; later starts reuse it, and its setters restart it only when a value
    // changed.
    watchers_.push_back(factory_.CreateWatcher(WatcherName(driveIndex), driveIndex));
    watcher = watchers_.back().get();
  }
  watcher->SetEvents(&handlers_);
  std::string error;
  // The chain stops at the first failure, with error holding its reason; index 2 watches "C:\".
  const bool ok = watcher->SetDirectoryToWatch(DriveLetter(driveIndex) + ":\\", error) &&
                  watcher->SetWatchSubDirectories(true, error) && watcher->Start(error);
  if (!ok) {
    dialogs_.ShowSystemMessage(error, "Error", kSystemOk);
    // A failed watcher is removed so the next start builds a fresh one; the slot's status is left
    // as it was.
    watcher->Stop();
    DestroyWatcher(driveIndex);
    return false;
  }
  drives_.SetCatalogStatus(driveIndex, CatalogStatus::kMonitored);
  return true;
}

bool DriveMonitor::StopMonitoring(int driveIndex, bool destroy) {
  DirectoryWatcher* watcher =
      DriveTable::ValidIndex(driveIndex) ? FindWatcher(driveIndex) : nullptr;
  // False for an invalid index or a drive that never had a watcher; the status is then unchanged.
  if (watcher == nullptr) return false;
  watcher->Stop();
  if (destroy) DestroyWatcher(driveIndex);
  drives_.SetCatalogStatus(driveIndex, CatalogStatus::kLoaded);
  return true;
}

bool DriveMonitor::RegisterDeviceNotification(int driveIndex) {
  if (!DriveTable::ValidIndex(driveIndex)) return false;
  const auto i = static_cast<size_t>(driveIndex);
  // A held handle is never reopened; the result only says whether it is registered.
  if (rootHandles_[i] != kInvalidRootHandle) return registrations_[i] != 0;
  DriveSlot& slot = drives_[driveIndex];
  const std::string letter = DriveLetter(driveIndex);
  const intptr_t handle = notifier_.OpenRoot(letter[0]);
  if (handle == kInvalidRootHandle) {
    hooks_.Trace(TracePrefix(driveIndex) + "Error Getting File Handle !!");
    return false;
  }
  rootHandles_[i] = handle;
  slot.rootHandle = handle;
  hooks_.Trace(TracePrefix(driveIndex) + "Valid File Handle Registered: " + std::to_string(handle));
  hooks_.Trace(TracePrefix(driveIndex) + "RegisterDeviceNotification Started ...");
  const intptr_t registration = notifier_.Register(handle);
  if (registration == 0) {
    hooks_.Trace(TracePrefix(driveIndex) + "Error When Registering for Notifications");
    CloseRootHandle(driveIndex);
    return false;
  }
  registrations_[i] = registration;
  // Recorded only on success, so lookups by handle never match a handle that was not registered.
  registeredHandles_[i] = handle;
  slot.notifyHandle = registration;
  return true;
}

void DriveMonitor::UnregisterDeviceNotification(int driveIndex) {
  if (!DriveTable::ValidIndex(driveIndex)) return;
  const auto i = static_cast<size_t>(driveIndex);
  // When nothing is registered, only the root handle is closed.
  if (registrations_[i] != 0) {
    const intptr_t registration = std::exchange(registrations_[i], 0);
    // Cleared before Unregister runs, so even a failed call leaves the slot unregistered.
    registeredHandles_[i] = kInvalidRootHandle;
    const bool ok = notifier_.Unregister(registration);
    hooks_.Trace(TracePrefix(driveIndex) + (ok ? "UnRegisterDeviceNotification Finished OK..."
                                               : "Error When UnRegistering for Notifications"));
    DriveSlot& slot = drives_[driveIndex];
    slot.notifyHandle = 0;
    slot.removePending = false;
  }
  CloseRootHandle(driveIndex);
}

void DriveMonitor::CloseRootHandle(int driveIndex) {
  if (!DriveTable::ValidIndex(driveIndex)) return;
  const intptr_t handle =
      std::exchange(rootHandles_[static_cast<size_t>(driveIndex)], kInvalidRootHandle);
  drives_[driveIndex].rootHandle = kInvalidRootHandle;
  // The exchange makes a second call a no-op: the handle is closed at most once.
  if (handle != kInvalidRootHandle) notifier_.CloseRoot(handle);
}

int DriveMonitor::FindSlotByNotification(intptr_t handle, intptr_t registration) const {
  for (size_t i = 0; i < kDriveCount; ++i) {
    // A registration of 0 means none was given and matches no slot.
    if (registration != 0 && registrations_[i] == registration) return static_cast<int>(i);
  }
  if (handle == kInvalidRootHandle) return -1;
  for (size_t i = 0; i < kDriveCount; ++i) {
    // Only registered slots count, so a closed-but-registered handle still finds its slot after a
    // query-remove.
    if (registrations_[i] != 0 && registeredHandles_[i] == handle) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace dv
