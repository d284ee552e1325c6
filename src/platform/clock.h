#pragma once
// Local date and time and the user's formats for them.

#include <string>

namespace dv {

struct LocalDateTime {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() = 0;
  // The user's short date format ("10/12/2026") and long time format
  // ("10:24:42 AM"), in Windows-1252.
  virtual std::string FormatShortDate(const LocalDateTime& when) = 0;
  virtual std::string FormatLongTime(const LocalDateTime& when) = 0;
};

}  // namespace dv
