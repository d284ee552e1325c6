/*
 * Builds the Disk Tree page's parts and wires them together: the disk tree, the search panel, the
 * folder actions, the catalog upkeep and catalog dialogs, the favorites and recent pages and, in
 * diagnostic mode, two diagnostic pages. It also serves as the hooks object these parts call back
 * into. Most hook methods forward a request to another part: tree requests go to the folder
 * actions, and upkeep requests go to the tree, the search panel and the drive list. A hidden
 * message window carries two timers, a one-shot search rerun and the repeating warning-light
 * blink. The page-change handler keeps the status counter and the focus in step with the chosen
 * page, and the first Disk Tree entry triggers the one-time recent documents check.
 */
#include "shell/win32/main_panes.h"

#include "catalog/win32/disk_tree_images.h"
#include "drives/path_test.h"
#include "drives/win32/drive_list_view.h"
#include "platform/win32/gdi_objects.h"
#include "shell/hand_over.h"
#include "shell/win32/main_commands.h"

namespace dv {
namespace {

// Timer ids on timers_, a window of its own, so they may share values with the main window's timer
// ids without clashing.
constexpr UINT_PTR kTimerSearchRerun = 1;
constexpr UINT_PTR kTimerWarningLight = 2;  // the event log light blinks
// Blink period: each tick of the warning timer calls Blink once, so the light changes every second
// while new warnings exist.
constexpr UINT kWarningBlinkMs = 1000;
// Rerun delay: each ScheduleSearchRerun restarts this timer, since SetTimer with an existing id
// replaces it, so a burst of calls yields one rerun a second after the last call.
constexpr UINT kSearchRerunMs = 1000;

}  // namespace

// The Disk Tree's requests: its own rules for what goes to the history and
// what hides the window.
class MainPanes::TreeHooks final : public DiskTreeHooks {
 public:
  explicit TreeHooks(MainPanes& panes) : panes_(panes) {}

  // Opening a node behaves exactly as Explore does, including the search history entry.
  void OpenSelected(const std::string& path, const std::string& nodeText) override {
    ExploreFolder(path, nodeText);
  }
  void ExploreFolder(const std::string& path, const std::string& nodeText) override {
    panes_.search_->AddToSearchHistory(nodeText);
    panes_.actions_->ExploreFolder(path);
  }
  // The main window hides only after the search has been handed to the folder actions.
  void SearchFiles(const std::string& path) override {
    panes_.actions_->SearchFilesInFolder(path);
    panes_.main_.hideMain();
  }
  void AddToFavorites(const std::string& path) override { panes_.AddToFavorites(path); }
  void OpenCommandPrompt(const std::string& path) override {
    panes_.actions_->OpenCommandPrompt(path);
  }
  void CopyPath(const std::string& path) override { panes_.actions_->CopyPathToClipboard(path); }
  void RefreshFolder(const std::string& path) override { panes_.upkeep_->RefreshFolder(path); }

 private:
  MainPanes& panes_;
};

// What the Favorites page asks: the folder actions and the main window.
class MainPanes::FavoriteHooks final : public FavoritesPageHooks {
 public:
  explicit FavoriteHooks(MainPanes& panes) : panes_(panes) {}

  // Unlike the tree's Explore, nothing is added to the search history here.
  void ExploreFolder(const std::string& path) override { panes_.actions_->ExploreFolder(path); }
  void SearchFilesInFolder(const std::string& path) override {
    panes_.actions_->SearchFilesInFolder(path);
  }
  void OpenCommandPrompt(const std::string& path) override {
    panes_.actions_->OpenCommandPrompt(path);
  }
  void CopyPathToClipboard(const std::string& path) override {
    panes_.actions_->CopyPathToClipboard(path);
  }
  void HideMain() override { panes_.main_.hideMain(); }
  void ShowPath(const std::string& path) override { panes_.frame_.Status().ShowPath(path); }

