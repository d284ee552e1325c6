#pragma once
// The "Filter by Date" choices of the recent lists: which reference values a
// choice fixes when it is picked, and whether an item's date passes it.

#include <array>
#include <optional>
#include <string_view>

#include "platform/clock.h"
#include "recent/calendar.h"

namespace dv {

// The two lists over the Recent folder.
enum class RecentListKind { kFolders, kDocuments };

// In the order of the filter boxes.
enum class DateChoice {
  kShowAll,
  kToday,
  kYesterday,
  kThisWeek,
  kLastWeek,
  kThisMonth,
  kLastMonth
};

inline constexpr std::array<std::string_view, 7> kDateChoiceTexts = {
    "Show All", "Today", "Yesterday", "This Week", "Last Week", "This Month", "Last Month"};

std::string_view DateChoiceText(DateChoice choice);
// The choice at a filter box's row; "Show All" for a row out of range.
DateChoice DateChoiceAt(int row);

// A list's choice and the values fixed when it was picked. Recent Folders
// keeps the day it was picked for "Today" and "Yesterday"; Recent Docs looks
// at the current day at each test.
struct DateFilter {
  DateChoice choice = DateChoice::kShowAll;
  CalendarDate referenceDay;
  CalendarDate referenceYesterday;
  int referenceWeek = 0;
  int referenceMonth = 0;
};

DateFilter ChooseDateFilter(RecentListKind kind, DateChoice choice, const LocalDateTime& now);

// The item's own last-write time as a directory lookup gave it.
struct ItemDate {
  enum class Lookup {
    kFound,   // when holds the two-second local time
    kNoDate,  // a directory, or a time outside 1980..2107
    kFailed,  // the item vanished or cannot be read: it is kept
  };
  Lookup lookup = Lookup::kNoDate;
  LocalDateTime when;

  static ItemDate Found(const LocalDateTime& when) { return {Lookup::kFound, when}; }
  static ItemDate None() { return {Lookup::kNoDate, {}}; }
  static ItemDate Failed() { return {Lookup::kFailed, {}}; }
};

// Weeks and months match by number only: "This Month" in March also keeps
// items of March in earlier years.
bool PassesDateFilter(RecentListKind kind, const DateFilter& filter, const ItemDate& item,
                      const LocalDateTime& now);

}  // namespace dv
