#pragma once
// Drives that arrive, leave or change their reachability while the program
// runs: device notifications, the network drive status check, the drive
// online and offline procedures, and the substitute serial of removable
// media. Main thread only.

#include <cstdint>
#include <string>

#include "catalog/drive_table.h"
#include "monitor/catalog_access.h"
#include "monitor/device_change.h"
#include "monitor/drive_monitor.h"
#include "platform/user_dialogs.h"

namespace dv {

enum class NetworkSweepState { kNotStarted, kRunning, kFinished, kHandled };

inline constexpr int kPathTestTimeoutMs = 2000;
inline constexpr std::string_view kNoPendingSerial = "00000000";

// What the other subsystems do for the drive events (drive inventory, path
// test, drive list and filter, search, timers of the main window).
class DriveEventHooks : public MonitorHooks {
 public:
  // The present drive letters (bit 0 = A:), read with critical-error
  // dialogs suppressed.
  virtual uint32_t PresentDrives() { return 0; }
  // Whether the path answers within the time limit (on a thread of its own).
  virtual bool TestPath(const std::string& /*path*/, int /*timeoutMs*/) { return false; }
  virtual void RefreshSlot(int /*driveIndex*/) {}
  virtual void FillDriveList() {}
  virtual void RebuildDriveFilter() {}
  virtual void RerunSearch() {}
  // Runs the search again one second from now (one-shot timer).
  virtual void ScheduleSearchRerun() {}
  virtual std::string PendingSerial() { return std::string(kNoPendingSerial); }
  virtual void SetPendingSerial(const std::string& /*value*/) {}
  virtual void ScheduleSerialAssignment() {}  // one-shot, 1000 ms
  virtual void StopSerialAssignmentTimer() {}
  virtual NetworkSweepState SweepState() { return NetworkSweepState::kNotStarted; }
  virtual void MarkSweepHandled() {}
  virtual void StopNetworkStatusTimer() {}
  virtual void Beep() {}
  // The drive image list: images past the standard ones are disc icons.
  virtual int StandardDriveImageCount() { return 22; }
  virtual void DeleteDriveImage(int /*imageIndex*/) {}
};

class DriveEvents {
 public:
  DriveEvents(DriveTable& drives, CatalogAccess& catalogs, DriveMonitor& monitor,
              UserDialogs& dialogs, DriveEventHooks& hooks)
      : drives_(drives), catalogs_(catalogs), monitor_(monitor), dialogs_(dialogs), hooks_(hooks) {}

  // WM_DEVICECHANGE, after the default handling.
  void OnDeviceChange(const DeviceChange& change);
  // A network drive answers again / does not answer (folder actions).
  void DriveOnline(int driveIndex);
  void DriveOffline(int driveIndex);
  // The 3000 ms network drive status check.
  void NetworkSweepTick();
  // The one-shot serial timer.
  void AssignPendingSerial();

 private:
  // False when the drive's catalog did not load (the user was told).
  bool VolumeArrived(int driveIndex);
  void VolumeRemoved(int driveIndex);
  void HandleNotification(const DeviceChange& change);
  void AttachMonitoring(int driveIndex);
  void Detach(int driveIndex);
  // Before a drive leaves the tree: the changes applied since its last save
  // would be lost otherwise.
  void SaveIfMonitored(int driveIndex);
  bool CanAttach(int driveIndex);

  DriveTable& drives_;
  CatalogAccess& catalogs_;
  DriveMonitor& monitor_;
  UserDialogs& dialogs_;
  DriveEventHooks& hooks_;
};

bool IsWatchableDriveKind(DriveKind kind);

}  // namespace dv
