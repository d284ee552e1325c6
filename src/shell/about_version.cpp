/*
 * Builds the about window's version line from a version and an optional file date, taking
 * three-letter month names from a fixed table.
 */
#include "shell/about_version.h"

#include <array>
#include <cstdio>

namespace dv {

std::string MonthAbbreviation(int month) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A month of 0 or 13 gives an empty name, and AboutVersionLine then leaves the date out.
  if (month < 1 || month > 12) return {};
  return kMonths[static_cast<size_t>(month - 1)];
}

std::string AboutVersionLine(const std::optional<ProgramVersion>& version,
                             const std::optional<FileMonth>& fileDate) {
  if (!version) return {};
  const ProgramVersion& v = *version;
  const char* marker = v.preRelease ? kPreReleaseMarker : "";
  char text[128];
  // A release of 0 drops the third number: 1.3.0 build 7 gives "Version 1.3 Build 7 " with an
  // empty marker.
  if (v.release == 0) {
    std::snprintf(text, sizeof text, "Version %d.%d Build %d %s", v.major, v.minor, v.build,
                  marker);
  } else {
    std::snprintf(text, sizeof text, "Version %d.%d.%d Build %d %s", v.major, v.minor, v.release,
                  v.build, marker);
  }
  std::string line = text;
  // A missing date and a month outside 1 to 12 both add nothing.
  const std::string month = fileDate ? MonthAbbreviation(fileDate->month) : std::string();
  if (!month.empty()) line += " " + month + " " + std::to_string(fileDate->year);
  return line;
}

}  // namespace dv
