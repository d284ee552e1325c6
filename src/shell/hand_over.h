#pragma once
// What a second instance (or the Explorer extension) hands to the running
// main window, and how the running one reads it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dv {

// The main window's messages, part of the program's external interface.
inline constexpr unsigned kMsgShowRequest = 1125;   // WM_USER + 101
inline constexpr unsigned kMsgTrayCallback = 1126;  // WM_USER + 102
inline constexpr unsigned kMsgExitRequest = 1131;   // WM_USER + 107

inline constexpr char kApplicationTitle[] = "Dirvane 1.3";

// The add-favorite record is dwData 0 and the path's 8-bit characters plus
// one NUL. Records beyond this size are not paths and are ignored.
inline constexpr uintptr_t kAddFavoriteRecordType = 0;
inline constexpr size_t kMaxAddFavoriteRecord = 32768;

// The bytes of the record for path (the path and one NUL).
std::string BuildAddFavoriteRecord(std::string_view path);

// The carried text up to its first NUL, never reading past size; a record
// without a NUL gives all its bytes. Nothing for a record of another type,
// an empty one or an oversized one.
std::optional<std::string> ReadAddFavoriteRecord(uintptr_t type, const void* data, size_t size);

}  // namespace dv
