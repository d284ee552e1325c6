#include "shell/about_version.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(AboutVersionTest, LineFollowsReleasePreReleaseAndFileDate) {
  struct Case {
    std::optional<ProgramVersion> version;
    std::optional<FileMonth> date;
    const char* line;
  };
  const Case cases[] = {
      // The format's own blank before the (empty) marker, then the date's.
      {ProgramVersion{1, 3, 0, 1, false}, FileMonth{2025, 12}, "Version 1.3 Build 1  Dec 2025"},
      {ProgramVersion{2, 0, 4, 117, false}, FileMonth{2024, 1},
       "Version 2.0.4 Build 117  Jan 2024"},
      {ProgramVersion{1, 3, 0, 9, true}, FileMonth{2025, 5}, "Version 1.3 Build 9 Beta May 2025"},
      {ProgramVersion{1, 3, 2, 9, true}, FileMonth{2025, 9}, "Version 1.3.2 Build 9 Beta Sep 2025"},
      {ProgramVersion{65535, 65535, 65535, 65535, false}, FileMonth{1999, 6},
       "Version 65535.65535.65535 Build 65535  Jun 1999"},
      // No version resource: nothing at all, whatever the date.
      {std::nullopt, FileMonth{2025, 3}, ""},
      // A date that could not be read, or a month out of range, is left out.
      {ProgramVersion{1, 3, 0, 1, false}, std::nullopt, "Version 1.3 Build 1 "},
      {ProgramVersion{1, 3, 0, 1, true}, FileMonth{2025, 0}, "Version 1.3 Build 1 Beta"},
      {ProgramVersion{1, 3, 0, 1, false}, FileMonth{2025, 13}, "Version 1.3 Build 1 "},
  };
  for (const Case& c : cases) EXPECT_EQ(AboutVersionLine(c.version, c.date), c.line);
}

TEST(AboutVersionTest, MonthsAreThreeLettersAndOnlyTwelve) {
  const char* months[] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", ""};
  for (int month = 0; month <= 13; ++month) EXPECT_EQ(MonthAbbreviation(month), months[month]);
  EXPECT_EQ(MonthAbbreviation(-1), "");
}

}  // namespace
}  // namespace dv
