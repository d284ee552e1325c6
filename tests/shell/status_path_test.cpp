#include "shell/status_path.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(PathDisplayTest, KeptCharactersIsHalfThePanelInCharacters) {
  EXPECT_EQ(PathDisplay::KeptCharacters(450, 7), 32);  // 450 / 7 = 64, half 32
  EXPECT_EQ(PathDisplay::KeptCharacters(13, 7), 0);
  // A window of no size yet, or no font measure, keeps nothing and never divides by zero.
  EXPECT_EQ(PathDisplay::KeptCharacters(0, 7), 0);
  EXPECT_EQ(PathDisplay::KeptCharacters(450, 0), 0);
}

TEST(PathDisplayTest, ShortensOnlyWhenAsWideAsThePanel) {
  struct Case {
    const char* path;
    int drawn, panel, kept;
    const char* shown;
  };
  const Case cases[] = {
      {"C:\\Data\\Projects\\Alpha", 99, 100, 3, "C:\\Data\\Projects\\Alpha"},
      {"C:\\Data\\Projects\\Alpha", 100, 100, 3, "C:\\ ... lpha"},
      {"C:\\Data\\Projects\\Alpha", 300, 100, 0, " ... a"},
      // Head and tail would cover the whole path: shown as it is.
      {"C:\\Abc", 300, 100, 3, "C:\\Abc"},
      {"", 300, 100, 3, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathDisplay::Shorten(c.path, c.drawn, c.panel, c.kept), c.shown) << c.path;
  }
}

}  // namespace
}  // namespace dv
