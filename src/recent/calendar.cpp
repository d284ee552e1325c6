/*
 * Date arithmetic over CalendarDate values taken from a LocalDateTime. Leap years and month
 * lengths feed DayOfYear and DayBefore, a day count since 1970 feeds Weekday, and WeekNumber
 * combines the day of the year with the weekday of 1 January. ToTwoSecondTime trims a full time to
 * the years and resolution the recent lists keep.
 */
#include "recent/calendar.h"

namespace dv {

CalendarDate DateOf(const LocalDateTime& when) {
  return {when.year, when.month, when.day};
}

bool IsLeapYear(int year) {
  // Gregorian rule: 1900 is not a leap year, 2000 is.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // A month outside 1..12 gives 0 days; February has 29 only in a leap year such as 2024.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DayOfYear(const CalendarDate& date) {
  int days = 0;
  for (int month = 1; month < date.month; ++month) days += DaysInMonth(date.year, month);
  // The months before date.month are summed, then the 1-based day is made 0-based. For 1 March
  // 2024: 31 + 29 = 60, plus 1 - 1, gives 60.
  return days + date.day - 1;
}

namespace {

// Days since 1 January 1970 (a Thursday), for the proleptic Gregorian
// calendar (Howard Hinnant's days_from_civil).
long DaysSinceEpoch(const CalendarDate& date) {
  const int y = date.year - (date.month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

int Weekday(const CalendarDate& date) {
  const long days = DaysSinceEpoch(date);
  // 1970-01-01 was a Thursday (Monday = 0, so Thursday = 3).
  return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

CalendarDate DayBefore(const CalendarDate& date) {
  if (date.day > 1) return {date.year, date.month, date.day - 1};
  if (date.month > 1) return {date.year, date.month - 1, DaysInMonth(date.year, date.month - 1)};
  return {date.year - 1, 12, 31};
}

int WeekNumber(const CalendarDate& date) {
  const int firstWeekday = Weekday({date.year, 1, 1});
  // Adding 1 January's weekday counts days from the Monday that opens week 1. With 1 January on a
  // Sunday (6), 7 January (day 6) gives (6 + 6) / 7 + 1 = 2.
  return (DayOfYear(date) + firstWeekday) / 7 + 1;
}

std::optional<LocalDateTime> ToTwoSecondTime(const LocalDateTime& when) {
  if (when.year < 1980 || when.year > 2107) return std::nullopt;
  LocalDateTime result = when;
  // Rounds down to an even second, so 37 becomes 36.
  result.second -= result.second % 2;
  result.millisecond = 0;
  return result;
}

}  // namespace dv
