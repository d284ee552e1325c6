/*
 * Supplies the fallback display names of drive kinds and splits "\\server\share" names at the
 * first backslash after the server.
 */
#include "drives/drive_types.h"

namespace dv {
namespace {

// Position of the backslash that ends the server, or npos.
size_t ServerEnd(std::string_view remoteName) {
  if (remoteName.size() < 2 || remoteName[0] != '\\' || remoteName[1] != '\\') {
    return std::string_view::npos;
  }
  // The search starts after the two leading backslashes; "\\srv" alone gives npos.
  return remoteName.find('\\', 2);
}

}  // namespace

std::string_view DefaultDisplayName(DriveKind kind) {
  switch (kind) {
    case DriveKind::kFloppy:
      return "Floppy Drive";
    case DriveKind::kFixed:
      return "Local Drive";
    case DriveKind::kNetwork:
      return "Network Drive";
    case DriveKind::kCdrom:
      return "CD-DVD Drive";
    case DriveKind::kRamDisk:
      return "RamDisk Drive";
    case DriveKind::kRemovable:
      return "Removable Drive";
    default:
      return "Unknown Drive";
  }
}

std::string ServerPart(std::string_view remoteName) {
  const size_t end = ServerEnd(remoteName);
  if (end == std::string_view::npos) return {};
  return std::string(remoteName.substr(2, end - 2));
}

std::string SharePart(std::string_view remoteName) {
  const size_t end = ServerEnd(remoteName);
  if (end == std::string_view::npos) return {};
  // Everything after the server's backslash is returned, so "\\srv\docs\sub" gives "docs\sub".
  return std::string(remoteName.substr(end + 1));
}

}  // namespace dv
