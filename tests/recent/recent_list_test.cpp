/*
 * Checks the logic behind the recent folders and recent documents lists. It covers which shortcut
 * targets each list accepts, how header clicks change the sort, the row order a sort produces, and
 * the count and tab texts. AcceptRecentItem weighs the target's kind together with the date filter
 * from ChooseDateFilter. RecentRowOrder returns indices into the key vector instead of reordering
 * it.
 */
#include "recent/recent_list.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

constexpr auto kFolders = RecentListKind::kFolders;
constexpr auto kDocs = RecentListKind::kDocuments;

LocalDateTime At(int year, int month, int day, int hour = 12, int minute = 0) {
  return {year, month, day, hour, minute, 0, 0};
}

TEST(RecentList, EachListKeepsItsKindOfTargetAndUnreadableItemsShowInBoth) {
  const LocalDateTime now = At(2007, 3, 5);
  const ShortcutTarget folder{"", "C:\\Work", kTargetDirectory};
  const ShortcutTarget document{"", "C:\\Work\\a.txt", 0x20};
  const ShortcutTarget noTarget{"printer", "", 0};
  const ItemDate lastYear = ItemDate::Found(At(2006, 1, 1));
  // For every date choice, and even with a failed date lookup that passes any filter, the kind of
  // target decides. A folder is refused by the documents list, a document by the folders list, and
  // a target with no path by the folders list.
  for (int row = 0; row < 7; ++row) {
    const DateChoice choice = DateChoiceAt(row);
    const DateFilter folders = ChooseDateFilter(kFolders, choice, now);
    const DateFilter docs = ChooseDateFilter(kDocs, choice, now);
    EXPECT_FALSE(AcceptRecentItem(kDocs, docs, folder, ItemDate::Failed(), now));
    EXPECT_FALSE(AcceptRecentItem(kFolders, folders, document, ItemDate::Failed(), now));
    EXPECT_FALSE(AcceptRecentItem(kFolders, folders, noTarget, ItemDate::Failed(), now));
    // Not a shortcut: shown whatever the date says.
    EXPECT_TRUE(AcceptRecentItem(kFolders, folders, std::nullopt, lastYear, now));
    EXPECT_TRUE(AcceptRecentItem(kDocs, docs, std::nullopt, ItemDate::None(), now));
  }
  // Under Today, last year's document fails on its date, while the pathless target dated now is
  // accepted by the documents list.
  const DateFilter today = ChooseDateFilter(kDocs, DateChoice::kToday, now);
  EXPECT_FALSE(AcceptRecentItem(kDocs, today, document, lastYear, now));
  EXPECT_TRUE(AcceptRecentItem(kDocs, today, noTarget, ItemDate::Found(now), now));
}

TEST(RecentList, HeaderClicksTurnTheSortedColumnAndStartOthersAscending) {
  RecentSort sort;  // Modified, descending
  // Clicking the sorted column flips its direction, and clicking another column switches to it
  // ascending. Coming back to Modified therefore starts ascending, not descending as it does by
  // default.
  sort = SortAfterHeaderClick(sort, RecentColumn::kModified);
  EXPECT_EQ(sort.column, RecentColumn::kModified);
  EXPECT_EQ(sort.direction, SortDirection::kAscending);
  sort = SortAfterHeaderClick(sort, RecentColumn::kName);
  EXPECT_EQ(sort.column, RecentColumn::kName);
  EXPECT_EQ(sort.direction, SortDirection::kAscending);
  sort = SortAfterHeaderClick(sort, RecentColumn::kName);
  EXPECT_EQ(sort.direction, SortDirection::kDescending);
  sort = SortAfterHeaderClick(sort, RecentColumn::kModified);
  EXPECT_EQ(sort.column, RecentColumn::kModified);
  EXPECT_EQ(sort.direction, SortDirection::kAscending);
}

// Maps the indices from RecentRowOrder back to names, so whole orders can be compared at once.
std::vector<std::string> NamesInOrder(const std::vector<RecentSortKey>& keys, RecentSort sort) {
  std::vector<std::string> names;
  for (const size_t i : RecentRowOrder(keys, sort)) names.push_back(keys[i].name);
  return names;
}

TEST(RecentList, RowsSortByNameIgnoringCaseOrByDateWithUndatedFirst) {
  // Names compare without regard to case, so Alpha.lnk comes before alpha2.lnk, which comes before
  // beta.lnk. The undated desktop.ini sorts as the oldest: first when ascending and last when
  // descending.
  const std::vector<RecentSortKey> keys = {
      {"beta.lnk", ItemDate::Found(At(2007, 3, 5, 9, 30))},
      {"Alpha.lnk", ItemDate::Found(At(2007, 3, 5, 9, 31))},
      {"desktop.ini", ItemDate::None()},
      {"Gamma.lnk", ItemDate::Found(At(2006, 12, 31, 23, 59))},
      {"alpha2.lnk", ItemDate::Found(At(2007, 3, 5, 9, 30))},
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(NamesInOrder(keys, {RecentColumn::kName, SortDirection::kAscending}),
            (V{"Alpha.lnk", "alpha2.lnk", "beta.lnk", "desktop.ini", "Gamma.lnk"}));
  EXPECT_EQ(NamesInOrder(keys, {RecentColumn::kName, SortDirection::kDescending}),
            (V{"Gamma.lnk", "desktop.ini", "beta.lnk", "alpha2.lnk", "Alpha.lnk"}));
  // Equal times keep their enumeration order in both directions.
  EXPECT_EQ(NamesInOrder(keys, {RecentColumn::kModified, SortDirection::kAscending}),
            (V{"desktop.ini", "Gamma.lnk", "beta.lnk", "alpha2.lnk", "Alpha.lnk"}));
  EXPECT_EQ(NamesInOrder(keys, {RecentColumn::kModified, SortDirection::kDescending}),
            (V{"Alpha.lnk", "beta.lnk", "alpha2.lnk", "Gamma.lnk", "desktop.ini"}));
  // An empty key list gives an empty order.
  EXPECT_TRUE(RecentRowOrder({}, RecentSort{}).empty());
}

TEST(RecentList, CountTextsAndCaptions) {
  EXPECT_EQ(RecentCountText(kFolders, 0), "Folders Found: 0");
  EXPECT_EQ(RecentCountText(kDocs, 1234), "Docs Found: 1234");
  EXPECT_EQ(RecentTabCaption(kFolders), "Recent Folders");
  EXPECT_EQ(RecentTabCaption(kDocs), "Recent Docs");
}

}  // namespace
}  // namespace dv
