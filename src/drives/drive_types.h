#pragma once
// Display names of drive kinds and the parts of a network drive's remote
// name.

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/drive_kind.h"

namespace dv {

// What the drive lists show when a drive has no label.
std::string_view DefaultDisplayName(DriveKind kind);

// \\server\share: "server" and "share"; both empty when the name does not
// begin with two backslashes or holds no backslash after the server.
std::string ServerPart(std::string_view remoteName);
std::string SharePart(std::string_view remoteName);

}  // namespace dv
