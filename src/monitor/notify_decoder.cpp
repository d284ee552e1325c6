/*
 * Decodes a directory watch buffer record by record, turning each UTF-16 name into a code-page
 * path under the given directory, and lays such buffers out again for tests. DecodeNotifyBuffer
 * follows the next-entry offsets until one is zero, checks each header and name length against the
 * buffer before reading it, and carries one flag from record to record so that a rename with a
 * dropped half is rewritten as a removal or a creation. BuildNotifyBuffer writes the same layout,
 * so its output feeds straight back into the decoder.
 */
#include "monitor/notify_decoder.h"

#include <cstring>

#include "common/cp1252.h"
#include "monitor/feedback.h"

namespace dv {
namespace {

// Built byte by byte, so the result does not depend on the host's byte order or on offset being
// aligned; the caller must make sure four bytes remain.
uint32_t ReadUint32(std::span<const std::byte> data, size_t offset) {
  unsigned char b[4];
  std::memcpy(b, data.data() + offset, 4);
  return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

// An odd trailing byte would be ignored, but the decoder rejects odd name lengths before calling
// this.
std::u16string ReadName(std::span<const std::byte> data, size_t offset, size_t bytes) {
  std::u16string name(bytes / 2, u'\0');
  for (size_t i = 0; i < name.size(); ++i) {
    const auto lo = static_cast<unsigned char>(data[offset + 2 * i]);
    const auto hi = static_cast<unsigned char>(data[offset + 2 * i + 1]);
    name[i] = static_cast<char16_t>(lo | hi << 8);
  }
  return name;
}

// A relative path of folder names: no empty component, no control character.
bool IsUsableRelativePath(std::string_view name) {
  // Rejects names such as "a\\", "\\a" and "a\\\\b", whose empty component would name a parent
  // folder or the root.
  if (name.empty() || name.front() == '\\' || name.back() == '\\') return false;
  if (name.find("\\\\") != std::string_view::npos) return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

}  // namespace

DecodeResult DecodeNotifyBuffer(std::span<const std::byte> data, std::string_view directory,
                                std::vector<DecodedChange>& out) {
  DecodeResult result;
  if (data.size() < kNotifyHeaderBytes) {
    result.status = DecodeStatus::kChangesLost;
    return result;
  }
  bool oldNameDropped = false;  // the old half of a rename was left out
  const size_t firstOfBuffer = out.size();
  std::string converted;
  size_t offset = 0;
  for (;;) {
    // Checking offset against the size first keeps the subtraction from wrapping when an earlier
    // next offset jumped past the end.
    if (offset > data.size() || data.size() - offset < kNotifyHeaderBytes) {
      result.status = DecodeStatus::kMalformed;
      return result;
    }
    const uint32_t next = ReadUint32(data, offset);
    const uint32_t action = ReadUint32(data, offset + 4);
    const uint32_t nameBytes = ReadUint32(data, offset + 8);
    const size_t nameOffset = offset + kNotifyHeaderBytes;
    // A nonzero next must skip at least the header and the name, so records cannot overlap: a
    // 10-byte name needs next of at least 22.
    if (nameBytes % 2 != 0 || nameBytes > data.size() - nameOffset ||
        (next != 0 && next < kNotifyHeaderBytes + nameBytes)) {
      result.status = DecodeStatus::kMalformed;
      return result;
    }
    const bool exact = Utf16ToCp1252(ReadName(data, nameOffset, nameBytes), converted);
    const bool usable = exact && IsUsableRelativePath(converted) && action >= kFeedbackAdded &&
                        action <= kFeedbackRenamedNewName;
    if (!usable) {
      ++result.dropped;
      // Only a kept old half from this same buffer is rewritten; firstOfBuffer keeps changes left
      // in out by earlier buffers untouched.
      if (action == kFeedbackRenamedNewName && out.size() > firstOfBuffer &&
          out.back().action == kFeedbackRenamedOldName) {
        out.back().action = kFeedbackRemoved;  // renamed to a name we cannot hold
      }
      // Any other dropped record clears the flag, so it only ever refers to the record just
      // before.
      oldNameDropped = action == kFeedbackRenamedOldName;
    } else {
      int32_t value = static_cast<int32_t>(action);
      if (value == kFeedbackRenamedNewName && oldNameDropped) value = kFeedbackAdded;
      oldNameDropped = false;
      std::string path;
      path.reserve(directory.size() + converted.size());
      path.append(directory).append(converted);
      out.push_back({value, std::move(path)});
    }
    if (next == 0) break;
    offset += next;
  }
  return result;
}

std::vector<std::byte> BuildNotifyBuffer(std::span<const RawNotifyRecord> records) {
  std::vector<std::byte> buffer;
  auto put32 = [&buffer](size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) buffer[at + i] = static_cast<std::byte>(v >> (8 * i));
  };
  for (size_t r = 0; r < records.size(); ++r) {
    const size_t start = buffer.size();
    const std::u16string& name = records[r].name;
    buffer.resize(start + kNotifyHeaderBytes + name.size() * 2);
    put32(start + 4, records[r].action);
    put32(start + 8, static_cast<uint32_t>(name.size() * 2));
    for (size_t i = 0; i < name.size(); ++i) {
      buffer[start + kNotifyHeaderBytes + 2 * i] = static_cast<std::byte>(name[i] & 0xFF);
      buffer[start + kNotifyHeaderBytes + 2 * i + 1] = static_cast<std::byte>(name[i] >> 8);
    }
    if (r + 1 < records.size()) {
      // Pads each record but the last to a 4-byte boundary, for example 12 + 6 = 18 bytes becomes
      // 20; the last record's offset stays 0 from the zero-filled resize.
      buffer.resize((buffer.size() + 3) / 4 * 4);
      put32(start, static_cast<uint32_t>(buffer.size() - start));
    }
  }
  return buffer;
}

}  // namespace dv
