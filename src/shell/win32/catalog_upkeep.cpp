#include "shell/win32/catalog_upkeep.h"

#include "drives/path_test.h"

namespace dv {
namespace {

constexpr UINT_PTR kTimerNetworkStatus = 1;  // network drives reachable again?
constexpr UINT_PTR kTimerServices = 2;       // the catalog services' tick
constexpr UINT_PTR kTimerSerial = 3;         // a changed medium's serial number
constexpr UINT_PTR kTimerRescanCheck = 4;    // a rescan after lost reports

constexpr UINT kNetworkStatusMs = 3000;
constexpr UINT kServicesMs = 1000;
constexpr UINT kSerialMs = 1000;
constexpr UINT kRescanCheckMs = 500;

// Posted to our own window when a drive node left the catalog tree.
constexpr UINT kMsgDriveLeftTree = WM_APP + 1;

// How long the exit hands queued reports to their watchers: a burst that
// goes on must not keep the program from ending.
constexpr ULONGLONG kDeliverLimitMs = 500;

bool IsMonitorType(const DriveSlot& slot) {
  return slot.kind == DriveKind::kFixed || slot.kind == DriveKind::kRemovable;
}

}  // namespace

// Every hook the parts ask for, answered by the upkeep and the main window.
class CatalogUpkeep::Wiring final : public ScanHooks,
                                    public CatalogTreeObserver,
                                    public DriveEventHooks,
                                    public FolderChangeHooks,
                                    public FolderMonitorView,
                                    public CatalogServiceHooks,
                                    public InventoryHooks {
 public:
  explicit Wiring(CatalogUpkeep& upkeep) : u_(upkeep), hooks_(upkeep.hooks_) {}

  // Shared by several parts.
  void BeginBusy() override { hooks_.BeginBusy(); }
  void EndBusy() override { hooks_.EndBusy(); }
  void RerunSearch() override { hooks_.RerunSearch(); }
  void RebuildDriveFilter() override { hooks_.RebuildDriveFilter(); }

  // CatalogHooks
  bool IsMonitorRunning(int i) override { return u_.IsMonitorRunning(i); }

  // ScanHooks
  void PumpMessages() override { u_.pump_.PumpPending(); }
  bool StopMonitor(int i) override { return u_.PauseMonitor(i); }
  bool StartMonitor(int i) override { return u_.ResumeMonitor(i); }
  void RefreshDriveList() override {
    u_.ReloadServiceSettings();
    hooks_.FillDriveList();
  }
  void ClearSearch() override { hooks_.ClearSearch(); }
  void ExpandTreeRoot() override { hooks_.ExpandTreeRoot(); }
  void OpenDriveCatalogDialog() override { hooks_.OpenDriveCatalogDialog(); }
  bool PathReachable(const std::string& path, int timeoutMs) override {
    return dv::TestPath(u_.probe_, path, std::chrono::milliseconds(timeoutMs));
  }
  void DriveOffline(int i) override { u_.DriveOfflineDuringTask(i); }

  // DriveEventHooks
  uint32_t PresentDrives() override {
    DWORD old = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &old);
    const DWORD mask = GetLogicalDrives();
    SetThreadErrorMode(old, nullptr);
    return mask;
  }
  bool TestPath(const std::string& path, int timeoutMs) override {
    return PathReachable(path, timeoutMs);
  }
  void RefreshSlot(int i) override {
    if (!u_.app_.inventory) return;
    u_.app_.inventory->RefreshSlot(i);
    const std::string& pending = u_.app_.inventory->PendingSerial();
    if (pending != kNoPendingSerial) u_.pendingSerial_ = pending;
    // The refresh forgot the slot's remote catalog path: the settings give it again.
    u_.ReloadServiceSettings();
  }
  void FillDriveList() override { hooks_.FillDriveList(); }
  void ScheduleSearchRerun() override { hooks_.ScheduleSearchRerun(); }
  std::string PendingSerial() override { return u_.pendingSerial_; }
  void SetPendingSerial(const std::string& value) override { u_.pendingSerial_ = value; }
  void ScheduleSerialAssignment() override {
    SetTimer(u_.Window(), kTimerSerial, kSerialMs, nullptr);
  }
  void StopSerialAssignmentTimer() override { KillTimer(u_.Window(), kTimerSerial); }
  NetworkSweepState SweepState() override {
    if (!u_.sweep_) return NetworkSweepState::kNotStarted;
    switch (u_.sweep_->State()) {
      case kSweepRunning:
        return NetworkSweepState::kRunning;
      case kSweepFinished:
        return NetworkSweepState::kFinished;
      case kSweepHandled:
        return NetworkSweepState::kHandled;
      default:
        return NetworkSweepState::kNotStarted;
    }
  }
  void MarkSweepHandled() override {
    if (u_.sweep_) u_.sweep_->MarkHandled();
  }
  void StopNetworkStatusTimer() override { KillTimer(u_.Window(), kTimerNetworkStatus); }
  void Beep() override { hooks_.Beep(); }
  int StandardDriveImageCount() override {
    return u_.app_.services.images ? u_.app_.services.images->StandardCount()
                                   : kStandardDriveImageCount;
  }
  void DeleteDriveImage(int imageIndex) override { hooks_.DeleteDriveImage(imageIndex); }
  void Trace(const std::string& line) override { hooks_.Trace(line); }

