#pragma once
// Drive type names, display names and the parts of a network drive's remote
// name.

#include <cstdint>
#include <string>
#include <string_view>

namespace dv {

// The largest medium that still counts as a floppy disk (1.44 MB).
inline constexpr int64_t kFloppyMaxBytes = 1457664;

// Type name of a drive from its platform type. For a removable drive the
// medium's total size decides (-1: no medium or unreadable); it is ignored
// for every other type.
std::string DriveTypeName(uint8_t platformType, char letter, int64_t removableSize);

// What the drive lists show when a drive has no label.
std::string_view DefaultDisplayName(std::string_view typeName);

// \\server\share: "server" and "share"; both empty when the name does not
// begin with two backslashes or holds no backslash after the server.
std::string ServerPart(std::string_view remoteName);
std::string SharePart(std::string_view remoteName);

}  // namespace dv
