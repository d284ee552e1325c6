#pragma once
// Turns the change records that the system writes into a directory watch
// buffer (FILE_NOTIFY_INFORMATION: next-entry offset, action, name length in
// bytes, UTF-16 name; little-endian) into full paths in the program's code
// page. Works on plain bytes, so it runs and is tested on any platform.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

struct DecodedChange {
  int32_t action;  // kFeedbackAdded .. kFeedbackRenamedNewName
  std::string path;
  bool operator==(const DecodedChange&) const = default;
};

enum class DecodeStatus {
  kOk,
  // The buffer holds no records: the system dropped reports.
  kChangesLost,
  // A record points outside the buffer; the records before it were decoded.
  kMalformed,
};

struct DecodeResult {
  DecodeStatus status = DecodeStatus::kOk;
  // Records left out because their name has characters the code page cannot
  // hold, or is no usable relative path. Cutting such a name short would
  // name another folder (its parent, or the drive root).
  size_t dropped = 0;
};

// Size of the fixed part of a record.
inline constexpr size_t kNotifyHeaderBytes = 12;

// Appends one change per usable record to out. directory ends with "\".
// A rename whose one half is dropped becomes what it is for the catalog: the
// old name alone a removal, the new name alone a creation.
DecodeResult DecodeNotifyBuffer(std::span<const std::byte> data, std::string_view directory,
                                std::vector<DecodedChange>& out);

struct RawNotifyRecord {
  uint32_t action;
  std::u16string name;
};

// Lays records out as the system does (each one starting on a 4-byte
// boundary, the last with offset 0): how tests and benchmarks make buffers.
std::vector<std::byte> BuildNotifyBuffer(std::span<const RawNotifyRecord> records);

}  // namespace dv
