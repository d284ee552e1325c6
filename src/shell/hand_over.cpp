/*
 * Writes and reads the add-favorite record passed between instances: the path's bytes followed by
 * one NUL.
 */
#include "shell/hand_over.h"

#include <cstring>

namespace dv {

std::string BuildAddFavoriteRecord(std::string_view path) {
  std::string record(path);
  record += '\0';
  return record;
}

std::optional<std::string> ReadAddFavoriteRecord(uintptr_t type, const void* data, size_t size) {
  if (type != kAddFavoriteRecordType || data == nullptr || size == 0 ||
      size > kMaxAddFavoriteRecord) {
    return std::nullopt;
  }
  const char* bytes = static_cast<const char*>(data);
  const void* nul = std::memchr(bytes, '\0', size);
  // Bytes after the first NUL are ignored: "abc\0de" with size 6 gives "abc".
  const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : size;
  return std::string(bytes, length);
}

}  // namespace dv
