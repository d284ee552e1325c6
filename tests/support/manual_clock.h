#pragma once
// A clock that stands still until a test moves it, with fixed formats
// ("dd/mm/yyyy" and "hh:mm:ss").

#include <cstdio>

#include "platform/clock.h"

namespace dv::test {

class ManualClock final : public Clock {
 public:
  LocalDateTime now;

  LocalDateTime Now() override { return now; }
  std::string FormatShortDate(const LocalDateTime& w) override {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", w.day, w.month, w.year);
    return text;
  }
  std::string FormatLongTime(const LocalDateTime& w) override {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", w.hour, w.minute, w.second);
    return text;
  }
};

}  // namespace dv::test
