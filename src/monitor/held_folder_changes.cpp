#include "monitor/held_folder_changes.h"

#include <utility>

namespace dv {
namespace {

// Whether the new path names a folder of its own beside the old one.
bool IsTwin(const CatalogTree& tree, const std::string& oldPath, const std::string& newPath) {
  const NodeId renamed = tree.FindNodeByPath(newPath);
  return renamed != kNoNode && renamed != tree.FindNodeByPath(oldPath);
}

}  // namespace

void HeldFolderChanges::Hold(int driveIndex) {
  if (!DriveTable::ValidIndex(driveIndex)) return;
  Drive& drive = drives_[static_cast<size_t>(driveIndex)];
  drive = Drive{};
  drive.holding = true;
}

bool HeldFolderChanges::Holding(int driveIndex) const {
  return DriveTable::ValidIndex(driveIndex) && drives_[static_cast<size_t>(driveIndex)].holding;
}

size_t HeldFolderChanges::HeldCount(int driveIndex) const {
  return DriveTable::ValidIndex(driveIndex)
             ? drives_[static_cast<size_t>(driveIndex)].changes.size()
             : 0;
}

void HeldFolderChanges::Discard(int driveIndex) {
  if (DriveTable::ValidIndex(driveIndex)) drives_[static_cast<size_t>(driveIndex)] = Drive{};
}

void HeldFolderChanges::Release(int driveIndex, DirectoryWatcher& sender, const CatalogTree& tree) {
  if (!Holding(driveIndex)) return;
  // Taken out first: a handler may start holding the drive again.
  Drive drive = std::exchange(drives_[static_cast<size_t>(driveIndex)], Drive{});
  if (drive.overflowed) {
    target_.OnChangesLost(sender, sender.DirectoryToWatch());
    return;
  }
  for (const Change& change : drive.changes) {
    switch (change.kind) {
      case Kind::kCreated:
        target_.OnNewFileCreated(sender, change.path);
        break;
      case Kind::kDeleted:
        target_.OnFileDeleted(sender, change.path);
        break;
      case Kind::kRenamed:
        // The walk listed the folder under its new name (and maybe, in a
        // folder it read earlier, under the old one too): moving the old
        // node there would make a twin. Names compare without case, so a
        // case-only rename finds one folder under both names: it is
        // renamed, not deleted.
        if (change.path != kUnknownOldName && IsTwin(tree, change.path, change.newPath)) {
          target_.OnFileDeleted(sender, change.path);
        } else {
          target_.OnFileRenamed(sender, change.path, change.newPath);
        }
        break;
    }
  }
}

HeldFolderChanges::Drive* HeldFolderChanges::HeldDrive(const DirectoryWatcher& sender) {
  if (!Holding(sender.Tag())) return nullptr;
  return &drives_[static_cast<size_t>(sender.Tag())];
}

void HeldFolderChanges::Keep(Drive& drive, Change change) {
  if (drive.overflowed) return;
  if (drive.changes.size() >= kMaxHeldChanges) {
    drive.overflowed = true;
    drive.changes = {};
    return;
  }
  drive.changes.push_back(std::move(change));
}

void HeldFolderChanges::OnDirWatchStarted(DirectoryWatcher& sender, const std::string& dirName,
                                          bool watchSubFolders) {
  target_.OnDirWatchStarted(sender, dirName, watchSubFolders);
}

void HeldFolderChanges::OnDirWatchStopped(DirectoryWatcher& sender) {
  target_.OnDirWatchStopped(sender);
}

void HeldFolderChanges::OnNewFileCreated(DirectoryWatcher& sender, const std::string& fileName) {
  if (Drive* drive = HeldDrive(sender)) {
    Keep(*drive, {Kind::kCreated, fileName, {}});
  } else {
    target_.OnNewFileCreated(sender, fileName);
  }
}

void HeldFolderChanges::OnFileChanged(DirectoryWatcher& sender, const std::string& fileName) {
  target_.OnFileChanged(sender, fileName);
}

void HeldFolderChanges::OnFileDeleted(DirectoryWatcher& sender, const std::string& fileName) {
  if (Drive* drive = HeldDrive(sender)) {
    Keep(*drive, {Kind::kDeleted, fileName, {}});
  } else {
    target_.OnFileDeleted(sender, fileName);
  }
}

void HeldFolderChanges::OnFileRenamed(DirectoryWatcher& sender, const std::string& oldFileName,
                                      const std::string& newFileName) {
  if (Drive* drive = HeldDrive(sender)) {
    Keep(*drive, {Kind::kRenamed, oldFileName, newFileName});
  } else {
    target_.OnFileRenamed(sender, oldFileName, newFileName);
  }
}

void HeldFolderChanges::OnFileError(DirectoryWatcher& sender, const std::string& errorMessage) {
  // The thread has ended: what was held no longer tells the whole story,
  // and the drive's monitor is started afresh after the walk.
  Discard(sender.Tag());
  target_.OnFileError(sender, errorMessage);
}

void HeldFolderChanges::OnChangesLost(DirectoryWatcher& sender, const std::string& dirName) {
  target_.OnChangesLost(sender, dirName);
}

}  // namespace dv
