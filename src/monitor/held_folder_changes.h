#pragma once
// Folder changes of a drive whose catalog a walk is rebuilding. The drive's
// monitor keeps running through the walk; what it reports meanwhile is held
// here and applied to the new catalog once the walk has put it in place, so
// a folder made while the walk runs is not lost between the old catalog and
// the new one. Everything else passes straight on.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "catalog/catalog_tree.h"
#include "catalog/drive_table.h"
#include "monitor/dir_watch.h"

namespace dv {

// More held changes than this and the drive is read again instead.
inline constexpr size_t kMaxHeldChanges = 10000;

class HeldFolderChanges final : public DirWatchEvents {
 public:
  explicit HeldFolderChanges(DirWatchEvents& target) : target_(target) {}

  void Hold(int driveIndex);
  bool Holding(int driveIndex) const;
  size_t HeldCount(int driveIndex) const;
  // Applies what was held, in the order it came, and stops holding. A
  // change the walk has already seen is one the target takes as done (a
  // creation of a catalogued folder, a deletion or rename of one that is not
  // there); a rename onto a folder the walk listed only removes the old one.
  // When more came than could be held, the target hears that changes were
  // lost instead (it has the drive read again).
  void Release(int driveIndex, DirectoryWatcher& sender, const CatalogTree& tree);
  // Forgets what was held (the drive's monitor stops) and stops holding.
  void Discard(int driveIndex);

  void OnDirWatchStarted(DirectoryWatcher& sender, const std::string& dirName,
                         bool watchSubFolders) override;
  void OnDirWatchStopped(DirectoryWatcher& sender) override;
  void OnNewFileCreated(DirectoryWatcher& sender, const std::string& fileName) override;
  void OnFileChanged(DirectoryWatcher& sender, const std::string& fileName) override;
  void OnFileDeleted(DirectoryWatcher& sender, const std::string& fileName) override;
  void OnFileRenamed(DirectoryWatcher& sender, const std::string& oldFileName,
                     const std::string& newFileName) override;
  void OnFileError(DirectoryWatcher& sender, const std::string& errorMessage) override;
  void OnChangesLost(DirectoryWatcher& sender, const std::string& dirName) override;

 private:
  enum class Kind { kCreated, kDeleted, kRenamed };
  struct Change {
    Kind kind;
    std::string path;
    std::string newPath;
  };
  struct Drive {
    bool holding = false;
    bool overflowed = false;
    std::vector<Change> changes;
  };
  // The drive's record when its changes are held, else null.
  Drive* HeldDrive(const DirectoryWatcher& sender);
  void Keep(Drive& drive, Change change);

  DirWatchEvents& target_;
  std::array<Drive, kDriveCount> drives_{};
};

}  // namespace dv
