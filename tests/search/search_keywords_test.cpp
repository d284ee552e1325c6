/*
 * Checks keyword building and matching: BuildKeywords splits text on colons, folds case and
 * accents as set and marks quoted text as an exact name; NameMatches tests a name against every
 * keyword, with whole-word and exact-name modes; KeywordOccurrences finds the spans used for
 * outlines.
 */
#include "search/search_keywords.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

struct KeywordCase {
  const char* text;
  std::vector<std::string> keywords;
  bool exact;
};

TEST(SearchKeywordsTest, SplitsQuotesAndFolds) {
  // Single colons split, a double colon leaves an empty keyword, one trailing colon is dropped,
  // and a leading one stays.
  const KeywordCase cases[] = {
      {"docs:2008", {"docs", "2008"}, false},
      {":docs", {":docs"}, false},
      {"docs:", {"docs"}, false},
      {"ab::cd", {"ab", "", "cd"}, false},
      {"a::", {"a", ""}, false},
      {"a:", {"a:"}, false},  // under 3 characters: not split
      {"abc ", {"abc "}, false},
      {" Ab ", {" ab "}, false},
      {"\"Docs\"", {"docs"}, true},
      {"\"Docs\"2008", {"docs"}, true},            // text after the closing quote is dropped
      {"\"\"x", {"\"\"x"}, false},                 // nothing between the quotes
      {"\"a\"b\"", {"\"a\"b\""}, false},           // three quotes
      {"\"docs\":2008", {"docs", "2008"}, false},  // the last piece clears the flag
      {"2008:\"docs\"", {"2008", "docs"}, true},
      {"\xC9T\xC9", {"ete"}, false},
  };
  // Default settings fold case and accents, as the last case shows.
  SearchSettings settings;
  for (const KeywordCase& c : cases) {
    const KeywordList list = BuildKeywords(c.text, settings);
    EXPECT_EQ(list.keywords, c.keywords) << c.text;
    EXPECT_EQ(list.exactName, c.exact) << c.text;
  }
}

TEST(SearchKeywordsTest, CaseAndAccentSettings) {
  SearchSettings s;
  s.IgnoreCharCase = false;
  s.IgnoreCharAccents = false;
  // With both off, ASCII capitals still fold while the first byte stays as given.
  EXPECT_EQ(BuildKeywords("\xC9"
                          "COLE",
                          s)
                .keywords[0],
            "\xC9"
            "cole");
  s.IgnoreCharCase = true;
  EXPECT_EQ(BuildKeywords("\xC9"
                          "COLE",
                          s)
                .keywords[0],
            "\xE9"
            "cole");
  s.IgnoreCharAccents = true;
  EXPECT_EQ(BuildKeywords("\xC9"
                          "COLE",
                          s)
                .keywords[0],
            "ecole");
}

TEST(SearchKeywordsTest, WholeWordsLookAtTheFirstOccurrenceOnly) {
  const KeywordList art{{"art"}, false};
  for (const char* name : {"my art", "art_work", "(art)", "art", "x.art;y", "a\\art"}) {
    EXPECT_TRUE(NameMatches(name, art, true)) << name;
  }
  // Each of these fails only in whole-word mode; "party art" fails because its first "art" sits
  // inside "party".
  for (const char* name : {"party", "art-work", "party art", "arts"}) {
    EXPECT_FALSE(NameMatches(name, art, true)) << name;
    EXPECT_TRUE(NameMatches(name, art, false)) << name;
  }
}

TEST(SearchKeywordsTest, ExactNameAndEmptyKeywords) {
  EXPECT_TRUE(NameMatches("docs", {{"docs"}, true}, false));
  EXPECT_FALSE(NameMatches("my docs", {{"docs"}, true}, false));
  // With a second keyword, an exact-name list matches not even the name itself.
  EXPECT_FALSE(NameMatches("docs", {{"docs", "do"}, true}, false));
  // The empty keyword matches nothing, so the whole list fails.
  EXPECT_FALSE(NameMatches("abcd", {{"ab", "", "cd"}, false}, false));
}

TEST(SearchKeywordsTest, OccurrencesForOutlines) {
  // Spans come keyword by keyword: both "doc" hits at offsets 3 and 20, then "2008" at 15, 4 bytes
  // long.
  const auto spans = KeywordOccurrences("C:\\Docs\\Report 2008\\Doc", {"doc", "2008"});
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0].offset, 3u);
  EXPECT_EQ(spans[1].offset, 20u);
  EXPECT_EQ(spans[2].offset, 15u);
  EXPECT_EQ(spans[2].length, 4u);
  // Occurrences do not overlap: "aa" in "aaaa" twice.
  EXPECT_EQ(KeywordOccurrences("aaaa", {"aa"}).size(), 2u);
}

}  // namespace
}  // namespace dv
