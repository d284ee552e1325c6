#pragma once
// Remembers what each shortcut of the Recent folder points at, so the two
// lists and every refresh read a shortcut file again only when it was
// written since.

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "recent/date_filter.h"
#include "recent/shortcut_reader.h"

namespace dv {

class ShortcutCache {
 public:
  explicit ShortcutCache(ShortcutReader& reader, size_t capacity = 20000)
      : reader_(reader), capacity_(capacity) {}

  // The stored target of the shortcut at path; read again when the item's
  // last write differs from the one remembered. An item without a known
  // date is always read.
  std::optional<ShortcutTarget> Read(const std::string& path, const ItemDate& date);
  // Reads the shortcuts among these that Read would read, all at once (the
  // reader may spread them over threads), so a list's first fill does not
  // wait for each file in turn.
  void Prefetch(const std::vector<std::pair<std::string, ItemDate>>& items);

 private:
  struct Entry {
    LocalDateTime written;
    std::optional<ShortcutTarget> target;
  };
  ShortcutReader& reader_;
  size_t capacity_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace dv
