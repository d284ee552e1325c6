#include "building/drive_scanner.h"

#include "common/ascii.h"

namespace dv {
namespace {

constexpr char kCr = '\r';

bool IsCdrom(const DriveSlot& slot) {
  return slot.kind == DriveKind::kCdrom;
}

bool HasCatalogInTree(const DriveSlot& slot) {
  return slot.Status() == CatalogStatus::kLoaded || slot.Status() == CatalogStatus::kMonitored;
}

// A name the removal dialog can hand over: a bare file name, nothing that
// could reach outside the catalog folder.
bool IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("\\/:") == std::string_view::npos;
}

std::string RestartText(const std::string& what) {
  return what + kCr + kCr + "Please, restart " + "Dirvane";
}

// Unattended work logs under the tag of whoever asked for it: the
// scheduled auto-scan, or the change monitor's own rescan after the system
// lost change reports.
std::string Tag(ScanMode mode) {
  return mode == ScanMode::kAfterLostChanges ? "[Folder Monitor]" : "[AutoScan]";
}

// A few auto-scan lines carry a doubled bracket; the monitor's do not.
std::string DoubledTag(ScanMode mode) {
  return mode == ScanMode::kAfterLostChanges ? Tag(mode) : Tag(mode) + "]";
}

std::string Purpose(ScanMode mode, std::string_view scheduledText) {
  return mode == ScanMode::kAfterLostChanges ? std::string("rescan after lost change reports")
                                             : std::string(scheduledText);
}

}  // namespace

std::string DriveScanner::CatalogPath(const std::string& fileName) const {
  return JoinPath(env_.commonDataFolder, fileName);
}

void DriveScanner::LogWithErrors(const std::string& letter, ScanMode mode) {
  env_.eventLog.LogEvent(
      "WARNING", Tag(mode) + ": Task finished for drive  " + letter + ":  with Errors.", true);
  env_.eventLog.RaiseNewWarnings();
}

bool DriveScanner::RootReachable(int index) {
  const DriveSlot& slot = env_.drives[index];
  const std::string root = DriveLetter(index) + ":\\";
  // A network root is asked with a time limit: a server that went away must
  // not freeze the window for the network's own time-out.
  if (slot.kind == DriveKind::kNetwork) {
    return env_.hooks.PathReachable(root, kNetworkPathTestMs);
  }
  return env_.fs.DirectoryExists(root);
}

void DriveScanner::DriveUnreachable(int index, ScanMode mode) {
  const std::string letter = DriveLetter(index);
  env_.drives[index].reachability = Reachability::kUnreachable;
  // The offline handling stops the drive's monitor and resets its state, so
  // that the drive is loaded again when it answers; only dropping its node
  // would leave a monitor running for a drive that is not in the tree.
  env_.hooks.DriveOffline(index);
  env_.tree.RemoveDriveFromTree(index, false);
  if (mode == ScanMode::kInteractive) {
    env_.dialogs.ShowTypedMessage("Could not access Drive " + letter + ":\\", MessageType::kWarning,
                                  MessageButtons::kOk);
  } else {
    env_.eventLog.LogEvent("WARNING",
                           Tag(mode) + ": Could not access Drive " + letter + ":  to execute " +
                               Purpose(mode, "scheduled AutoScan"),
                           false);
    LogWithErrors(letter, mode);
  }
}

bool DriveScanner::StartMonitorReported(int index, ScanMode mode) {
  const std::string letter = DriveLetter(index);
  if (env_.hooks.StartMonitor(index)) {
    env_.drives.SetCatalogStatus(index, CatalogStatus::kMonitored);
    return true;
  }
  if (mode == ScanMode::kInteractive) {
    env_.dialogs.Ask(RestartText("Could not Start monitoring drive " + letter), "Accept", "",
                     static_cast<int>(AskPicture::kWarning));
  } else {
    env_.eventLog.LogEvent("WARNING",
                           DoubledTag(mode) + ": Could not Start monitoring drive " + letter +
                               ":  while executing " + Purpose(mode, "scheduled AutoScan"),
                           true);
    LogWithErrors(letter, mode);
  }
  return false;
}

