/*
 * Decides which Recent folder items each list shows and in what order. AcceptRecentItem checks the
 * kind of a shortcut's target before handing the date to PassesDateFilter. The sort state changes
 * with header clicks. RecentRowOrder sorts row indexes with CompareRecent, so the caller reorders
 * its rows without moving the keys.
 */
#include "recent/recent_list.h"

#include <algorithm>
#include <numeric>

#include "common/ascii.h"

namespace dv {

bool AcceptRecentItem(RecentListKind kind, const DateFilter& filter,
                      const std::optional<ShortcutTarget>& shortcut, const ItemDate& date,
                      const LocalDateTime& now) {
  if (!shortcut) return true;
  const bool wantFolders = kind == RecentListKind::kFolders;
  // A folder target is dropped from Recent Docs and a document target from Recent Folders before
  // any date test.
  if (shortcut->IsFolder() != wantFolders) return false;
  return PassesDateFilter(kind, filter, date, now);
}

RecentSort SortAfterHeaderClick(RecentSort sort, RecentColumn clicked) {
  if (clicked == sort.column) {
    sort.direction = sort.direction == SortDirection::kAscending ? SortDirection::kDescending
                                                                 : SortDirection::kAscending;
    return sort;
  }
  return {clicked, SortDirection::kAscending};
}

namespace {

int CompareTimes(const LocalDateTime& a, const LocalDateTime& b) {
  const int fields[2][6] = {{a.year, a.month, a.day, a.hour, a.minute, a.second},
                            {b.year, b.month, b.day, b.hour, b.minute, b.second}};
  for (int i = 0; i < 6; ++i) {
    // Milliseconds are not compared, so two times within the same second are equal.
    if (fields[0][i] != fields[1][i]) return fields[0][i] < fields[1][i] ? -1 : 1;
  }
  return 0;
}

}  // namespace

int CompareRecent(const RecentSortKey& a, const RecentSortKey& b, RecentColumn column) {
  if (column == RecentColumn::kName) return CompareTextAscii(a.name, b.name);
  const bool aDated = a.date.lookup == ItemDate::Lookup::kFound;
  const bool bDated = b.date.lookup == ItemDate::Lookup::kFound;
  // Only kFound counts as dated. kNoDate and kFailed items compare equal to each other.
  if (aDated != bDated) return aDated ? 1 : -1;
  return aDated ? CompareTimes(a.date.when, b.date.when) : 0;
}

std::vector<size_t> RecentRowOrder(const std::vector<RecentSortKey>& keys, RecentSort sort) {
  std::vector<size_t> order(keys.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const bool descending = sort.direction == SortDirection::kDescending;
  // stable_sort keeps equal rows in enumeration order in both directions, because a descending
  // sort flips the test instead of reversing the result.
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    const int c = CompareRecent(keys[x], keys[y], sort.column);
    return descending ? c > 0 : c < 0;
  });
  return order;
}

std::string RecentCountText(RecentListKind kind, size_t rows) {
  return (kind == RecentListKind::kFolders ? "Folders Found: " : "Docs Found: ") +
         std::to_string(rows);
}

std::string_view RecentTabCaption(RecentListKind kind) {
  return kind == RecentListKind::kFolders ? "Recent Folders" : "Recent Docs";
}

}  // namespace dv
