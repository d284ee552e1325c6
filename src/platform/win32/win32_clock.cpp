/*
 * Gets the local time and formats dates and times in the user's locale. LocalDateTime is converted
 * to and from SYSTEMTIME field by field. The formatted text is narrowed to Windows-1252.
 */
#include "platform/win32/win32_clock.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace dv {
namespace {

SYSTEMTIME ToSystemTime(const LocalDateTime& when) {
  // The zero-initialisation leaves wDayOfWeek at zero, since LocalDateTime has no such field.
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(when.year);
  st.wMonth = static_cast<WORD>(when.month);
  st.wDay = static_cast<WORD>(when.day);
  st.wHour = static_cast<WORD>(when.hour);
  st.wMinute = static_cast<WORD>(when.minute);
  st.wSecond = static_cast<WORD>(when.second);
  st.wMilliseconds = static_cast<WORD>(when.millisecond);
  return st;
}

}  // namespace

LocalDateTime Win32Clock::Now() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

std::string Win32Clock::FormatShortDate(const LocalDateTime& when) {
  const SYSTEMTIME st = ToSystemTime(when);
  wchar_t buffer[128];
  const int n = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 128);
  // n counts the terminating null, so n - 1 characters are kept. A failed call returns 0 and gives
  // an empty string.
  return n > 0 ? Narrow(std::wstring_view(buffer, static_cast<size_t>(n - 1))) : std::string();
}

std::string Win32Clock::FormatLongTime(const LocalDateTime& when) {
  const SYSTEMTIME st = ToSystemTime(when);
  wchar_t buffer[128];
  const int n = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, buffer, 128);
  // This follows the same rule as the date: the terminator is dropped, and a failure gives an
  // empty string.
  return n > 0 ? Narrow(std::wstring_view(buffer, static_cast<size_t>(n - 1))) : std::string();
}

}  // namespace dv
