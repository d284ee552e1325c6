#pragma once
// What kind of drive a letter stands for, and its texts in lines and files.

#include <cstdint>
#include <string_view>

namespace dv {

enum class DriveKind : uint8_t {
  kUnknown,
  kNoRoot,  // the letter names no drive root
  kRemovable,
  kFixed,
  kNetwork,
  kCdrom,
  kRamDisk,
  kFloppy,
};

// The largest medium that still counts as a floppy disk (1.44 MB).
inline constexpr int64_t kFloppyMaxBytes = 1457664;

// The kind of a drive from the platform's drive type (GetDriveType). For a
// removable drive the medium's total size decides (-1: no medium or
// unreadable): a floppy on A: or B:, a removable drive above floppy size or
// without a medium, otherwise unknown. The size is ignored for every other
// type.
DriveKind DriveKindOf(uint32_t platformType, char letter, int64_t removableSize);

// "Fixed", "Removable", "Floppy", "CDROM", "Network", "RAM" and "Unknown"
// (also for kNoRoot). Text that is none of them reads as kUnknown.
std::string_view DriveKindText(DriveKind kind);
DriveKind DriveKindFromText(std::string_view text);

// Three-letter code of the kind in catalog file names ("FIX", "REM", "FLP",
// "CDR", "NET", "RAM"); empty for a kind that cannot have a catalog, which
// is also what reads as kUnknown.
std::string_view DriveKindCode(DriveKind kind);
DriveKind DriveKindFromCode(std::string_view code);

}  // namespace dv
