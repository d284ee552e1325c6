/*
 * Caches each shortcut's target under its upper-cased path, together with the item's local write
 * time, and reuses an entry only when that time matches exactly; otherwise it asks the
 * ShortcutReader. Prefetch fills the same map in one ReadMany batch that later Read calls answer
 * from. A map that would pass its capacity is emptied rather than trimmed.
 */
#include "recent/shortcut_cache.h"

#include "common/ascii.h"

namespace dv {
namespace {

bool SameTime(const LocalDateTime& a, const LocalDateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second && a.millisecond == b.millisecond;
}

// Windows paths name the same file whatever the case of a to z.
std::string KeyOf(const std::string& path) {
  std::string key = path;
  for (char& c : key) c = AsciiUpper(c);
  return key;
}

}  // namespace

std::optional<ShortcutTarget> ShortcutCache::Read(const std::string& path, const ItemDate& date) {
  // With no found date there is nothing to compare against, so the item is read each time and
  // never stored.
  if (date.lookup != ItemDate::Lookup::kFound) return reader_.Read(path);
  const std::string key = KeyOf(path);
  const auto it = entries_.find(key);
  if (it != entries_.end() && SameTime(it->second.written, date.when)) return it->second.target;
  // Shortcuts of deleted items stay behind; a full cache starts over.
  if (it == entries_.end() && entries_.size() >= capacity_) entries_.clear();
  auto target = reader_.Read(path);
  entries_[key] = {date.when, target};
  return target;
}

void ShortcutCache::Prefetch(const std::vector<std::pair<std::string, ItemDate>>& items) {
  std::vector<std::string> paths;
  std::vector<std::pair<std::string, LocalDateTime>> keys;
  for (const auto& [path, date] : items) {
    if (date.lookup != ItemDate::Lookup::kFound) continue;  // never kept
    std::string key = KeyOf(path);
    const auto it = entries_.find(key);
    if (it != entries_.end() && SameTime(it->second.written, date.when)) continue;
    paths.push_back(path);
    keys.emplace_back(std::move(key), date.when);
  }
  if (paths.empty()) return;
  // For example, with capacity 20000, 19990 entries and 20 paths to read, the map is emptied
  // before the batch.
  if (entries_.size() + paths.size() > capacity_) entries_.clear();
  std::vector<std::optional<ShortcutTarget>> targets = reader_.ReadMany(paths);
  // The loop is bounded by both sizes, so a shortcut left without a result is simply read later by
  // Read.
  for (size_t i = 0; i < keys.size() && i < targets.size(); ++i) {
    entries_[keys[i].first] = {keys[i].second, std::move(targets[i])};
  }
}

}  // namespace dv