void DriveScanner::ResumeDrive(int index, ScanMode mode) {
  DriveSlot& slot = env_.drives[index];
  if (IsCdrom(slot)) {
    env_.drives.SetCatalogStatus(index, CatalogStatus::kLoaded);
  } else if (RootReachable(index)) {
    StartMonitorReported(index, mode);
  } else {
    slot.reachability = Reachability::kUnreachable;
    env_.hooks.DriveOffline(index);
    env_.tree.RemoveDriveFromTree(index, false);
  }
}

void DriveScanner::ScanDrives(ScanMode mode) {
  // A scan serves messages; one that arrives now must not start a second
  // scan that would close this one's progress window.
  if (env_.task.Running()) return;
  CatalogTask::Scope task(env_.task);
  // A rescan nobody asked for leaves the search box alone.
  if (mode != ScanMode::kAfterLostChanges) env_.hooks.ClearSearch();
  const std::vector<std::string> letters = scanList;  // a caller may replace the list meanwhile
  for (const std::string& letter : letters) {
    const int index = DriveIndex(letter);
    if (!DriveTable::ValidIndex(index)) continue;
    ScanDrive(index, mode);
  }
  env_.progress.CloseProgress();
  env_.hooks.RefreshDriveList();
  env_.hooks.RebuildDriveFilter();
  env_.hooks.ExpandTreeRoot();
}

