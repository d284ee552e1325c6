#pragma once
// The about window's first line: the program's version as its version
// resource gives it, and the month and year of the program file.

#include <optional>
#include <string>

namespace dv {

struct ProgramVersion {
  int major = 0;
  int minor = 0;
  int release = 0;
  int build = 0;
  bool preRelease = false;  // the file is flagged as a pre-release
};

struct FileMonth {
  int year = 0;
  int month = 0;  // 1 January .. 12 December
};

// What a pre-release build says after its build number.
inline constexpr char kPreReleaseMarker[] = "Beta";

// "Jan" to "Dec"; empty for a month outside 1 to 12.
std::string MonthAbbreviation(int month);

// "Version 1.3.2 Build 7 " (or "Version 1.3 Build 7 " when the release is 0),
// the marker of a pre-release, then a blank and the file's month and year.
// No version gives an empty line; a date that cannot be read is left out.
std::string AboutVersionLine(const std::optional<ProgramVersion>& version,
                             const std::optional<FileMonth>& fileDate);

}  // namespace dv
