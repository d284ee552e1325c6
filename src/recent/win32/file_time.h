#pragma once
// A file's UTC time as the user's local date and time.

#include <windows.h>

#include <optional>

#include "platform/clock.h"

namespace dv {

inline std::optional<LocalDateTime> LocalTimeOf(const FILETIME& utc) {
  FILETIME local;
  SYSTEMTIME parts;
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &parts)) {
    return std::nullopt;
  }
  return LocalDateTime{parts.wYear,   parts.wMonth,  parts.wDay,         parts.wHour,
                       parts.wMinute, parts.wSecond, parts.wMilliseconds};
}

}  // namespace dv