  // FolderChangeHooks
  void RepaintDiskTree() override { hooks_.RepaintDiskTree(); }
  bool IsCatalogTaskRunning() override { return u_.task_.Running(); }
  void ScheduleRescanCheck() override {
    if (!u_.exiting_) SetTimer(u_.Window(), kTimerRescanCheck, kRescanCheckMs, nullptr);
  }
  void RescanDrive(int i) override { u_.RescanAfterLoss(i); }

  // FolderMonitorView
  void AddFolderMonitorRow(std::string_view action, std::string_view path1,
                           std::string_view path2) override {
    hooks_.AddFolderMonitorRow(action, path1, path2);
  }

  // CatalogServiceHooks
  void EnableServiceCommands() override { hooks_.EnableServiceCommands(); }
  bool OpenInEditor(const std::string& path) override { return hooks_.OpenInEditor(path); }

  // InventoryHooks
  void ReloadCatalogServiceSettings() override { u_.ReloadServiceSettings(); }

  // CatalogTreeObserver: no result row may point into a drive that left
  // the tree. The tree is in the middle of a change here; the search and
  // the placeholder follow once it is done.
  void DriveRemoved(int /*driveIndex*/) override {
    if (!u_.exiting_) PostMessageW(u_.Window(), kMsgDriveLeftTree, 0, 0);
  }

 private:
  CatalogUpkeep& u_;
  UpkeepHooks& hooks_;
};

