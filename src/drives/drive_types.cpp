#include "drives/drive_types.h"

#include "catalog/drive_table.h"

namespace dv {
namespace {

std::string RemovableTypeName(char letter, int64_t size) {
  const bool floppyLetter = letter == 'A' || letter == 'B';
  std::string name = "Unknown";
  if (floppyLetter && size == -1) name = "Floppy";
  if (floppyLetter && size <= kFloppyMaxBytes) name = "Floppy";
  if (size == -1 && name == "Unknown") name = "Removable";
  if (size > kFloppyMaxBytes) name = "Removable";
  return name;
}

// Position of the backslash that ends the server, or npos.
size_t ServerEnd(std::string_view remoteName) {
  if (remoteName.size() < 2 || remoteName[0] != '\\' || remoteName[1] != '\\') {
    return std::string_view::npos;
  }
  return remoteName.find('\\', 2);
}

}  // namespace

std::string DriveTypeName(uint8_t platformType, char letter, int64_t removableSize) {
  switch (platformType) {
    case kPlatformDriveFixed:
      return "Fixed";
    case kPlatformDriveRemote:
      return "Network";
    case kPlatformDriveCdrom:
      return "CDROM";
    case kPlatformDriveRamdisk:
      return "RAM";
    case kPlatformDriveRemovable:
      return RemovableTypeName(letter, removableSize);
    default:
      return "Unknown";
  }
}

std::string_view DefaultDisplayName(std::string_view typeName) {
  if (typeName == "Floppy") return "Floppy Drive";
  if (typeName == "Fixed") return "Local Drive";
  if (typeName == "Network") return "Network Drive";
  if (typeName == "CDROM") return "CD-DVD Drive";
  if (typeName == "RAM") return "RamDisk Drive";
  if (typeName == "Removable") return "Removable Drive";
  return "Unknown Drive";
}

std::string ServerPart(std::string_view remoteName) {
  const size_t end = ServerEnd(remoteName);
  if (end == std::string_view::npos) return {};
  return std::string(remoteName.substr(2, end - 2));
}

std::string SharePart(std::string_view remoteName) {
  const size_t end = ServerEnd(remoteName);
  if (end == std::string_view::npos) return {};
  return std::string(remoteName.substr(end + 1));
}

}  // namespace dv
