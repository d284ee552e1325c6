/*
 * Checks the calendar helpers on fixed dates. It covers week numbers counted from Monday, with the
 * week holding 1 January as week 1, and weekday indices where Monday is 0 and Sunday is 6. It also
 * covers the day before a date across month, year and leap boundaries, and conversion to
 * two-second times, which refuses years outside 1980 to 2107.
 */
#include "recent/calendar.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

struct WeekCase {
  CalendarDate date;
  int week;
};

TEST(Calendar, WeekNumbersStartOnMondayWithTheWeekOfFirstJanuaryAsOne) {
  // 2007 began on a Monday, so 31 December, 364 days after 1 January, opens a new week: 364 / 7 =
  // 52 weeks later gives week 53. 2006 began on a Sunday, so its week 2 starts on 2 January.
  const WeekCase cases[] = {
      {{2007, 1, 1}, 1},                           // a Monday
      {{2007, 1, 7}, 1},                           // the Sunday after it
      {{2007, 1, 8}, 2},    {{2006, 1, 1}, 1},     // a Sunday: week 1 is one day long
      {{2006, 1, 2}, 2},    {{2007, 12, 30}, 52},  // Sunday
      {{2007, 12, 31}, 53},                        // Monday
      {{2008, 2, 29}, 9},                          // leap day
      {{2012, 1, 1}, 1},                           // a leap year beginning on a Sunday...
      {{2012, 12, 31}, 54},                        // ...ends in week 54
      {{2026, 12, 11}, 50}, {{2000, 3, 1}, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WeekNumber(c.date), c.week)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

TEST(Calendar, WeekdaysAcrossCenturies) {
  EXPECT_EQ(Weekday({2007, 1, 1}), 0);
  EXPECT_EQ(Weekday({2006, 1, 1}), 6);
  EXPECT_EQ(Weekday({2026, 12, 11}), 4);
  EXPECT_EQ(Weekday({2000, 2, 29}), 1);
  EXPECT_EQ(Weekday({1900, 1, 1}), 0);
  EXPECT_EQ(Weekday({1969, 12, 31}), 2);  // before the epoch the counts go negative
}

TEST(Calendar, DayBeforeCrossesMonthsYearsAndLeapDays) {
  const std::pair<CalendarDate, CalendarDate> cases[] = {
      {{2007, 3, 15}, {2007, 3, 14}}, {{2024, 3, 1}, {2024, 2, 29}}, {{2023, 3, 1}, {2023, 2, 28}},
      {{2000, 3, 1}, {2000, 2, 29}},  {{1900, 3, 1}, {1900, 2, 28}}, {{2007, 1, 1}, {2006, 12, 31}},
      {{2007, 5, 1}, {2007, 4, 30}},
  };
  for (const auto& [day, before] : cases) {
    EXPECT_EQ(DayBefore(day), before) << day.year << "-" << day.month << "-" << day.day;
  }
}

TEST(Calendar, TwoSecondTimesKeepOnlyTheYearsOfTheDosForm) {
  // 1979 lies before the first year the form can hold and 2108 after the last, so both give an
  // empty optional.
  EXPECT_FALSE(ToTwoSecondTime({1979, 12, 31, 23, 59, 59, 0}));
  EXPECT_FALSE(ToTwoSecondTime({2108, 1, 1, 0, 0, 0, 0}));
  // Odd seconds round down and milliseconds are dropped: 59.999 becomes 58 and 0, and 1 second
  // becomes 0.
  const auto last = ToTwoSecondTime({2107, 12, 31, 23, 59, 59, 999});
  ASSERT_TRUE(last);
  EXPECT_EQ(last->second, 58);
  EXPECT_EQ(last->millisecond, 0);
  EXPECT_EQ(ToTwoSecondTime({1980, 1, 1, 0, 0, 1, 0})->second, 0);
}

}  // namespace
}  // namespace dv
