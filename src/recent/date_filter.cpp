/*
 * Turns a filter box row into a DateChoice, and fixes the reference values for that choice at the
 * moment it is picked. PassesDateFilter later tests each item against those values. Week and month
 * choices store their number for both lists. Today and Yesterday store a day only for Recent
 * Folders, while Recent Docs works from the now passed to each test.
 */
#include "recent/date_filter.h"

namespace dv {

std::string_view DateChoiceText(DateChoice choice) {
  // Indexes kDateChoiceTexts by the enum value, so the enum and the array must list the choices in
  // the same order.
  return kDateChoiceTexts[static_cast<size_t>(choice)];
}

DateChoice DateChoiceAt(int row) {
  // A row of -1 (nothing selected) or 7 and above falls back to Show All.
  if (row < 0 || row >= static_cast<int>(kDateChoiceTexts.size())) return DateChoice::kShowAll;
  return static_cast<DateChoice>(row);
}

DateFilter ChooseDateFilter(RecentListKind kind, DateChoice choice, const LocalDateTime& now) {
  DateFilter filter;
  filter.choice = choice;
  const CalendarDate today = DateOf(now);
  switch (choice) {
    case DateChoice::kShowAll:
      break;
    case DateChoice::kToday:
      if (kind == RecentListKind::kFolders) filter.referenceDay = today;
      break;
    case DateChoice::kYesterday:
      if (kind == RecentListKind::kFolders) filter.referenceYesterday = DayBefore(today);
      break;
    case DateChoice::kThisWeek:
      filter.referenceWeek = WeekNumber(today);
      break;
    case DateChoice::kLastWeek:
      filter.referenceWeek = WeekNumber(today) - 1;
      // In week 1 the previous number would be 0; it is taken as 52.
      if (filter.referenceWeek == 0) filter.referenceWeek = 52;
      break;
    case DateChoice::kThisMonth:
      filter.referenceMonth = now.month;
      break;
    case DateChoice::kLastMonth:
      // In January the previous month is December (12).
      filter.referenceMonth = now.month == 1 ? 12 : now.month - 1;
      break;
  }
  return filter;
}

bool PassesDateFilter(RecentListKind kind, const DateFilter& filter, const ItemDate& item,
                      const LocalDateTime& now) {
  if (filter.choice == DateChoice::kShowAll) return true;
  // An item whose lookup failed passes every choice and stays listed. An item with no date fails
  // every choice except Show All.
  if (item.lookup == ItemDate::Lookup::kFailed) return true;
  if (item.lookup == ItemDate::Lookup::kNoDate) return false;
  const CalendarDate date = DateOf(item.when);
  const bool folders = kind == RecentListKind::kFolders;
  switch (filter.choice) {
    // Unreachable after the early return above; listed so that the switch names every choice.
    case DateChoice::kShowAll:
      return true;
    case DateChoice::kToday:
      return date == (folders ? filter.referenceDay : DateOf(now));
    case DateChoice::kYesterday:
      return date == (folders ? filter.referenceYesterday : DayBefore(DateOf(now)));
    case DateChoice::kThisWeek:
    case DateChoice::kLastWeek:
      return WeekNumber(date) == filter.referenceWeek;
    case DateChoice::kThisMonth:
    case DateChoice::kLastMonth:
      return date.month == filter.referenceMonth;
  }
  return false;
}

}  // namespace dv
