#pragma once
// A machine's drives for tests: letters, volumes, shares and files as told,
// folders that block until released, and calls that throw.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "catalog/drive_table.h"
#include "drives/drive_images.h"
#include "platform/drive_probe.h"

namespace dv::test {

struct FakeDrive {
  uint8_t type = kPlatformDriveFixed;
  bool rootExists = true;
  bool volumeReadable = true;
  VolumeInfo volume;
  int64_t totalSize = -1;
  std::string remoteName;  // mapped to a share when not empty
  TempFileResult tempFile = TempFileResult::kCreated;
  bool removeFails = false;
};

class FakeDriveProbe final : public DriveProbe {
 public:
  // Set up before the calls; the calls may come from several threads.
  std::map<char, FakeDrive> drives;
  std::set<std::string> files;  // full paths as given
  std::map<std::tuple<std::string, std::string, std::string>, std::string> iniValues;
  std::map<std::string, int> iconCounts;

  // Folder tests of these paths wait until ReleaseBlocked().
  void Block(const std::string& path);
  void ReleaseBlocked();
  // Folder tests of these paths throw std::runtime_error(message).
  std::map<std::string, std::string> throwing;

  std::vector<std::string> Created() const;
  std::vector<std::string> Removed() const;
  int FolderTests() const { return folderTests_; }

  uint32_t LogicalDrives() override;
  uint8_t DriveType(char letter) override;
  bool VolumeInformation(char letter, VolumeInfo& info) override;
  int64_t TotalSize(char letter) override;
  bool NetworkConnection(char letter, std::string& remoteName) override;
  bool DirectoryExists(const std::string& path) override;
  bool OpenDirectory(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  TempFileResult CreateTempFile(const std::string& folder, const std::string& prefix,
                                std::string& name) override;
  bool RemoveFile(const std::string& path) override;
  std::string ReadIniValue(const std::string& file, const std::string& section,
                           const std::string& key) override;
  int CountIcons(const std::string& file) override;

 private:
  const FakeDrive* Find(char letter) const;
  bool FolderTest(const std::string& path);

  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::set<std::string> blocked_;
  std::vector<std::string> created_, removed_;
  std::atomic<int> folderTests_{0};
};

// An image list that records the icons appended to it.
class FakeDriveImages final : public DriveImages {
 public:
  std::vector<IconSource> appended;
  bool loadFails = false;

  int StandardCount() const override { return kStandardDriveImageCount; }
  int Count() const override {
    return kStandardDriveImageCount + static_cast<int>(appended.size());
  }
  int AppendIcon(const IconSource& icon) override;
};

}  // namespace dv::test
