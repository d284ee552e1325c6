#pragma once
// The icon that a disc's autorun.inf names in its [Autorun] section.

#include <optional>
#include <string>
#include <string_view>

#include "platform/drive_probe.h"

namespace dv {

// An icon inside a file: the index-th icon (0 for an icon file's own).
struct IconSource {
  std::string file;
  int index = 0;
  bool operator==(const IconSource&) const = default;
};

// Whether a file name from a disc can be followed: a relative path that
// stays below the drive root. A disc is not trusted to name UNC paths, other
// drives, streams, parent folders or devices (CON, NUL, COM1, ...); following
// them would touch other computers or block the user-interface thread.
bool IsSafeAutorunPath(std::string_view value);

// The icon named by "X:\autorun.inf", resolved against the drive root; none
// when the file or the value is missing, unsafe, or names no icon.
std::optional<IconSource> FindAutorunIcon(DriveProbe& probe, char letter);

}  // namespace dv