void DriveScanner::ScanDrive(int index, ScanMode mode) {
  const bool scheduled = mode != ScanMode::kInteractive;  // unattended
  DriveSlot& slot = env_.drives[index];
  const std::string letter = DriveLetter(index);
  ScanProgress& progress = env_.progress;
  CatalogTree& tree = env_.tree;

  progress.cancelRequest = false;
  if (scheduled) {
    env_.eventLog.LogEvent("INFO", Tag(mode) + ": Task started for drive " + letter + ": ", false);
  }
  if (!RootReachable(index)) {
    DriveUnreachable(index, mode);
    return;
  }
  slot.reachability = Reachability::kReachable;

  if (env_.files.HasRemoteCatalog(index)) {
    if (!scheduled) {
      const int answer = env_.dialogs.ShowTypedMessage(
          "Drive " + letter + ":  is Remotely Cataloged. Scanning from this PC is not " + kCr +
              "necessary and could result in high traffic in the LAN." + kCr + kCr +
              "          Press OK to Continue or CANCEL to Abort",
          MessageType::kInformation, MessageButtons::kOkCancel);
      if (answer != kResultOk) return;
    } else {
      env_.eventLog.LogEvent("WARNING",
                             Tag(mode) + ": Drive " + letter +
                                 ":  is Remotely Cataloged. Scanning from this PC is not necessary "
                                 "and could result in high traffic in the LAN.",
                             false);
      env_.eventLog.RaiseNewWarnings();
    }
  }

  const bool hadCatalog = HasCatalogInTree(slot);
  if (hadCatalog) {
    if (IsCdrom(slot)) {
      env_.drives.SetCatalogStatus(index, CatalogStatus::kNone);
    } else if (!env_.hooks.StopMonitor(index)) {
      if (!scheduled) {
        env_.dialogs.Ask(RestartText("Could not Stop monitoring drive " + letter), "Accept", "",
                         static_cast<int>(AskPicture::kWarning));
      } else {
        env_.eventLog.LogEvent("WARNING",
                               Tag(mode) + ": Could not Stop monitoring drive " + letter +
                                   ":  while executing " + Purpose(mode, "scheduled AutoScan"),
                               false);
        LogWithErrors(letter, mode);
      }
      return;
    }
  }

  const std::string_view caption = scheduled ? kAutoScanCaption : kScanDriveCaption;
  progress.foldersScanned = 0;
  progress.OpenProgress(caption, letter, kFoldersScannedCaption, "0", 0, 100, true, false);
  NodeId driveNode = tree.FindDriveNode(index);
  if (driveNode != kNoNode) {
    progress.UpdateProgress(kPreparingCaption, std::nullopt, std::nullopt, std::nullopt, false,
                            false);
    // The file then holds what the tree held, changes since the last save
    // included.
    if (!slot.catalogFile.empty()) {
      env_.files.SaveCatalog(CatalogPath(slot.catalogFile), driveNode);
    }
  }
  progress.UpdateProgress(caption, letter, kFoldersScannedCaption,
                          std::to_string(progress.foldersScanned), true, false);
  if (driveNode == kNoNode) driveNode = tree.GetDriveNode(index, slot);

  const NodeId holder = tree.NewDetachedNode();
  if (!Walk(letter + ":\\", holder)) {
    progress.UpdateProgress(kCancellingCaption, std::nullopt, std::nullopt, std::nullopt, false,
                            false);
    // The previous catalog never left the tree: only the drive's monitoring
    // is to be resumed. A drive that had none in the tree gets its file.
    tree.DiscardDetached(holder);
    if (hadCatalog && tree.FindDriveNode(index) != kNoNode) {
      ResumeDrive(index, mode);
    } else if (env_.files.CatalogFileExists(index) &&
               slot.reachability == Reachability::kReachable) {
      env_.drives.SetCatalogStatus(index, CatalogStatus::kNotInTree);
      if (env_.files.LoadCatalog(index, false)) {
        ResumeDrive(index, mode);
      } else if (!scheduled) {
        env_.files.ShowInvalidCatalogMessage(index);
      } else {
        env_.eventLog.LogEvent(
            "WARNING", DoubledTag(mode) + ": Catalog file for drive " + letter + ":  : is invalid.",
            true);
        LogWithErrors(letter, mode);
      }
    }
    return;
  }

  // The drive node may have gone while the walk served messages; it is made
  // again, emptied, and receives the new folders in one step.
  driveNode = tree.GetDriveNode(index, slot);
  tree.AdoptChildren(holder, driveNode);
  progress.StepProgress(100);
  progress.UpdateProgress(kSavingCaption, std::nullopt, std::nullopt, std::nullopt, false, false);
  // A drive the program cannot name a file after (a fixed disk without
  // serial number) keeps its catalog in memory only; no later save may
  // write under an old or an empty name.
  const std::string name = env_.files.CatalogFileName(index);
  slot.catalogFile = name;
  const bool saved = !name.empty() && env_.files.SaveCatalog(CatalogPath(name), driveNode);
  if (progress.cancelRequest) return;
  if (!saved) ReportUnsaved(index, mode, name.empty());

  if (IsCdrom(slot)) {
    env_.drives.SetCatalogStatus(index, CatalogStatus::kLoaded);
    if (scheduled && saved) {
      env_.eventLog.LogEvent(
          "INFO", Tag(mode) + ": Task finished for drive " + letter + ": successfully.", true);
    }
    return;
  }
  if (!RootReachable(index)) {
    DriveUnreachable(index, mode);
    return;
  }
  if (StartMonitorReported(index, mode) && scheduled && saved) {
    env_.eventLog.LogEvent(
        "INFO", Tag(mode) + ": Task finished for drive " + letter + ": successfully.", true);
  }
}

void DriveScanner::ReportUnsaved(int index, ScanMode mode, bool unnamed) {
  const std::string letter = DriveLetter(index);
  // A failed write has told the user already (SaveCatalog's message).
  if (mode == ScanMode::kInteractive) {
    if (unnamed) {
      env_.dialogs.ShowTypedMessage("The catalog of drive " + letter +
                                        ": cannot be saved: the drive has no label or serial "
                                        "number. Its folders are searchable until Dirvane ends.",
                                    MessageType::kWarning, MessageButtons::kOk);
    }
    return;
  }
  env_.eventLog.LogEvent("WARNING",
                         Tag(mode) + ": Could not save the catalog of drive " + letter + ": " +
                             (unnamed ? "(the drive has no label or serial number)"
                                      : CatalogPath(env_.drives[index].catalogFile)),
                         false);
  LogWithErrors(letter, mode);
}

