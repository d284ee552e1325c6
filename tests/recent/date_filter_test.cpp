/*
 * Checks how a date choice, made at one moment for the folders list or the documents list, becomes
 * a filter and which item dates pass it later. ChooseDateFilter fixes the filter from the choice
 * and the time of choosing. PassesDateFilter is then asked for each item, given the item's date
 * and the clock at check time. Week and month choices compare only the week or month number, so
 * items from other years can pass. Today and Yesterday compare the full date.
 */
#include "recent/date_filter.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

constexpr auto kFolders = RecentListKind::kFolders;
constexpr auto kDocs = RecentListKind::kDocuments;

// Noon keeps the time clear of both day boundaries unless a case sets the hour.
LocalDateTime At(int year, int month, int day, int hour = 12) {
  return {year, month, day, hour, 0, 0, 0};
}

struct FilterCase {
  const char* what;
  RecentListKind kind;
  DateChoice choice;
  LocalDateTime now;
  LocalDateTime item;
  bool passes;
};

TEST(DateFilter, ChoicesAcrossWeekMonthAndYearBoundaries) {
  // 2008-01-02 falls in week 1, so Last Week there means week 52. 2007-12-30, in week 52, passes
  // and 2007-12-31, in week 53, fails. Last Month in January is December of any year.
  const FilterCase cases[] = {
      {"today, same day", kFolders, DateChoice::kToday, At(2007, 3, 5), At(2007, 3, 5, 0), true},
      {"today, day before", kFolders, DateChoice::kToday, At(2007, 3, 5), At(2007, 3, 4, 23),
       false},
      {"today, same day of another year", kDocs, DateChoice::kToday, At(2007, 3, 5), At(2006, 3, 5),
       false},
      {"yesterday across a year", kFolders, DateChoice::kYesterday, At(2007, 1, 1),
       At(2006, 12, 31), true},
      {"yesterday across a leap day", kDocs, DateChoice::kYesterday, At(2008, 3, 1),
       At(2008, 2, 29), true},
      {"yesterday is not today", kDocs, DateChoice::kYesterday, At(2008, 3, 1), At(2008, 3, 1),
       false},
      {"this week on Monday 31 Dec 2007 (week 53)", kFolders, DateChoice::kThisWeek,
       At(2007, 12, 31), At(2007, 12, 31), true},
      {"...not the Sunday before (week 52)", kFolders, DateChoice::kThisWeek, At(2007, 12, 31),
       At(2007, 12, 30), false},
      {"...but week 53 of another year", kDocs, DateChoice::kThisWeek, At(2007, 12, 31),
       At(2012, 12, 29), true},
      {"last week in week 2 finds 1 Jan 2007", kFolders, DateChoice::kLastWeek, At(2007, 1, 10),
       At(2007, 1, 1), true},
      {"...in week 2 of another year too", kDocs, DateChoice::kLastWeek, At(2011, 1, 4),
       At(2007, 1, 1), true},
      {"last week in week 1 is week 52", kFolders, DateChoice::kLastWeek, At(2008, 1, 2),
       At(2007, 12, 30), true},
      {"...not week 53", kFolders, DateChoice::kLastWeek, At(2008, 1, 2), At(2007, 12, 31), false},
      {"this month keeps March of earlier years", kDocs, DateChoice::kThisMonth, At(2007, 3, 20),
       At(2001, 3, 1), true},
      {"this month not February", kDocs, DateChoice::kThisMonth, At(2007, 3, 1), At(2007, 2, 28),
       false},
      {"last month in January is December", kFolders, DateChoice::kLastMonth, At(2007, 1, 15),
       At(2003, 12, 31), true},
      {"last month in January is not January", kFolders, DateChoice::kLastMonth, At(2007, 1, 15),
       At(2007, 1, 1), false},
      {"show all", kDocs, DateChoice::kShowAll, At(2007, 1, 15), At(1990, 6, 1), true},
  };
  for (const auto& c : cases) {
    const DateFilter filter = ChooseDateFilter(c.kind, c.choice, c.now);
    EXPECT_EQ(PassesDateFilter(c.kind, filter, ItemDate::Found(c.item), c.now), c.passes) << c.what;
  }
}

TEST(DateFilter, FoldersKeepTheDayTheChoiceWasMadeWhileDocsFollowTheClock) {
  // The choice is made at 23:00 on 5 March and checked just after midnight. The folders filter
  // stays on the 5th, the day of choosing. The documents filter takes Today from the clock passed
  // at check time and so moves to the 6th.
  const LocalDateTime chosen = At(2007, 3, 5, 23);
  const LocalDateTime afterMidnight = At(2007, 3, 6, 0);
  const ItemDate madeOnFifth = ItemDate::Found(At(2007, 3, 5, 8));
  const ItemDate madeOnSixth = ItemDate::Found(At(2007, 3, 6, 0));

  const DateFilter folders = ChooseDateFilter(kFolders, DateChoice::kToday, chosen);
  EXPECT_TRUE(PassesDateFilter(kFolders, folders, madeOnFifth, afterMidnight));
  EXPECT_FALSE(PassesDateFilter(kFolders, folders, madeOnSixth, afterMidnight));

  const DateFilter docs = ChooseDateFilter(kDocs, DateChoice::kToday, chosen);
  EXPECT_FALSE(PassesDateFilter(kDocs, docs, madeOnFifth, afterMidnight));
  EXPECT_TRUE(PassesDateFilter(kDocs, docs, madeOnSixth, afterMidnight));

  // The folders' Yesterday is pinned to the 4th, so an item from the 5th fails even though the
  // clock already reads the 6th.
  const DateFilter foldersYesterday = ChooseDateFilter(kFolders, DateChoice::kYesterday, chosen);
  EXPECT_FALSE(PassesDateFilter(kFolders, foldersYesterday, madeOnFifth, afterMidnight));
}

TEST(DateFilter, ItemsWithoutADateFailEveryChoiceButShowAllWhileFailedLookupsPass) {
  const LocalDateTime now = At(2007, 3, 5);
  // Rows 0 to 6 are the seven choices, and each is tried for both lists.
  for (int row = 0; row < 7; ++row) {
    const DateChoice choice = DateChoiceAt(row);
    for (const auto kind : {kFolders, kDocs}) {
      const DateFilter filter = ChooseDateFilter(kind, choice, now);
      // An item with no date passes only Show All. An item whose date lookup failed passes every
      // choice, so a failed lookup never hides an item.
      EXPECT_EQ(PassesDateFilter(kind, filter, ItemDate::None(), now),
                choice == DateChoice::kShowAll)
          << DateChoiceText(choice);
      EXPECT_TRUE(PassesDateFilter(kind, filter, ItemDate::Failed(), now))
          << DateChoiceText(choice);
    }
  }
}

TEST(DateFilter, BoxRowsAreTheChoicesInOrderAndStrayRowsShowAll) {
  EXPECT_EQ(DateChoiceText(DateChoiceAt(0)), "Show All");
  EXPECT_EQ(DateChoiceText(DateChoiceAt(3)), "This Week");
  EXPECT_EQ(DateChoiceText(DateChoiceAt(6)), "Last Month");
  // Rows outside 0 to 6 fall back to Show All.
  EXPECT_EQ(DateChoiceAt(-1), DateChoice::kShowAll);
  EXPECT_EQ(DateChoiceAt(7), DateChoice::kShowAll);
}

}  // namespace
}  // namespace dv
