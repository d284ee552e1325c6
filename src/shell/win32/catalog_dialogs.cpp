/*
 * Wires the catalog dialog and the maintenance window to the program. Each is made on its first
 * open and reused after that. The dialog gets a host of callbacks: it reads the drive table and
 * the catalog files, tests paths within a time limit, and hands scans and removals to the upkeep.
 * Its lockToolbar callback greys the main toolbar and restores it later. Facts answers the
 * dialog's catalog questions and gives false while no catalogs exist.
 */
#include "shell/win32/catalog_dialogs.h"

#include <commctrl.h>

#include "drives/path_test.h"

namespace dv {

class CatalogDialogs::Facts final : public DriveCatalogFacts {
 public:
  explicit Facts(App& app) : app_(app) {}
  bool CatalogFileExists(int i) override {
    return app_.catalogs && app_.catalogs->CatalogFileExists(i);
  }
  bool HasRemoteCatalog(int i) override {
    return app_.catalogs && app_.catalogs->HasRemoteCatalog(i);
  }

 private:
  App& app_;
};

CatalogDialogs::CatalogDialogs(App& app, UserDialogs& dialogs, CatalogUpkeep& upkeep,
                               HWND mainWindow, HWND toolbar, HIMAGELIST driveImages,
                               std::shared_ptr<DriveProbe> probe)
    : app_(app),
      dialogs_(dialogs),
      upkeep_(upkeep),
      mainWindow_(mainWindow),
      toolbar_(toolbar),
      driveImages_(driveImages),
      probe_(std::move(probe)),
      facts_(std::make_unique<Facts>(app)) {}

CatalogDialogs::~CatalogDialogs() = default;

void CatalogDialogs::OpenCatalogDialog(CatalogDialogMode mode) {
  // Nothing opens without catalogs or once the program is exiting.
  if (!app_.catalogs || app_.exiting) return;
  if (!dialog_) {
    CatalogDialogHost host;
    host.drives = &app_.drives;
    host.facts = facts_.get();
    host.dialogs = &dialogs_;
    host.commonDataFolder = app_.folders.common;
    host.listCatalogFiles = [this] { return ListCatalogFiles(enumerator_, app_.folders.common); };
    host.treeNodeCount = [this] { return app_.tree.NodeCount(); };
    host.rootExists = [](const std::string& root) {
      return GetDriveTypeA(root.c_str()) != DRIVE_NO_ROOT_DIR;
    };
    host.fileExists = [this](const std::string& path) {
      if (!probe_) return false;
      // A server that does not answer must not hang the dialog.
      std::shared_ptr<DriveProbe> probe = probe_;
      return RunTimedTest([probe, path] { return probe->FileExists(path); }, kPathTestLimit);
    };
    host.scan = [this](const std::vector<std::string>& letters) {
      upkeep_.ScanDrives(letters, ScanMode::kInteractive);
    };
    host.remove = [this](const std::vector<CatalogRemoval>& removals) {
      upkeep_.RemoveCatalogs(removals);
    };
    host.lockToolbar = [this](bool locked) { LockToolbar(locked); };
    host.scheme = &app_.scheme;
    host.driveImages = driveImages_;
    // The host is filled in once; later opens reuse this dialog and its callbacks.
    dialog_ = std::make_unique<CatalogDialog>(std::move(host));
  }
  dialog_->Open(mode);
}

void CatalogDialogs::OpenMaintenance() {
  if (!maintenance_) {
    maintenance_ = std::make_unique<CatalogMaintenanceWindow>(
        [this] {
          // The lines are built again each time the window asks, from the drive table and the
          // current mappings.
          return CatalogMaintenanceLines(app_.drives, CurrentDriveMappings(), ShortDateText);
        },
        &app_.scheme);
  }
  maintenance_->Open(mainWindow_);
}

void CatalogDialogs::LockToolbar(bool locked) {
  if (!toolbar_) return;
  const int count = static_cast<int>(SendMessageW(toolbar_, TB_BUTTONCOUNT, 0, 0));
  if (locked) {
    // Records only the buttons that are enabled and are not separators, so unlocking enables
    // exactly those again.
    lockedButtons_.clear();
    for (int i = 0; i < count; ++i) {
      TBBUTTON button{};
      if (!SendMessageW(toolbar_, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button))) continue;
      if ((button.fsStyle & BTNS_SEP) || !(button.fsState & TBSTATE_ENABLED)) continue;
      lockedButtons_.push_back(button.idCommand);
      SendMessageW(toolbar_, TB_ENABLEBUTTON, button.idCommand, MAKELPARAM(FALSE, 0));
    }
    return;
  }
  // Buttons greyed for their own reasons stay greyed.
  for (int command : lockedButtons_) {
    SendMessageW(toolbar_, TB_ENABLEBUTTON, command, MAKELPARAM(TRUE, 0));
  }
  // Cleared, so a second unlock enables nothing.
  lockedButtons_.clear();
}

}  // namespace dv
