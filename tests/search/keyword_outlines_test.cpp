#include "search/keyword_outlines.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// Capitals twice as wide as the rest: a width taken on the prepared
// (lower-cased) caption instead of the caption as drawn shows.
int Width(std::string_view text) {
  int w = 0;
  for (char c : text) w += (c >= 'A' && c <= 'Z') ? 10 : 5;
  return w;
}

constexpr RowGeometry kRow{22, 40, 56, 1000};

TEST(KeywordOutlinesTest, EveryOccurrenceOfEveryKeyword) {
  // The search text doc:2008 on C:\Docs\Report 2008\Doc: two outlines for
  // doc and one for 2008.
  const std::string caption = "C:\\Docs\\Report 2008\\Doc";
  const auto rects = KeywordOutlines(caption, {"doc", "2008"}, kRow, Width);
  ASSERT_EQ(rects.size(), 3u);
  const auto at = [&](size_t offset, size_t length) {
    const int left = 22 + Width(std::string_view(caption).substr(0, offset));
    return OutlineRect{left, 41, left + Width(std::string_view(caption).substr(offset, length)),
                       55};
  };
  EXPECT_EQ(rects[0], at(3, 3));
  EXPECT_EQ(rects[1], at(20, 3));
  EXPECT_EQ(rects[2], at(15, 4));
}

TEST(KeywordOutlinesTest, FoldsTheCaptionButNotTheKeywords) {
  struct Case {
    std::string caption;
    std::vector<std::string> keywords;
    size_t count;
  };
  const Case cases[] = {
      {"C:\\\xC9"
       "cole\\ECOLE",
       {"ecole"},
       2},  // lower-cased, then accent-folded
      {"C:\\\xC9"
       "cole",
       {"\xE9"
        "cole"},
       0},                            // a keyword kept accented is not outlined
      {"C:\\aaaa", {"aa"}, 2},        // the next occurrence starts after the previous
      {"C:\\docs", {"", "docs"}, 1},  // an empty keyword outlines nothing
      {"C:\\docs", {}, 0},
      {"C:\\Party Art", {"art"}, 2},  // whole words play no part here
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeywordOutlines(c.caption, c.keywords, kRow, Width).size(), c.count) << c.caption;
  }
}

TEST(KeywordOutlinesTest, CutAtTheRightEdgeOfTheCaption) {
  const std::string caption = "C:\\docs\\more docs";  // docs at 3 and 13
  const RowGeometry row{0, 0, 16, Width("C:\\docs\\more d")};
  const auto rects = KeywordOutlines(caption, {"docs"}, row, Width);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1].right, row.clipRight);
  EXPECT_EQ(rects[1].left, Width("C:\\docs\\more "));
  const RowGeometry narrow{0, 0, 16, Width("C:\\docs\\more ")};
  EXPECT_EQ(KeywordOutlines(caption, {"docs"}, narrow, Width).size(), 1u);
}

TEST(KeywordOutlinesTest, PrefixWidthsGiveTheSameOutlines) {
  const auto prefixWidths = [](std::string_view caption) {
    std::vector<int> widths{0};
    for (size_t i = 1; i <= caption.size(); ++i) widths.push_back(Width(caption.substr(0, i)));
    return widths;
  };
  struct Case {
    std::string caption;
    std::vector<std::string> keywords;
    RowGeometry row;
  } cases[] = {
      {"C:\\Docs\\Report 2008\\Doc", {"doc", "2008"}, kRow},
      {"C:\\\xC9"
       "cole\\ECOLE",
       {"ecole"},
       kRow},
      {"C:\\aaaa", {"aa", ""}, kRow},
      {"C:\\docs\\more docs", {"docs"}, {0, 0, 16, Width("C:\\docs\\more d")}},
      {"C:\\docs\\more docs", {"docs"}, {0, 0, 16, Width("C:\\docs\\more ")}},
  };
  for (const Case& c : cases) {
    const auto expected = KeywordOutlines(c.caption, c.keywords, c.row, Width);
    EXPECT_FALSE(expected.empty()) << c.caption;
    EXPECT_EQ(KeywordOutlines(c.caption, c.keywords, c.row, prefixWidths(c.caption)), expected)
        << c.caption;
  }
  // Widths that do not fit the caption outline nothing rather than read past them.
  EXPECT_TRUE(KeywordOutlines("C:\\docs", {"docs"}, kRow, std::vector<int>{0, 5}).empty());
}

TEST(KeywordOutlinesTest, SuppressedOnlyForALoneMessageRow) {
  using Rows = std::vector<ResultRow>;
  EXPECT_TRUE(OutlinesSuppressed(Rows{{std::string(kNoResultAllDrivesText), 26}}));
  EXPECT_TRUE(OutlinesSuppressed(Rows{{std::string(kNoResultSomeDrivesText), 25}}));
  EXPECT_TRUE(OutlinesSuppressed(Rows{{std::string(kNoDriveSelectedText), 24}}));
  EXPECT_FALSE(OutlinesSuppressed(Rows{}));
  EXPECT_FALSE(OutlinesSuppressed(Rows{{"C:\\0 results found", 16}}));
  EXPECT_FALSE(OutlinesSuppressed(Rows{{"C:\\a", 16}, {std::string(kNoResultAllDrivesText), 26}}));
}

}  // namespace
}  // namespace dv
