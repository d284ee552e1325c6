#pragma once
// The catalog services driven by the settings file: scheduled auto-scan,
// the catalog server's periodic save and the client's periodic reload of
// remote catalogs. Their three timers are a model driven by Tick(now): the
// window calls it from a timer of its own (for example every second).

#include <cstdint>
#include <string>

#include "building/catalog_task.h"
#include "building/drive_scanner.h"
#include "building/scan_hooks.h"
#include "building/service_settings.h"
#include "catalog/catalog_files.h"
#include "platform/event_log.h"
#include "platform/file_system.h"
#include "platform/user_dialogs.h"

namespace dv {

// A periodic timer as the window's timers behave: it fires once per
// interval and never catches up on ticks missed while the program was busy.
class PeriodicTimer {
 public:
  void Set(bool enabled, int64_t intervalMs, int64_t nowMs);
  bool Enabled() const { return enabled_; }
  int64_t Interval() const { return interval_; }
  // True once per elapsed interval; the next one is counted from now.
  bool Due(int64_t nowMs);

 private:
  bool enabled_ = false;
  int64_t interval_ = 0;
  int64_t next_ = 0;
};

class CatalogServiceHooks {
 public:
  virtual ~CatalogServiceHooks() = default;
  // Enables "Reload drive catalogs", "View Remote Catalogs Config File" and
  // "View Event Log File".
  virtual void EnableServiceCommands() {}
  // Asks the shell to "open" path, maximised (the path also as parameter);
  // true when it started.
  virtual bool OpenInEditor(const std::string& /*path*/) { return false; }
};

struct ServicesEnvironment {
  DriveTable& drives;
  CatalogFiles& files;
  DriveScanner& scanner;
  CatalogTask& task;
  EventLog& eventLog;
  UserDialogs& dialogs;
  FileSystem& fs;
  ScanHooks& hooks;
  CatalogServiceHooks& serviceHooks;
  ServiceSettings& settings;
  std::string userDataFolder;
};

class CatalogServices {
 public:
  explicit CatalogServices(ServicesEnvironment env) : env_(std::move(env)) {}

  std::string SettingsPath() const;
  // Re-reads the settings file (the drive list refresh does this) without
  // touching the timers.
  bool ReadSettings();
  // The main window's first activation: read and, when there is a file,
  // apply. Later calls do nothing.
  void OnFirstActivation(int64_t nowMs);
  void ApplyCatalogServiceSettings(int64_t nowMs);
  bool Applied() const { return applied_; }

  // Runs the services whose timers are due.
  void Tick(int64_t nowMs);

  void AutoScanTick();
  void ServerSaveTick();
  void ClientReloadTick();
  // The menu item "View Remote Catalogs Config File".
  void OpenSettingsFile();

  const PeriodicTimer& AutoScanTimer() const { return autoScan_; }
  const PeriodicTimer& ServerSaveTimer() const { return serverSave_; }
  const PeriodicTimer& ClientReloadTimer() const { return clientReload_; }

 private:
  ServicesEnvironment env_;
  bool activated_ = false;
  bool applied_ = false;
  PeriodicTimer autoScan_;
  PeriodicTimer serverSave_;
  PeriodicTimer clientReload_;
};

}  // namespace dv
