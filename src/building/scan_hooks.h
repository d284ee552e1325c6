#pragma once
// What the scanner needs from the rest of the program. Every hook has a
// harmless default, so tests override only what they watch.

#include <string>

#include "catalog/catalog_files.h"

namespace dv {

// The time limit of the network path test.
inline constexpr int kNetworkPathTestMs = 2000;

class ScanHooks : public CatalogHooks {
 public:
  // Lets pending window messages be handled; called once per folder, so it
  // must be cheap when nothing is pending.
  virtual void PumpMessages() {}
  // The drive's change monitor. Stopping keeps the watcher (the catalog
  // status becomes loaded); starting makes it monitored. Stopping a
  // monitor that does not run succeeds.
  virtual bool StopMonitor(int /*driveIndex*/) { return true; }
  virtual bool StartMonitor(int /*driveIndex*/) { return true; }
  virtual void RebuildDriveFilter() {}
  // Refresh of the drive list (which also re-reads the catalog service
  // settings).
  virtual void RefreshDriveList() {}
  // Empties the search box and the result list.
  virtual void ClearSearch() {}
  virtual void ExpandTreeRoot() {}
  // The drive catalog dialog in add mode ("Add/Refresh drive catalog...").
  virtual void OpenDriveCatalogDialog() {}
  // The network path test: whether path answers within timeoutMs, tested
  // on a thread of its own so a dead server never blocks the caller longer.
  virtual bool PathReachable(const std::string& /*path*/, int /*timeoutMs*/) { return false; }
  // The drive-offline handling of a drive that stopped answering: its
  // monitor is stopped keeping the watcher and its node leaves the tree.
  virtual void DriveOffline(int /*driveIndex*/) {}
};

}  // namespace dv
