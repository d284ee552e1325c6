#pragma once
// The clock seam on the local time and the user's locale formats.

#include "platform/clock.h"

namespace dv {

class Win32Clock final : public Clock {
 public:
  LocalDateTime Now() override;
  std::string FormatShortDate(const LocalDateTime& when) override;
  std::string FormatLongTime(const LocalDateTime& when) override;
};

}  // namespace dv
