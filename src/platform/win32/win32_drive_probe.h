/*
 * Declares the Windows DriveProbe; its methods keep no fields and answer each question with one or
 * two system calls.
 */
#pragma once
// The drive questions answered by Windows.

#include "platform/drive_probe.h"

namespace dv {

class Win32DriveProbe final : public DriveProbe {
 public:
  uint32_t LogicalDrives() override;
  uint8_t DriveType(char letter) override;
  bool VolumeInformation(char letter, VolumeInfo& info) override;
  int64_t TotalSize(char letter) override;
  bool NetworkConnection(char letter, std::string& remoteName) override;
  bool DirectoryExists(const std::string& path) override;
  bool OpenDirectory(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  // On kCreated, name holds the path of a file that now exists and is left for the caller to
  // remove.
  TempFileResult CreateTempFile(const std::string& folder, const std::string& prefix,
                                std::string& name) override;
  bool RemoveFile(const std::string& path) override;
  std::string ReadIniValue(const std::string& file, const std::string& section,
                           const std::string& key) override;
  int CountIcons(const std::string& file) override;
};

}  // namespace dv