 private:
  MainPanes& panes_;
};

// Members are built in their declared order, so main_.window is set before images_ takes its DPI.
// In the body each object is made after what it takes by reference: the tree hooks before the
// tree, the upkeep before the catalog dialogs, and the favorites hooks before the favorites page.
MainPanes::MainPanes(MainWindowControl main, App& app, MainFrame& frame,
                     const SchemeFollower& scheme, UserDialogs& dialogs, Launcher& launcher,
                     std::shared_ptr<DriveProbe> probe, const Win32DriveImages& driveImages)
    : main_(std::move(main)),
      app_(app),
      frame_(frame),
      scheme_(scheme),
      dialogs_(dialogs),
      launcher_(launcher),
      probe_(std::move(probe)),
      driveImages_(driveImages),
      images_(CreateDiskTreeImages(WindowDpi(main_.window))),
      timers_([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // The rerun timer is one-shot: it is killed before the search runs, so one schedule gives
        // exactly one rerun.
        if (message == WM_TIMER && wParam == kTimerSearchRerun) {
          KillTimer(hwnd, kTimerSearchRerun);
          RerunSearch();
          return 0;
        }
        // The blink timer keeps running; only ShowWarningLight kills it, once no new warnings
        // remain.
        if (message == WM_TIMER && wParam == kTimerWarningLight) {
          frame_.Status().Blink();
          return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
      }) {
  treeHooks_ = std::make_unique<TreeHooks>(*this);
  // The upkeep gets this object as its hooks, so its requests come back to the UpkeepHooks methods
  // below.
  upkeep_ = std::make_unique<CatalogUpkeep>(app_, dialogs_, static_cast<UpkeepHooks&>(*this));
  catalogDialogs_ =
      std::make_unique<CatalogDialogs>(app_, dialogs_, *upkeep_, main_.window,
                                       frame_.Toolbar().Handle(), driveImages_.Handle(), probe_);
  tree_ = std::make_unique<DiskTreeView>(main_.window, app_.tree, app_.drives, images_.get(),
                                         *treeHooks_);
  // When Create gives no panel, SetDiskTreePage below gets a null handle for it.
  search_ = SearchPanel::Create(
      main_.window, SearchPanelContext{app_.tree, app_.drives, app_.driveFilter, images_.get(),
                                       static_cast<SearchPanelHooks&>(*this)});
  actions_ = std::make_unique<FolderActions>(app_.drives, app_.options, dialogs_, launcher,
                                             app_.services.fs, static_cast<ActionHooks&>(*this),
                                             app_.system.windowsFolder);
  frame_.Status().SetImages(images_.get());
  // A click on the light opens the event log only once the service commands are enabled.
  frame_.Status().OnWarningLightClick([this] {
    if (serviceCommandsEnabled_) ServiceCommand(kCmdViewEventLog);
  });
  // The light is set now and again whenever the event log reports that its indicator changed.
  app_.eventLog->SetIndicatorChanged([this] { ShowWarningLight(); });
  ShowWarningLight();
  frame_.SetDiskTreePage(tree_->Window(), search_ ? search_->Handle() : nullptr);
  // The Favorites page is the first after the Disk Tree page, the recent
  // pages follow it.
  if (app_.favoriteCommands) {
    favoriteHooks_ = std::make_unique<FavoriteHooks>(*this);
    favorites_ = std::make_unique<FavoritesPage>(
        main_.window, app_.favorites, *app_.favoriteCommands, images_.get(), *favoriteHooks_);
    // The index AddPage returns is kept so that OnPageChanged and ShowFavoritesPage can compare
    // against it; without favorite commands it stays -1 and never matches a page.
    favoritesPage_ = frame_.AddPage(L"  Favorites  ", favorites_->Window());
  }
  recent_ = std::make_unique<RecentPanes>(
      main_.window, app_, frame_, *actions_, dialogs_, launcher_, [this] { HideMain(); },
      [this] { return IsShiftHeld(); });
  // Stays -1 outside diagnostic mode, which keeps the status clearing below switched off.
  int firstDiagnosticPage = -1;
  if (DiagnosticMode()) {
    folderMonitor_ = std::make_unique<FolderMonitorPage>(main_.window);
    firstDiagnosticPage = frame_.AddPage(L"Folder Monitor", folderMonitor_->Handle());
    sysInfo_ = std::make_unique<SysInfoPage>(main_.window, SysInfoLines(app_.system));
    frame_.AddPage(L"SysInfo", sysInfo_->Handle());
  }
  // Example: if Folder Monitor got index 4, choosing page 4 or 5 clears the status texts before
  // the other handlers run, while page 3 does not. DiskTreeEntered runs last, after the counter
  // and the focus are set.
  frame_.onPageChanged = [this, firstDiagnosticPage](int page) {
    // A diagnostic page has no counter of its own: the last page's goes.
    if (firstDiagnosticPage >= 0 && page >= firstDiagnosticPage) frame_.Status().ClearTexts();
    OnPageChanged(page);
    recent_->PageChosen(page);
    if (page == 0) DiskTreeEntered();
  };
}

// Only the Favorites page and the Disk Tree page (index 0) set the focus and the counter here; any
// other index changes nothing in this method.
void MainPanes::OnPageChanged(int index) {
  if (index == favoritesPage_ && favorites_ && app_.favoriteCommands) {
    frame_.Status().ClearTexts();
    favorites_->Focus();
    frame_.Status().SetCounterText(app_.favoriteCommands->CountText());
  } else if (index == 0 && search_) {
    frame_.Status().ClearTexts();
    search_->FocusSearchBox();
    frame_.Status().SetCounterText(search_->ResultCounterText());
  }
}

void MainPanes::ShowFavoritesPage() {
  if (favoritesPage_ >= 0) frame_.SelectPage(favoritesPage_);
}

// Does nothing when there is no favorites page.
void MainPanes::SelectFavorite(const std::string& path) {
  if (!favorites_) return;
  favorites_->SelectPath(path);
  // The page may have come forward while the window was hidden.
  if (frame_.CurrentPage() == favoritesPage_) favorites_->Focus();
}

MainPanes::~MainPanes() = default;

void MainPanes::ApplyOptions() {
  if (search_) search_->SetOptions(app_.options);
}

void MainPanes::FollowScheme() {
  tree_->FollowScheme(scheme_.Scheme());
  if (search_) search_->FollowScheme(scheme_);
  if (favorites_) favorites_->FollowScheme(scheme_);
  recent_->FollowScheme(scheme_);
}

// The upkeep starts first and fills the drive list; after that the drive filter buttons, the tree
// and the recent lists are built.
void MainPanes::Start(int loadedAtStart) {
  upkeep_->Start();  // fills the drive list
  search_->SetLoadedAtStartCount(loadedAtStart);
  search_->RebuildDriveButtons(true);
  tree_->Reset();
  recent_->Start();
}

void MainPanes::OnDeviceChange(WPARAM wParam, LPARAM lParam) {
  upkeep_->OnDeviceChange(wParam, lParam);
}

void MainPanes::OnFirstActivation() {
  upkeep_->OnFirstActivation();
}

void MainPanes::StopForExit() {
  upkeep_->StopForExit();
}

bool MainPanes::IsTaskRunning() const {
  return upkeep_->IsTaskRunning();
}

// Refused silently while an upkeep task runs; OpenDriveCatalogDialog, which is the upkeep's own
// request, skips this check.
void MainPanes::OpenCatalogDialog(CatalogDialogMode mode) {
  if (upkeep_->IsTaskRunning()) return;
  catalogDialogs_->OpenCatalogDialog(mode);
}

void MainPanes::OpenDriveCatalogDialog() {
  catalogDialogs_->OpenCatalogDialog(CatalogDialogMode::kAdd);
}

void MainPanes::OpenCatalogMaintenance() {
  catalogDialogs_->OpenMaintenance();
}

// The tree repaints on every show; the focus and the Disk Tree entry logic follow only when page 0
// is current.
void MainPanes::Shown() {
  tree_->Repaint();
  if (frame_.CurrentPage() > 0) return;
  if (search_) search_->FocusSearchBox();
  DiskTreeEntered();
}

// recentCheckPending_ is set only here, at the first entry, so the recent documents check runs at
// most once. Later entries only retry it while it is still pending.
void MainPanes::DiskTreeEntered() {
  if (app_.firstDiskTreeEntryPending) {
    app_.firstDiskTreeEntryPending = false;
    recentCheckPending_ = true;
    // One window at a time: the wizard waits for the welcome.
    if (welcomeAtFirstEntry && welcomeAtFirstEntry()) return;
  }
  RunRecentDocumentsCheck();
}

void MainPanes::WelcomeClosed() {
  RunRecentDocumentsCheck();
}

void MainPanes::RunRecentDocumentsCheck() {
  // A welcome link hid the window: the check waits for the next entry.
  if (!recentCheckPending_ || !main_.isVisible()) return;
  recentCheckPending_ = false;
  recent_->CheckRecentDocuments(IsTaskRunning());
}

void MainPanes::QuickJump(const std::string& root) {
  actions_->ExploreFolder(root);
}

// --- Search panel ---

void MainPanes::SetSearchStatus(const std::string& text, bool clearOthers) {
  // With clearOthers the other status texts are emptied first; the counter text is replaced either
  // way.
  if (clearOthers) frame_.Status().ClearTexts();
  frame_.Status().SetCounterText(text);
  // Said before a long search starts, not after it ended.
  if (text == kSearchingText) UpdateWindow(frame_.Status().Handle());
}

void MainPanes::LocatePath(const std::string& path) {
  tree_->LocatePath(path);
}

void MainPanes::CollapseToDrives() {
  tree_->CollapseToDrives();
}

void MainPanes::ShowInternalError(const std::string& message) {
  dialogs_.ShowSystemMessage(message, kApplicationTitle, kSystemOk);
}

void MainPanes::ShowPath(const std::string& path) {
  frame_.Status().ShowPath(path);
}

// An empty path means no folder is selected, and then nothing happens. Otherwise the node text
// enters the search history before Explore, as in the tree's own hooks.
void MainPanes::OpenSelectedDiskTreeFolder() {
  const std::string path = tree_->SelectedFolderPath();
  if (path.empty()) return;
  search_->AddToSearchHistory(tree_->SelectedNodeText());
  actions_->ExploreFolder(path);
}

// An empty path (no folder selected) gives nullopt.
std::optional<DiskTreeChoice> MainPanes::SelectedDiskTreeFolder() {
  const std::string path = tree_->SelectedFolderPath();
  if (path.empty()) return std::nullopt;
  return DiskTreeChoice{path, tree_->SelectedNodeText()};
}

void MainPanes::ExploreFolder(const std::string& path) {
  actions_->ExploreFolder(path);
}

void MainPanes::SearchFiles(const std::string& path) {
  actions_->SearchFilesInFolder(path);
}

// Goes through the app's hand-over path; its callback brings the Favorites page forward and
// selects the new path.
void MainPanes::AddToFavorites(const std::string& path) {
  app_.AddHandedOverFavorite(path, [this, &path] {
    ShowFavoritesPage();
    SelectFavorite(path);
  });
}

void MainPanes::OpenCommandPrompt(const std::string& path) {
  actions_->OpenCommandPrompt(path);
}

void MainPanes::CopyPath(const std::string& path) {
  actions_->CopyPathToClipboard(path);
}

// --- Folder actions ---

bool MainPanes::TestPath(const std::string& path, int timeoutMs) {
  // The int timeout becomes milliseconds for the probe; for example, 1500 gives 1.5 s.
  return dv::TestPath(probe_, path, std::chrono::milliseconds(timeoutMs));
}

void MainPanes::DriveOnline(int driveIndex) {
  upkeep_->DriveOnline(driveIndex);
}

void MainPanes::DriveOffline(int driveIndex) {
  upkeep_->DriveOffline(driveIndex);
}

void MainPanes::RefreshDriveList() {
  FillDriveList();
}

void MainPanes::HideMain() {
  main_.hideMain();
}

// False when no catalogs object exists; LoadCatalog follows the same rule.
bool MainPanes::CatalogFileExists(int driveIndex) {
  return app_.catalogs && app_.catalogs->CatalogFileExists(driveIndex);
}

bool MainPanes::LoadCatalog(int driveIndex) {
  return app_.catalogs && app_.catalogs->LoadCatalog(driveIndex, true);
}

void MainPanes::ShowInvalidCatalogMessage(int driveIndex) {
  if (app_.catalogs) app_.catalogs->ShowInvalidCatalogMessage(driveIndex);
}

bool MainPanes::StartMonitoring(int driveIndex) {
  return upkeep_->Monitor().StartMonitoring(driveIndex);
}

void MainPanes::RebuildDriveFilter() {
  if (search_) search_->RebuildDriveButtons(false);
}

// --- Catalog upkeep ---

void MainPanes::RerunSearch() {
  if (search_) search_->RunSearch();
}

void MainPanes::ScheduleSearchRerun() {
  SetTimer(timers_.hwnd(), kTimerSearchRerun, kSearchRerunMs, nullptr);
}

void MainPanes::ClearSearch() {
  // The box and the list emptied; the counter follows the empty search.
  if (search_) search_->SetSearchText("");
}

// Without a catalog lookup the drive list stays as it is.
void MainPanes::FillDriveList() {
  if (!app_.catalogLookup) return;
  dv::FillDriveList(frame_.DriveList(), app_.drives, *app_.catalogLookup, driveImages_,
                    app_.inventoryHooks);
}

void MainPanes::ResetDiskTree() {
  tree_->Reset();
}

void MainPanes::RepaintDiskTree() {
  tree_->Repaint();
}

void MainPanes::ExpandTreeRoot() {
  tree_->ExpandRoot();
}

bool MainPanes::MainWindowVisible() {
  return main_.isVisible();
}

// Nesting counter: only the outermost BeginBusy saves the current cursor and shows the wait
// cursor, and only the matching last EndBusy restores it. Begin, Begin, End leaves the wait cursor
// showing; the second End restores the saved one.
void MainPanes::BeginBusy() {
  if (busy_++ == 0)
    savedCursor_ = SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
}

// An EndBusy with no open Begin is ignored, which keeps busy_ from going negative.
void MainPanes::EndBusy() {
  if (busy_ > 0 && --busy_ == 0) SetCursor(savedCursor_);
}

void MainPanes::Beep() {
  MessageBeep(0);
}

// Traces and rows exist only in diagnostic mode; otherwise they are dropped.
void MainPanes::Trace(const std::string& line) {
  if (folderMonitor_) folderMonitor_->AddTrace(line);
}

void MainPanes::AddFolderMonitorRow(std::string_view action, std::string_view path1,
                                    std::string_view path2) {
  if (folderMonitor_) folderMonitor_->AddRow(action, path1, path2);
}

}  // namespace dv

namespace dv {

// The three commands greyed at start-up are enabled again, and the light leaves its unavailable
// state.
void MainPanes::EnableServiceCommands() {
  for (unsigned command : {kCmdReloadCatalogs, kCmdViewRemoteConfig, kCmdViewEventLog}) {
    MainToolbar::EnableCommand(main_.window, frame_.Toolbar().Handle(), command, true);
  }
  serviceCommandsEnabled_ = true;
  ShowWarningLight();
}

// The unavailable state wins over the warning state until the service commands are enabled; the
// blink timer follows HasNewWarnings alone.
void MainPanes::ShowWarningLight() {
  const bool on = app_.eventLog->HasNewWarnings();
  frame_.Status().SetWarningLight(!serviceCommandsEnabled_ ? WarningLight::kUnavailable
                                  : on                     ? WarningLight::kOn
                                                           : WarningLight::kOff);
  if (on) {
    SetTimer(timers_.hwnd(), kTimerWarningLight, kWarningBlinkMs, nullptr);
  } else {
    KillTimer(timers_.hwnd(), kTimerWarningLight);
  }
}

bool MainPanes::OpenInEditor(const std::string& path) {
  // As the event log opens: the path also as parameter, maximised.
  return launcher_.ShellOpen(path, path, true);
}

// The warnings count as seen only when the log file actually opened.
void MainPanes::ServiceCommand(unsigned command) {
  if (command == kCmdViewRemoteConfig) upkeep_->Services().OpenSettingsFile();
  if (command == kCmdViewEventLog && app_.eventLog->OpenLogFile(launcher_)) {
    app_.eventLog->ClearNewWarnings();
  }
  if (command == kCmdReloadCatalogs) upkeep_->ReloadCatalogs();
}

ExportData MainPanes::GatherExport() {
  ExportData data;
  data.searchText = search_->SearchText();
  for (const ResultRow& row : search_->Rows()) data.results.push_back(row.caption);
  // The first two entries of the tree order are skipped below. Five entries give three favorites;
  // two or fewer give none.
  const std::vector<FavoriteId> order = app_.favorites.InTreeOrder();
  // The root and the documents entry (which sorts first) are no favorites.
  for (size_t i = 2; i < order.size(); ++i) data.favorites.push_back(app_.favorites.Text(order[i]));
  data.recentDocuments = recent_->ExportList(RecentListKind::kDocuments);
  data.recentFolders = recent_->ExportList(RecentListKind::kFolders);
  data.computerName = app_.system.computerName;
  data.userName = app_.system.userName;
  data.reportDate = app_.services.clock.Now();
  return data;
}

// The wait cursor lasts until Explore returns.
void MainPanes::ExploreExportFolder(const std::string& folder) {
  const WaitCursor busy;
  actions_->ExploreFolder(folder);
}

}  // namespace dv
