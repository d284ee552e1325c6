#pragma once
// What the two recent lists keep, in which order, and how they count.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recent/date_filter.h"
#include "recent/shortcut_reader.h"

namespace dv {

// An item of the Recent folder is kept when its shortcut's target is of the
// list's kind and its date passes the filter. An item that is not a readable
// shortcut (the folder's hidden settings file) is kept in both lists and
// never filtered by date.
bool AcceptRecentItem(RecentListKind kind, const DateFilter& filter,
                      const std::optional<ShortcutTarget>& shortcut, const ItemDate& date,
                      const LocalDateTime& now);

enum class RecentColumn { kName = 0, kModified = 1 };
enum class SortDirection { kAscending, kDescending };

// Every list starts sorted by Modified, newest first.
struct RecentSort {
  RecentColumn column = RecentColumn::kModified;
  SortDirection direction = SortDirection::kDescending;
};

// A click on a column header: the sorted column turns round, another one
// becomes the sorted column, ascending.
RecentSort SortAfterHeaderClick(RecentSort sort, RecentColumn clicked);

struct RecentSortKey {
  std::string name;  // display name
  ItemDate date;
};

// <0, 0 or >0, ascending. Names compare ignoring the case of a to z; an item
// without a date sorts before dated ones.
int CompareRecent(const RecentSortKey& a, const RecentSortKey& b, RecentColumn column);

// The order of the rows (indexes into keys) for sort. Equal rows keep their
// enumeration order; folders are not grouped first.
std::vector<size_t> RecentRowOrder(const std::vector<RecentSortKey>& keys, RecentSort sort);

// "Folders Found: 12" or "Docs Found: 3" for the status bar.
std::string RecentCountText(RecentListKind kind, size_t rows);
// The page's tab caption: "Recent Folders" or "Recent Docs".
std::string_view RecentTabCaption(RecentListKind kind);

}  // namespace dv
