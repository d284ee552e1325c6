#pragma once
// Calendar arithmetic for the recent lists' date choices: whole days, the
// weekday, the program's week number and the day before.

#include <optional>

#include "platform/clock.h"

namespace dv {

struct CalendarDate {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

CalendarDate DateOf(const LocalDateTime& when);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// 0 for 1 January.
int DayOfYear(const CalendarDate& date);
// Monday = 0 .. Sunday = 6.
int Weekday(const CalendarDate& date);
CalendarDate DayBefore(const CalendarDate& date);

// Weeks start on Monday and the week holding 1 January is week 1 whatever
// its length, so the number runs from 1 to 53 (54 in a leap year that
// begins on a Sunday).
int WeekNumber(const CalendarDate& date);

// A file time as the recent lists keep it: local time at two-second
// resolution, years 1980 to 2107 (the DOS date form). Other years have no
// date.
std::optional<LocalDateTime> ToTwoSecondTime(const LocalDateTime& when);

}  // namespace dv
