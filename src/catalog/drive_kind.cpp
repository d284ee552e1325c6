/*
 * Maps the platform's drive type to a DriveKind, and turns kinds into their display text and
 * catalog file code and back. All of this goes through the one kNames table. Every lookup walks
 * the table in order and returns the first match. Because of that, the "Unknown" text that kNoRoot
 * shares with kUnknown reads back as kUnknown, which comes first.
 */
#include "catalog/drive_kind.h"

#include <array>

#include "platform/drive_probe.h"

namespace dv {
namespace {

struct KindNames {
  DriveKind kind;
  std::string_view text;
  std::string_view code;
};

// The order matters for the reverse lookups: kUnknown comes before kNoRoot, so the text "Unknown"
// yields kUnknown and never kNoRoot.
constexpr std::array<KindNames, 8> kNames = {{
    {DriveKind::kFixed, "Fixed", "FIX"},
    {DriveKind::kRemovable, "Removable", "REM"},
    {DriveKind::kFloppy, "Floppy", "FLP"},
    {DriveKind::kCdrom, "CDROM", "CDR"},
    {DriveKind::kNetwork, "Network", "NET"},
    {DriveKind::kRamDisk, "RAM", "RAM"},
    {DriveKind::kUnknown, "Unknown", ""},
    {DriveKind::kNoRoot, "Unknown", ""},
}};

// The medium size decides the kind. Examples: 'A' with size -1 passes the size test, because -1 <=
// kFloppyMaxBytes, and so gives kFloppy. 'E' with -1 gives kRemovable. 'C' with 720000 is neither
// a floppy letter nor above floppy size, so it gives kUnknown.
DriveKind RemovableKind(char letter, int64_t size) {
  const bool floppyLetter = letter == 'A' || letter == 'B';
  if (floppyLetter && size <= kFloppyMaxBytes) return DriveKind::kFloppy;
  if (size == -1 || size > kFloppyMaxBytes) return DriveKind::kRemovable;
  return DriveKind::kUnknown;
}

}  // namespace

DriveKind DriveKindOf(uint32_t platformType, char letter, int64_t removableSize) {
  switch (platformType) {
    case kPlatformDriveNoRootDir:
      return DriveKind::kNoRoot;
    case kPlatformDriveRemovable:
      return RemovableKind(letter, removableSize);
    case kPlatformDriveFixed:
      return DriveKind::kFixed;
    case kPlatformDriveRemote:
      return DriveKind::kNetwork;
    case kPlatformDriveCdrom:
      return DriveKind::kCdrom;
    case kPlatformDriveRamdisk:
      return DriveKind::kRamDisk;
    default:
      return DriveKind::kUnknown;
  }
}

std::string_view DriveKindText(DriveKind kind) {
  for (const KindNames& n : kNames) {
    if (n.kind == kind) return n.text;
  }
  // This fallback is reached only for a value that has no row in kNames, such as a cast integer.
  return "Unknown";
}

DriveKind DriveKindFromText(std::string_view text) {
  for (const KindNames& n : kNames) {
    if (n.text == text) return n.kind;
  }
  return DriveKind::kUnknown;
}

std::string_view DriveKindCode(DriveKind kind) {
  for (const KindNames& n : kNames) {
    if (n.kind == kind) return n.code;
  }
  return {};
}

DriveKind DriveKindFromCode(std::string_view code) {
  for (const KindNames& n : kNames) {
    // An empty code never matches, so the two empty-code rows are never returned here; an empty
    // code falls through to kUnknown.
    if (!code.empty() && n.code == code) return n.kind;
  }
  return DriveKind::kUnknown;
}

}  // namespace dv
