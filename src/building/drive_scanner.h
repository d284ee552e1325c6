#pragma once
// Builds drive catalogs by walking the drives' folders: whole-drive scans
// (interactive or scheduled), the refresh of one folder, and the removal of
// drive catalogs.
//
// The walk fills a detached part of the tree and puts it in place only when
// it completes, so what the scan serves while it runs (folder changes,
// timers, the Cancel button) never meets a half-filled node, and a cancel
// leaves the previous catalog exactly as it was. It is iterative, so deep
// trees cannot exhaust the stack, and it does not descend into reparse
// points (junctions, mount points, symbolic links): the folder itself is
// catalogued, but a link to an ancestor can never make the walk endless.

#include <string>
#include <string_view>
#include <vector>

#include "building/catalog_task.h"
#include "building/scan_hooks.h"
#include "building/scan_progress.h"
#include "catalog/catalog_files.h"
#include "catalog/catalog_tree.h"
#include "catalog/drive_table.h"
#include "platform/event_log.h"
#include "platform/file_system.h"
#include "platform/folder_enumerator.h"
#include "platform/user_dialogs.h"

namespace dv {

enum class ScanMode {
  kInteractive,
  kScheduled,        // the auto-scan: logged, never asks
  kAfterLostChanges  // the change monitor's own rescan: as scheduled, under its own tag
};

struct ScanOptions {
  bool ignoreHiddenFolders = true;  // IgnoreHiddenFolders
  bool ignoreSystemFolders = true;  // IgnoreSystemFolders
};

// A row ticked in the remove mode of the drive catalog dialog.
struct CatalogRemoval {
  int driveIndex;        // -1 when the drive is not present
  std::string fileName;  // bare catalog file name
};

struct ScannerEnvironment {
  DriveTable& drives;
  CatalogTree& tree;
  CatalogFiles& files;
  FileSystem& fs;
  FolderEnumerator& enumerator;
  UserDialogs& dialogs;
  EventLog& eventLog;
  ScanHooks& hooks;
  ScanProgress& progress;
  CatalogTask& task;
  const ScanOptions& options;
  std::string commonDataFolder;
};

class DriveScanner {
 public:
  explicit DriveScanner(ScannerEnvironment env) : env_(std::move(env)) {}

  // The drive letters of the next ScanDrives, in order; kept after a scan.
  std::vector<std::string> scanList;

  // Scans the drives of the scan list. Does nothing while another catalog
  // task runs.
  void ScanDrives(ScanMode mode);
  // Catalogues the folders below pattern's folder ("C:\\Data\\*.*") under
  // parent, as one walk of the scanner does.
  void WalkFolder(std::string_view pattern, NodeId parent);
  // Rescans a folder node of the disk tree and its subfolders; on a drive
  // node it opens the drive catalog dialog instead. The caller runs the
  // search again afterwards.
  void RefreshFolder(NodeId node);
  void RemoveDriveCatalogs(const std::vector<CatalogRemoval>& entries);

 private:
  // One folder being walked. The folders' paths share one string, each
  // frame knowing the length of its own, so a deep tree costs memory in
  // proportion to its depth, not to its depth squared.
  struct Frame {
    size_t pathLength = 0;
    NodeId node = kNoNode;
    FolderListing entries;
    size_t next = 0;
  };

  void ScanDrive(int index, ScanMode mode);
  bool RootReachable(int index);
  void DriveUnreachable(int index, ScanMode mode);
  void ResumeDrive(int index, ScanMode mode);
  bool StartMonitorReported(int index, ScanMode mode);
  void LogWithErrors(const std::string& letter, ScanMode mode);
  // The new catalog could not be written (unnamed: the drive gives no file name).
  void ReportUnsaved(int index, ScanMode mode, bool unnamed);
  // Walks folder into the detached holder; false when cancelled.
  bool Walk(const std::string& folder, NodeId holder);
  bool EnterFolder(size_t depth, NodeId node);
  std::string CatalogPath(const std::string& fileName) const;

  ScannerEnvironment env_;
  std::vector<Frame> frames_;  // kept between walks, so listings reuse their buffers
  std::string path_;           // the folder being listed
  bool walking_ = false;
  std::string counterText_;
};

}  // namespace dv
