/*
 * Answers the drive probe's questions from the maps a test fills in, and keeps a gate that holds
 * folder tests of chosen paths. Block, ReleaseBlocked and FolderTest share blocked_ under mutex_,
 * and the created and removed lists are kept under the same mutex so other threads can read them.
 * Unknown letters answer as absent: no root directory, size -1, no share, no temporary file.
 */
#include "support/fake_drive_probe.h"

#include <stdexcept>

namespace dv::test {

void FakeDriveProbe::Block(const std::string& path) {
  std::lock_guard lock(mutex_);
  blocked_.insert(path);
}

void FakeDriveProbe::ReleaseBlocked() {
  {
    std::lock_guard lock(mutex_);
    blocked_.clear();
  }
  // Notified after the lock is released; every waiting folder test rechecks its own path.
  released_.notify_all();
}

std::vector<std::string> FakeDriveProbe::Created() const {
  std::lock_guard lock(mutex_);
  return created_;
}

std::vector<std::string> FakeDriveProbe::Removed() const {
  std::lock_guard lock(mutex_);
  return removed_;
}

const FakeDrive* FakeDriveProbe::Find(char letter) const {
  const auto it = drives.find(letter);
  return it == drives.end() ? nullptr : &it->second;
}

uint32_t FakeDriveProbe::LogicalDrives() {
  uint32_t mask = 0;
  // One bit per letter from 'A' at bit 0, so drives C and E give 0x14.
  for (const auto& [letter, drive] : drives) mask |= 1u << (letter - 'A');
  return mask;
}

uint8_t FakeDriveProbe::DriveType(char letter) {
  const FakeDrive* d = Find(letter);
  return d ? d->type : uint8_t{kPlatformDriveNoRootDir};
}

bool FakeDriveProbe::VolumeInformation(char letter, VolumeInfo& info) {
  const FakeDrive* d = Find(letter);
  if (!d || !d->volumeReadable) return false;
  info = d->volume;
  return true;
}

int64_t FakeDriveProbe::TotalSize(char letter) {
  const FakeDrive* d = Find(letter);
  return d ? d->totalSize : -1;
}

bool FakeDriveProbe::NetworkConnection(char letter, std::string& remoteName) {
  const FakeDrive* d = Find(letter);
  if (!d || d->remoteName.empty()) return false;
  remoteName = d->remoteName;
  return true;
}

bool FakeDriveProbe::FolderTest(const std::string& path) {
  // Counted before any wait, so a test can see a call that is still blocked.
  ++folderTests_;
  {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [&] { return blocked_.count(path) == 0; });
  }
  // Throwing paths are checked only after the block lifts, so one path can be both blocked and
  // throwing.
  if (const auto it = throwing.find(path); it != throwing.end()) {
    throw std::runtime_error(it->second);
  }
  // A drive root such as "C:\" is answered from its drive's rootExists, not from files.
  if (path.size() == 3 && path[1] == ':' && path[2] == '\\') {
    const FakeDrive* d = Find(path[0]);
    return d && d->rootExists;
  }
  return files.count(path + "\\") > 0;  // a folder is listed with a trailing backslash
}

bool FakeDriveProbe::DirectoryExists(const std::string& path) {
  return FolderTest(path);
}
bool FakeDriveProbe::OpenDirectory(const std::string& path) {
  return FolderTest(path);
}

bool FakeDriveProbe::FileExists(const std::string& path) {
  return files.count(path) > 0;
}

TempFileResult FakeDriveProbe::CreateTempFile(const std::string& folder, const std::string& prefix,
                                              std::string& name) {
  const FakeDrive* d = folder.empty() ? nullptr : Find(folder[0]);
  const TempFileResult result = d ? d->tempFile : TempFileResult::kFailed;
  if (result == TempFileResult::kCreated) {
    // Always prefix plus "1.tmp" appended to the folder as given, so "C:\" and "dv" give
    // "C:\dv1.tmp".
    name = folder + prefix + "1.tmp";
    std::lock_guard lock(mutex_);
    created_.push_back(name);
  }
  return result;
}

bool FakeDriveProbe::RemoveFile(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    // Recorded even when the removal then fails or the letter is unknown.
    removed_.push_back(path);
  }
  const FakeDrive* d = path.empty() ? nullptr : Find(path[0]);
  return d && !d->removeFails;
}

std::string FakeDriveProbe::ReadIniValue(const std::string& file, const std::string& section,
                                         const std::string& key) {
  const auto it = iniValues.find({file, section, key});
  return it == iniValues.end() ? std::string() : it->second;
}

int FakeDriveProbe::CountIcons(const std::string& file) {
  const auto it = iconCounts.find(file);
  return it == iconCounts.end() ? 0 : it->second;
}

int FakeDriveImages::AppendIcon(const IconSource& icon) {
  if (loadFails) return -1;
  appended.push_back(icon);
  // The new icon's index, which comes after the standard images.
  return Count() - 1;
}

}  // namespace dv::test