CatalogUpkeep::CatalogUpkeep(App& app, UserDialogs& dialogs, UpkeepHooks& hooks)
    : app_(app),
      dialogs_(dialogs),
      hooks_(hooks),
      window_([this](HWND h, UINT m, WPARAM w, LPARAM l) { return OnMessage(h, m, w, l); }),
      wiring_(std::make_unique<Wiring>(*this)),
      probe_(std::make_shared<Win32DriveProbe>()),
      notifier_(window_.hwnd()) {
  App& a = app_;
  EventLog& log = *a.eventLog;
  applier_ = std::make_unique<FolderChangeApplier>(a.tree, *wiring_, log, *wiring_);
  held_ = std::make_unique<HeldFolderChanges>(*applier_);
  monitor_ = std::make_unique<DriveMonitor>(a.drives, watcherFactory_, *held_, notifier_, dialogs_,
                                            *wiring_);
  if (a.catalogs) {
    access_ = std::make_unique<CatalogFilesAccess>(*a.catalogs, a.tree, a.drives, a.folders.common);
    events_ = std::make_unique<DriveEvents>(a.drives, *access_, *monitor_, dialogs_, *wiring_);
    progressWindow_ =
        std::make_unique<Win32ProgressWindow>(GetModuleHandleW(nullptr), &app_.scheme);
    progress_ = std::make_unique<ScanProgress>(
        ProgressEnvironment{*progressWindow_, log, [this] { return hooks_.MainWindowVisible(); },
                            [this] { return settings_.autoScanTimeOut; }});
    progressWindow_->Attach(progress_.get());
    RefreshScanOptions();
    scanner_ = std::make_unique<DriveScanner>(
        ScannerEnvironment{a.drives, a.tree, *a.catalogs, a.services.fs, enumerator_, dialogs_, log,
                           *wiring_, *progress_, task_, scanOptions_, a.folders.common});
    services_ = std::make_unique<CatalogServices>(
        ServicesEnvironment{a.drives, *a.catalogs, *scanner_, task_, log, dialogs_, a.services.fs,
                            *wiring_, *wiring_, settings_, a.folders.user});
  }
  a.catalogHooks.SetTarget(wiring_.get());
  a.inventoryHooks.SetTarget(wiring_.get());
  a.tree.AddObserver(wiring_.get());
}

CatalogUpkeep::~CatalogUpkeep() {
  app_.tree.RemoveObserver(wiring_.get());
  app_.catalogHooks.SetTarget(nullptr);
  app_.inventoryHooks.SetTarget(nullptr);
  if (HWND w = Window()) {
    for (UINT_PTR id : {kTimerNetworkStatus, kTimerServices, kTimerSerial, kTimerRescanCheck}) {
      KillTimer(w, id);
    }
  }
  // The sweep thread writes into the drive table; it goes first. The
  // monitors stop their threads before the window they post to goes.
  sweep_.reset();
  events_.reset();
  monitor_.reset();
}

bool CatalogUpkeep::IsMonitorRunning(int driveIndex) const {
  return monitor_->IsMonitorRunning(driveIndex);
}

void CatalogUpkeep::RefreshScanOptions() {
  scanOptions_.ignoreHiddenFolders = app_.options.IgnoreHiddenFolders;
  scanOptions_.ignoreSystemFolders = app_.options.IgnoreSystemFolders;
}

void CatalogUpkeep::Start() {
  if (started_ || exiting_ || !events_) return;
  started_ = true;
  for (int i = 0; i < kDriveCount; ++i) {
    DriveSlot& slot = app_.drives[i];
    if (slot.letter.empty() || slot.reachability != Reachability::kReachable) continue;
    if (slot.kind == DriveKind::kCdrom) {
      // A disc cannot change: its catalog is searchable without a monitor.
      if (app_.tree.FindDriveNode(i) == kNoNode) continue;
      app_.drives.SetCatalogStatus(i, CatalogStatus::kLoaded);
    } else if (IsMonitorType(slot) && slot.Status() == CatalogStatus::kLoaded &&
               app_.tree.FindDriveNode(i) != kNoNode) {
      if (!monitor_->StartMonitoring(i)) {
        dialogs_.ShowPlainMessage("Could not Start monitoring drive  " + DriveLetter(i));
      }
    }
  }
  hooks_.FillDriveList();
  hooks_.RebuildDriveFilter();
  sweep_ = std::make_unique<NetworkSweep>(app_.drives, probe_);
  if (sweep_->Start()) SetTimer(Window(), kTimerNetworkStatus, kNetworkStatusMs, nullptr);
}

void CatalogUpkeep::OnFirstActivation() {
  if (!services_ || exiting_ || activated_) return;
  activated_ = true;
  services_->OnFirstActivation(static_cast<int64_t>(GetTickCount64()));
  SetTimer(Window(), kTimerServices, kServicesMs, nullptr);
}

void CatalogUpkeep::ReloadServiceSettings() {
  if (services_) services_->ReadSettings();
}

