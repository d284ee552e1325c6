#include "building/catalog_services.h"

#include <exception>

namespace dv {
namespace {

int64_t PeriodMs(int minutes) {
  const int capped = minutes > kMaxServicePeriodMinutes ? kMaxServicePeriodMinutes : minutes;
  return int64_t{capped} * 60000;
}

}  // namespace

void PeriodicTimer::Set(bool enabled, int64_t intervalMs, int64_t nowMs) {
  enabled_ = enabled && intervalMs > 0;
  interval_ = intervalMs;
  next_ = nowMs + intervalMs;
}

bool PeriodicTimer::Due(int64_t nowMs) {
  if (!enabled_ || nowMs < next_) return false;
  next_ = nowMs + interval_;
  return true;
}

std::string CatalogServices::SettingsPath() const {
  return JoinPath(env_.userDataFolder, kServiceSettingsFileName);
}

bool CatalogServices::ReadSettings() {
  return ReadCatalogServiceSettings(env_.fs, SettingsPath(), env_.settings, env_.drives);
}

void CatalogServices::OnFirstActivation(int64_t nowMs) {
  if (activated_) return;
  activated_ = true;
  if (ReadSettings()) ApplyCatalogServiceSettings(nowMs);
}

void CatalogServices::ApplyCatalogServiceSettings(int64_t nowMs) {
  applied_ = true;
  env_.serviceHooks.EnableServiceCommands();
  const ServiceSettings& s = env_.settings;
  autoScan_.Set(s.autoScanInterval > 0, PeriodMs(s.autoScanInterval), nowMs);
  clientReload_.Set(s.remoteCatalogUpdateInterval > 0, PeriodMs(s.remoteCatalogUpdateInterval),
                    nowMs);
  serverSave_.Set(s.serverCatalogUpdateInterval > 0, PeriodMs(s.serverCatalogUpdateInterval),
                  nowMs);
}

void CatalogServices::Tick(int64_t nowMs) {
  // Each timer is rescheduled before its service runs, so a tick that
  // arrives while a scan serves messages does not run it again.
  if (autoScan_.Due(nowMs)) AutoScanTick();
  if (clientReload_.Due(nowMs)) ClientReloadTick();
  if (serverSave_.Due(nowMs)) ServerSaveTick();
}

void CatalogServices::AutoScanTick() {
  const std::string& list = env_.settings.autoScanDriveList;
  if (list.empty()) return;
  if (env_.task.Running()) {
    const std::string first(1, list[0]);
    env_.eventLog.LogEvent("WARNING",
                           "[AutoScan]: Another Task still running. Cant' execute sheduled "
                           "AutoScan for Drive " +
                               first + ": ",
                           false);
    env_.eventLog.LogEvent(
        "WARNING", "[AutoScan]: Task finished for drive  " + first + ":  with Errors.", false);
    env_.eventLog.RaiseNewWarnings();
    return;
  }
  env_.scanner.scanList.clear();
  for (char letter : list) env_.scanner.scanList.emplace_back(1, letter);
  BusyScope busy(env_.hooks);
  env_.scanner.ScanDrives(ScanMode::kScheduled);
}

void CatalogServices::ServerSaveTick() {
  if (env_.task.Running()) return;
  BusyScope busy(env_.hooks);
  env_.files.SaveAllCatalogs(true);
}

void CatalogServices::ClientReloadTick() {
  if (env_.task.Running()) return;
  BusyScope busy(env_.hooks);
  bool loaded = false;
  for (int i = 0; i < kDriveCount; ++i) {
    try {
      DriveSlot& slot = env_.drives[i];
      // Only remote catalogs are fetched again. A local catalog in memory is
      // newer than its file (its monitor applied changes since it was
      // written), and reloading it would throw those changes away.
      if (slot.reachability != Reachability::kReachable || !env_.files.HasRemoteCatalog(i))
        continue;
      const CatalogStatus previous = slot.Status();
      env_.drives.SetCatalogStatus(i, CatalogStatus::kNotInTree);
      if (!env_.files.LoadCatalog(i, true)) {
        // The tree still holds the drive's folders: so does its state, or
        // a later offline event would pass the drive by.
        env_.drives.SetCatalogStatus(i, previous);
        env_.eventLog.LogEvent(
            "WARNING", "[Remote Catalog]: Catalog file for drive " + slot.letter + ": is invalid.",
            true);
        env_.eventLog.RaiseNewWarnings();
        break;
      }
      const bool monitored = slot.kind != DriveKind::kCdrom && env_.hooks.IsMonitorRunning(i);
      env_.drives.SetCatalogStatus(i,
                                   monitored ? CatalogStatus::kMonitored : CatalogStatus::kLoaded);
      loaded = true;
    } catch (const std::exception& e) {
      env_.dialogs.ShowSystemMessage(e.what(), "Error 5", kSystemOk);
      break;
    }
  }
  // Results may point into the catalogs just replaced.
  if (loaded) env_.hooks.RerunSearch();
}

void CatalogServices::OpenSettingsFile() {
  const std::string path = SettingsPath();
  if (!env_.fs.FileExists(path)) {
    env_.dialogs.ShowSystemMessage(
        "Remote Catalogs Config File  [" + path + "] does not exist on this system.",
        "Remote Catalogs Config File Not Found", kSystemIconInformation);
    return;
  }
  if (!env_.serviceHooks.OpenInEditor(path)) {
    env_.dialogs.ShowSystemMessage("Could Not start Notepad with [" + path + "]", "File Open Error",
                                   kSystemOk);
  }
}

}  // namespace dv