void DriveScanner::WalkFolder(std::string_view pattern, NodeId parent) {
  if (!env_.tree.IsLive(parent)) return;
  const size_t slash = pattern.rfind('\\');
  if (slash == std::string_view::npos) return;
  std::string folder(pattern.substr(0, slash));
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';  // a drive root keeps its backslash
  const NodeId holder = env_.tree.NewDetachedNode();
  if (Walk(folder, holder)) {
    env_.tree.AdoptChildren(holder, parent);
  } else {
    env_.tree.DiscardDetached(holder);
  }
}

bool DriveScanner::EnterFolder(size_t depth, NodeId node) {
  // What a recursive walk does on entering a folder (path_): serve
  // messages, honour a cancel, count the folder, list it.
  env_.hooks.PumpMessages();
  ScanProgress& progress = env_.progress;
  if (progress.cancelRequest) return false;
  ++progress.foldersScanned;
  counterText_ = std::to_string(progress.foldersScanned);
  progress.UpdateProgress(std::nullopt, std::nullopt, kFoldersScannedCaption, counterText_, false,
                          false);
  if (progress.foldersScanned % 50 == 0) progress.StepProgress(5);
  if (frames_.size() <= depth) frames_.resize(depth + 1);
  Frame& frame = frames_[depth];
  frame.pathLength = path_.size();
  frame.node = node;
  frame.next = 0;
  env_.enumerator.List(path_, frame.entries);  // a folder that cannot be listed has no entries
  return true;
}

bool DriveScanner::Walk(const std::string& folder, NodeId holder) {
  const bool skipHidden = env_.options.ignoreHiddenFolders;
  const bool skipSystem = env_.options.ignoreSystemFolders;
  CatalogTree& tree = env_.tree;
  // One walk at a time: the frames and the path are shared.
  if (walking_) return false;
  walking_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{walking_};
  path_ = folder;
  if (!EnterFolder(0, holder)) return false;
  size_t depth = 1;
  while (depth > 0) {
    if (env_.progress.cancelRequest) return false;
    Frame& frame = frames_[depth - 1];
    if (frame.next == frame.entries.size()) {
      --depth;
      continue;
    }
    const FolderEntry entry = frame.entries[frame.next++];
    if (entry.name.empty() || entry.name[0] == '.') continue;  // ".", ".." and every dot folder
    if (!entry.IsDirectory()) continue;
    if (skipHidden && (entry.attributes & kEntryHidden)) continue;
    if (skipSystem && (entry.attributes & kEntrySystem)) continue;
    const NodeId child = tree.AppendChildQuietly(frame.node, entry.name);
    if (entry.attributes & kEntryReparsePoint) continue;
    path_.resize(frame.pathLength);
    if (path_.back() != '\\') path_ += '\\';
    path_.append(entry.name);
    if (!EnterFolder(depth, child)) return false;
    ++depth;
  }
  return !env_.progress.cancelRequest;
}