void CatalogUpkeep::RunServiceTimers(int64_t nowMs) {
  if (!services_ || exiting_) return;
  services_->Tick(nowMs);
}

void CatalogUpkeep::RunWhenIdle(std::function<void()> action) {
  task_.RunWhenIdle([this, action = std::move(action)] {
    if (!exiting_) action();
  });
}

void CatalogUpkeep::OnDeviceChange(WPARAM wParam, LPARAM lParam) {
  if (!events_ || exiting_) return;
  // The header is only valid during the message: decoded now, applied when
  // no scan holds catalog nodes.
  const DeviceChange change = DecodeDeviceChangeMessage(wParam, lParam);
  if (!IsFollowedDeviceEvent(change.event)) return;
  // A drive asked to be let go of: saving its catalog, stopping its monitor
  // and closing its root handle frees no catalog node, so it need not wait
  // for a scan of another drive (the removal would be refused meanwhile).
  if (change.deviceType == kDbtDevtypHandle && change.event == kDbtDeviceQueryRemove) {
    const int slot = monitor_->FindSlotByNotification(change.handle, change.registration);
    if (slot >= 0 && !held_->Holding(slot)) {
      events_->OnDeviceChange(change);
      return;
    }
  }
  RunWhenIdle([this, change] { events_->OnDeviceChange(change); });
}

void CatalogUpkeep::DriveOnline(int driveIndex) {
  if (!events_) return;
  RunWhenIdle([this, driveIndex] { events_->DriveOnline(driveIndex); });
}

void CatalogUpkeep::DriveOffline(int driveIndex) {
  if (!events_) return;
  RunWhenIdle([this, driveIndex] { events_->DriveOffline(driveIndex); });
}

void CatalogUpkeep::NetworkStatusTick() {
  // A scan that serves messages holds catalog nodes; the next tick comes.
  if (task_.Running() || !events_) return;
  events_->NetworkSweepTick();
}

bool CatalogUpkeep::PauseMonitor(int driveIndex) {
  if (!DriveTable::ValidIndex(driveIndex)) return false;
  DriveSlot& slot = app_.drives[driveIndex];
  if (monitor_->IsMonitorRunning(driveIndex)) {
    // The monitor goes on through the walk; what it reports meanwhile is
    // applied to the new catalog, so nothing made during the walk is lost.
    held_->Hold(driveIndex);
    app_.drives.SetCatalogStatus(driveIndex, CatalogStatus::kLoaded);
    // Should the task end without resuming the drive, its changes must not
    // stay held for ever.
    task_.RunWhenIdle([this] { SettleHeldDrives(); });
    return true;
  }
  if (monitor_->FindWatcher(driveIndex) != nullptr)
    return monitor_->StopMonitoring(driveIndex, false);
  if (slot.Status() == CatalogStatus::kMonitored)
    app_.drives.SetCatalogStatus(driveIndex, CatalogStatus::kLoaded);
  return true;
}

bool CatalogUpkeep::ResumeMonitor(int driveIndex) {
  if (!DriveTable::ValidIndex(driveIndex)) return false;
  // The exit has stopped every monitor; a scan unwinding after it starts none.
  if (exiting_) return true;
  if (held_->Holding(driveIndex)) {
    DirectoryWatcher* watcher = monitor_->FindWatcher(driveIndex);
    if (watcher != nullptr && watcher->Active()) {
      held_->Release(driveIndex, *watcher, app_.tree);
      app_.drives.SetCatalogStatus(driveIndex, CatalogStatus::kMonitored);
      return true;
    }
    held_->Discard(driveIndex);
  }
  return monitor_->StartMonitoring(driveIndex);
}

