#pragma once
// The drive catalog dialog and the catalog maintenance window, wired to the
// program: the drive table, the catalog files, the scans and removals of the
// catalog upkeep, and the main toolbar that is locked while the dialog is
// open. Main thread only.

#include <windows.h>

#include <memory>

#include "building/win32/catalog_dialog.h"
#include "building/win32/catalog_maintenance_window.h"
#include "platform/drive_probe.h"
#include "platform/win32/win32_folder_enumerator.h"
#include "shell/app.h"
#include "shell/win32/catalog_upkeep.h"

namespace dv {

class CatalogDialogs {
 public:
  CatalogDialogs(App& app, UserDialogs& dialogs, CatalogUpkeep& upkeep, HWND mainWindow,
                 HWND toolbar, HIMAGELIST driveImages, std::shared_ptr<DriveProbe> probe);
  ~CatalogDialogs();
  CatalogDialogs(const CatalogDialogs&) = delete;
  CatalogDialogs& operator=(const CatalogDialogs&) = delete;

  void OpenCatalogDialog(CatalogDialogMode mode);
  // "Show Drive Info": the catalog maintenance window.
  void OpenMaintenance();
  CatalogDialog* Dialog() { return dialog_.get(); }

 private:
  class Facts;
  void LockToolbar(bool locked);

  App& app_;
  UserDialogs& dialogs_;
  CatalogUpkeep& upkeep_;
  HWND mainWindow_;
  HWND toolbar_;
  HIMAGELIST driveImages_;
  std::shared_ptr<DriveProbe> probe_;
  Win32FolderEnumerator enumerator_;
  std::unique_ptr<Facts> facts_;
  std::unique_ptr<CatalogDialog> dialog_;
  std::unique_ptr<CatalogMaintenanceWindow> maintenance_;
  // The toolbar buttons that were enabled when the lock came.
  std::vector<int> lockedButtons_;
};

}  // namespace dv
