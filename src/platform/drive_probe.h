#pragma once
// What the program asks the system about drives and volumes. Every call
// keeps critical-error dialogs away (an empty floppy or CD drive gives a
// failure, not a system prompt). Calls that touch a path may block for the
// network's time-out; callers that must not wait use the timed path test.

#include <cstdint>
#include <string>

namespace dv {

struct VolumeInfo {
  std::string label;
  uint32_t serial = 0;
  std::string fileSystem;
};

// Platform drive types (the GetDriveType values).
enum : uint8_t {
  kPlatformDriveUnknown = 0,
  kPlatformDriveNoRootDir = 1,
  kPlatformDriveRemovable = 2,
  kPlatformDriveFixed = 3,
  kPlatformDriveRemote = 4,
  kPlatformDriveCdrom = 5,
  kPlatformDriveRamdisk = 6,
};

enum class TempFileResult {
  kCreated,         // the file exists now and its name was returned
  kWriteProtected,  // the medium refused the write (ERROR_WRITE_PROTECT)
  kFailed,          // no file was made, for any other reason
};

class DriveProbe {
 public:
  virtual ~DriveProbe() = default;

  // Bit 0 for A: to bit 25 for Z: (GetLogicalDrives).
  virtual uint32_t LogicalDrives() = 0;
  // GetDriveType of "X:\" (0 unknown ... 6 RAM disk).
  virtual uint8_t DriveType(char letter) = 0;
  virtual bool VolumeInformation(char letter, VolumeInfo& info) = 0;
  // Total bytes of the medium; -1 when there is none or it cannot be read.
  virtual int64_t TotalSize(char letter) = 0;
  // The remote name (\\server\share) behind a mapped letter.
  virtual bool NetworkConnection(char letter, std::string& remoteName) = 0;

  virtual bool DirectoryExists(const std::string& path) = 0;
  // Opens the folder for listing (backup semantics, every sharing mode) and
  // closes it again: true when the open succeeded.
  virtual bool OpenDirectory(const std::string& path) = 0;
  virtual bool FileExists(const std::string& path) = 0;

  // A new empty file in folder named prefix + unique part (GetTempFileName).
  virtual TempFileResult CreateTempFile(const std::string& folder, const std::string& prefix,
                                        std::string& name) = 0;
  virtual bool RemoveFile(const std::string& path) = 0;

  // A value of an INI file, empty when the file, section or key is missing.
  virtual std::string ReadIniValue(const std::string& file, const std::string& section,
                                   const std::string& key) = 0;
  // How many icons a file holds (0 when none or unreadable).
  virtual int CountIcons(const std::string& file) = 0;
};

}  // namespace dv