void CatalogUpkeep::SettleHeldDrives() {
  for (int i = 0; i < kDriveCount; ++i) {
    if (!held_->Holding(i) || exiting_) continue;
    DirectoryWatcher* watcher = monitor_->FindWatcher(i);
    const bool inTree = app_.tree.FindDriveNode(i) != kNoNode;
    if (watcher != nullptr && watcher->Active() && inTree) {
      ResumeMonitor(i);
      continue;
    }
    held_->Discard(i);
    // The state the task left (a removed catalog is "none") stands: the
    // stop must not make a drive that is not in the tree look loaded.
    const CatalogStatus status = app_.drives[i].Status();
    if (watcher != nullptr) monitor_->StopMonitoring(i, false);
    if (!inTree) {
      app_.drives.SetCatalogStatus(i,
                                   status < CatalogStatus::kLoaded ? status : CatalogStatus::kNone);
      // Nothing to save for it any more: its root may go.
      monitor_->UnregisterDeviceNotification(i);
    }
  }
}

void CatalogUpkeep::DriveOfflineDuringTask(int driveIndex) {
  if (!DriveTable::ValidIndex(driveIndex)) return;
  if (held_->Holding(driveIndex)) {
    held_->Discard(driveIndex);
    monitor_->StopMonitoring(driveIndex, false);
  }
  events_->DriveOffline(driveIndex);
}

void CatalogUpkeep::RescanDrive(int driveIndex) {
  if (!DriveTable::ValidIndex(driveIndex)) return;
  ScanDrives({DriveLetter(driveIndex)}, ScanMode::kInteractive);
}

void CatalogUpkeep::ScanDrives(const std::vector<std::string>& letters, ScanMode mode) {
  if (!scanner_ || exiting_ || task_.Running() || letters.empty()) return;
  RefreshScanOptions();
  scanner_->scanList = letters;
  {
    BusyScope busy(*wiring_);
    scanner_->ScanDrives(mode);
  }
  // An exit that came while the scan served messages has let go of the windows.
  CatalogsChanged();
}

void CatalogUpkeep::RemoveCatalogs(const std::vector<CatalogRemoval>& entries) {
  if (!scanner_ || exiting_ || task_.Running() || entries.empty()) return;
  {
    BusyScope busy(*wiring_);
    scanner_->RemoveDriveCatalogs(entries);
  }
  CatalogsChanged();
}

void CatalogUpkeep::ReloadCatalogs() {
  if (!app_.catalogs || exiting_ || task_.Running()) return;
  {
    BusyScope busy(*wiring_);
    app_.catalogs->ReloadAllCatalogs();
  }
  // Also when nothing was reloaded: the counter then tells what the list
  // holds, not what it held.
  CatalogsChanged();
}

void CatalogUpkeep::CatalogsChanged() {
  if (exiting_) return;
  ShowPlaceholderWhenEmpty();
  hooks_.ResetDiskTree();
  wiring_->RefreshDriveList();  // the settings file again, then the list
  hooks_.RebuildDriveFilter();
  hooks_.RerunSearch();
}

void CatalogUpkeep::ShowPlaceholderWhenEmpty() {
  const CatalogTree& tree = app_.tree;
  if (tree.Root() != kNoNode && !tree.HasChildren(tree.Root())) {
    app_.tree.ShowNoCatalogNode(kNoCatalogText);
  }
}

void CatalogUpkeep::DriveLeftTree() {
  if (exiting_) return;
  // A task that runs holds nodes; the windows follow once it has ended.
  if (task_.Running()) {
    RunWhenIdle([this] { DriveLeftTree(); });
    return;
  }
  ShowPlaceholderWhenEmpty();
  hooks_.RerunSearch();
}

void CatalogUpkeep::RescanAfterLoss(int driveIndex) {
  if (!scanner_ || exiting_ || task_.Running()) return;
  const DriveSlot& slot = app_.drives[driveIndex];
  // Only a drive whose catalog is still here and followed is read again.
  if (slot.letter.empty() || app_.tree.FindDriveNode(driveIndex) == kNoNode) return;
  ScanDrives({DriveLetter(driveIndex)}, ScanMode::kAfterLostChanges);
}