void DriveScanner::RefreshFolder(NodeId node) {
  if (env_.task.Running()) return;
  CatalogTree& tree = env_.tree;
  if (node == kNoNode || !tree.IsLive(node) || node == tree.Root()) return;
  if (tree.DriveLetterOf(node) == 0) return;  // the placeholder
  if (tree.IsDriveNode(node)) {
    env_.hooks.OpenDriveCatalogDialog();
    return;
  }
  const std::string path = tree.NodePath(node);
  const std::string letter(1, AsciiUpper(path[0]));
  scanList = {letter};
  const int index = DriveIndex(letter);
  if (!DriveTable::ValidIndex(index)) return;
  DriveSlot& slot = env_.drives[index];
  CatalogTask::Scope task(env_.task);

  // The monitor pauses: a folder change applied in the middle of the walk
  // would meet a subtree that is being replaced.
  const bool paused = slot.Status() == CatalogStatus::kMonitored && !IsCdrom(slot);
  if (paused && !env_.hooks.StopMonitor(index)) {
    env_.dialogs.Ask(RestartText("Could not Stop monitoring drive " + letter), "Accept", "",
                     static_cast<int>(AskPicture::kWarning));
    return;
  }

  ScanProgress& progress = env_.progress;
  progress.cancelRequest = false;
  progress.foldersScanned = 0;
  progress.OpenProgress(kScanFolderCaption, path, "Folders Scanned: ", "0", 0, 100, true, false);
  progress.UpdateProgress(kPreparingCaption, std::nullopt, std::nullopt, std::nullopt, false,
                          false);
  progress.UpdateProgress(kScanFolderCaption, path,
                          "Folders Scanned: ", std::to_string(progress.foldersScanned), true,
                          false);
  // The walk goes into a holder of its own: the folder keeps its subfolders
  // until the walk completes, and a cancel just drops the holder (the
  // deletion store of the change monitor is not touched).
  const NodeId holder = tree.NewDetachedNode();
  if (Walk(path, holder)) {
    NodeId target =
        tree.IsLive(node) && tree.NodePath(node) == path ? node : tree.FindNodeByPath(path);
    if (target != kNoNode) {
      tree.DeleteDescendants(target);
      tree.AdoptChildren(holder, target);
      progress.StepProgress(100);
      progress.UpdateProgress(kSavingCaption, std::nullopt, std::nullopt, std::nullopt, false,
                              false);
      const NodeId driveNode = tree.FindDriveNode(index);
      if (driveNode != kNoNode && !slot.catalogFile.empty()) {
        env_.files.SaveCatalog(CatalogPath(slot.catalogFile), driveNode);
      }
    } else {
      tree.DiscardDetached(holder);  // the folder went away meanwhile
    }
  } else {
    progress.UpdateProgress(kCancellingCaption, std::nullopt, std::nullopt, std::nullopt, false,
                            false);
    tree.DiscardDetached(holder);
  }
  progress.CloseProgress();
  if (paused) StartMonitorReported(index, ScanMode::kInteractive);
}

void DriveScanner::RemoveDriveCatalogs(const std::vector<CatalogRemoval>& entries) {
  if (entries.empty() || env_.task.Running()) return;
  CatalogTask::Scope task(env_.task);
  ScanProgress& progress = env_.progress;
  progress.foldersScanned = 0;
  progress.OpenProgress(kDeletingCaption, "", std::nullopt, "", 0, static_cast<int>(entries.size()),
                        false, false);
  for (const CatalogRemoval& entry : entries) {
    const std::string letter = DriveLetter(entry.driveIndex);
    if (DriveTable::ValidIndex(entry.driveIndex)) {
      DriveSlot& slot = env_.drives[entry.driveIndex];
      if (slot.Status() == CatalogStatus::kNotInTree) {
        env_.drives.SetCatalogStatus(entry.driveIndex, CatalogStatus::kNone);
      } else if (HasCatalogInTree(slot)) {
        if (!env_.tree.RemoveDriveFromTree(entry.driveIndex, false)) {
          env_.dialogs.ShowPlainMessage("Could not Delete drive [" + letter + ":] from Disk Tree");
        }
        if (IsCdrom(slot)) {
          env_.drives.SetCatalogStatus(entry.driveIndex, CatalogStatus::kNone);
        } else {
          const bool stopped = env_.hooks.StopMonitor(entry.driveIndex);
          env_.drives.SetCatalogStatus(entry.driveIndex, CatalogStatus::kNone);
          if (!stopped) {
            env_.dialogs.Ask(RestartText("Could not Stop monitoring drive  " + letter), "Accept",
                             "", static_cast<int>(AskPicture::kWarning));
            continue;
          }
        }
      }
    }
    const std::string path = CatalogPath(entry.fileName);
    IoError error;
    if (IsBareFileName(entry.fileName) &&
        (!env_.fs.FileExists(path) || env_.fs.RemoveFile(path, error))) {
      progress.StepProgress(1);
    } else {
      env_.dialogs.Ask("Could not delete catalog for drive [" + letter + ":]" + kCr + kCr, "Accept",
                       "", static_cast<int>(AskPicture::kWarning));
    }
  }
  progress.CloseProgress();
  if (!env_.tree.HasChildren(env_.tree.Root())) env_.tree.ShowNoCatalogNode(kNoCatalogText);
  env_.hooks.ExpandTreeRoot();
}

}  // namespace dv