void CatalogUpkeep::RefreshFolder(const std::string& path) {
  if (!scanner_ || exiting_ || task_.Running()) return;
  NodeId node = app_.tree.FindNodeByPath(path);
  if (node == kNoNode && path.size() == 3 && path[1] == ':' && path[2] == '\\') {
    node = app_.tree.FindDriveNode(DriveIndex(std::string(1, path[0])));
  }
  if (node == kNoNode) return;
  RefreshScanOptions();
  {
    BusyScope busy(*wiring_);
    scanner_->RefreshFolder(node);
  }
  if (exiting_) return;
  hooks_.RepaintDiskTree();
  hooks_.RerunSearch();
}

void CatalogUpkeep::DeliverQueuedChanges(int driveIndex) {
  auto* watcher = dynamic_cast<Win32DirectoryWatcher*>(monitor_->FindWatcher(driveIndex));
  if (watcher == nullptr || !watcher->Active() || watcher->Window() == nullptr) return;
  const ULONGLONG end = GetTickCount64() + kDeliverLimitMs;
  MSG msg;
  while (GetTickCount64() < end &&
         PeekMessageW(&msg, watcher->Window(), kFeedbackMessage, kFeedbackMessage, PM_REMOVE)) {
    DispatchMessageW(&msg);
  }
}

void CatalogUpkeep::StopForExit() {
  if (exiting_) return;
  exiting_ = true;
  if (HWND w = Window()) {
    for (UINT_PTR id : {kTimerNetworkStatus, kTimerServices, kTimerSerial, kTimerRescanCheck}) {
      KillTimer(w, id);
    }
  }
  // A scan below us on the stack ends at its next folder and changes
  // nothing more (its monitor restart is refused above).
  if (progress_ && progress_->IsOpen()) progress_->CancelScan(kCancelByUser);
  for (int i = 0; i < kDriveCount; ++i) {
    const bool held = held_->Holding(i);
    const bool monitored = app_.drives[i].Status() == CatalogStatus::kMonitored;
    if (monitor_->FindWatcher(i) != nullptr) {
      DeliverQueuedChanges(i);
      if (DirectoryWatcher* watcher = monitor_->FindWatcher(i); watcher && held) {
        held_->Release(i, *watcher, app_.tree);
      }
    }
    held_->Discard(i);
    if ((monitored || held) && access_) access_->SaveDriveCatalog(i);
  }
  for (int i = 0; i < kDriveCount; ++i) {
    monitor_->UnregisterDeviceNotification(i);  // closes the root handle too
    DirectoryWatcher* watcher = monitor_->FindWatcher(i);
    if (watcher == nullptr) continue;
    watcher->Stop();
    const auto* win32 = dynamic_cast<const Win32DirectoryWatcher*>(watcher);
    const bool joined = win32 == nullptr || win32->LastStopJoined();
    monitor_->StopMonitoring(i, true);  // loaded now: the exit's own save skips it
    if (!joined) dialogs_.ShowPlainMessage("Could not Stop monitoring drive  " + DriveLetter(i));
  }
  sweep_.reset();
}

void CatalogUpkeep::OnTimer(UINT_PTR id) {
  switch (id) {
    case kTimerNetworkStatus:
      NetworkStatusTick();
      break;
    case kTimerServices:
      RunServiceTimers(static_cast<int64_t>(GetTickCount64()));
      break;
    case kTimerSerial:
      if (events_) events_->AssignPendingSerial();
      break;
    case kTimerRescanCheck:
      KillTimer(Window(), kTimerRescanCheck);
      if (!exiting_) applier_->RunPendingRescans();
      break;
    default:
      break;
  }
}

LRESULT CatalogUpkeep::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_DEVICECHANGE:
      // The handle notifications of the drive roots come here.
      OnDeviceChange(wParam, lParam);
      return TRUE;
    case kMsgDriveLeftTree:
      DriveLeftTree();
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace dv
