/*
 * Checks the search history: Add keeps entries sorted without regard to case, drops entries from
 * the front when the maximum is reached, refuses duplicates, blank text and some states, and
 * reports each change as a HistoryChange with the count removed from the front and the inserted
 * index, -1 when nothing went in.
 */
#include "search/search_history.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using Entries = std::vector<std::string>;

// Adds with focus off and zero rows, a state in which additions go through.
SearchHistory Filled(const Entries& entries, const SearchHistorySettings& s) {
  SearchHistory h;
  for (const std::string& e : entries) h.Add(e, false, 0, s);
  return h;
}

TEST(SearchHistoryTest, KeepsSortedAndDropsTheFirstWhenFull) {
  const SearchHistorySettings three{true, 3};
  SearchHistory h = Filled({"zeta", "beta", "gamma"}, three);
  ASSERT_EQ(h.Entries(), (Entries{"beta", "gamma", "zeta"}));
  // Full at 3: "beta" leaves the front before "alpha" goes in at index 0, so the new entry stays
  // even though it sorts first.
  const HistoryChange change = h.Add("alpha", false, 0, three);
  EXPECT_EQ(h.Entries(), (Entries{"alpha", "gamma", "zeta"}));
  EXPECT_EQ(change.removedFromFront, 1u);
  EXPECT_EQ(change.inserted, 0);
}

TEST(SearchHistoryTest, SortsAndComparesWithoutRegardToCase) {
  const SearchHistorySettings s;
  SearchHistory h = Filled({"docs", "Beta", "alpha", "\xC9t\xE9", "\xE9l\xE8ve"}, s);
  // The accented capital sorts with its small form, after the plain letters.
  EXPECT_EQ(h.Entries(), (Entries{"alpha", "Beta", "docs", "\xE9l\xE8ve", "\xC9t\xE9"}));
  // A duplicate differing only in case is refused and the stored form kept.
  EXPECT_EQ(h.Add("Docs", false, 0, s).inserted, -1);
  EXPECT_EQ(h.Add("\xE9T\xC9", false, 0, s).inserted, -1);
  EXPECT_EQ(h.Entries().size(), 5u);
  // Kept as typed, blanks included, in its sorted place.
  EXPECT_EQ(h.Add(" docs ", false, 0, s).inserted, 0);
  EXPECT_EQ(h.Entries()[0], " docs ");
}

TEST(SearchHistoryTest, WhenNothingIsAdded) {
  struct Case {
    const char* text;
    bool focus;
    size_t rows;
    SearchHistorySettings settings;
    bool added;
  };
  // Only focus with an empty list, blank or empty text, history off, or a maximum of zero or less
  // stop an addition here.
  const Case cases[] = {
      {"proj", false, 0, {true, 12}, true},
      {"proj", true, 1, {true, 12}, true},     // focus, but the list has a row
      {"proj", true, 0, {true, 12}, false},    // typed in the box and found nothing
      {"  \t ", false, 5, {true, 12}, false},  // blank
      {"", false, 5, {true, 12}, false},
      {"proj", false, 5, {false, 12}, false},  // history off
      {"proj", false, 5, {true, 0}, false},
      {"proj", false, 5, {true, -3}, false},
  };
  for (const Case& c : cases) {
    SearchHistory h;
    const HistoryChange change = h.Add(c.text, c.focus, c.rows, c.settings);
    EXPECT_EQ(change.inserted >= 0, c.added) << '"' << c.text << "\" focus " << c.focus;
    EXPECT_EQ(h.Entries().size(), c.added ? 1u : 0u);
  }
}

TEST(SearchHistoryTest, ALoweredMaximumTrimsAtTheNextAddition) {
  SearchHistory h = Filled({"a1", "a2", "a3", "a4", "a5"}, {true, 12});
  const HistoryChange change = h.Add("b", false, 0, {true, 2});
  // Five entries, maximum 2: four leave the front, leaving room for the new one.
  EXPECT_EQ(change.removedFromFront, 4u);
  EXPECT_EQ(h.Entries(), (Entries{"a5", "b"}));
}

TEST(SearchHistoryTest, OneEntryMaximumReplacesIt) {
  const SearchHistorySettings one{true, 1};
  SearchHistory h = Filled({"zeta"}, one);
  h.Add("alpha", false, 0, one);
  EXPECT_EQ(h.Entries(), (Entries{"alpha"}));
  h.Add("omega", false, 0, one);
  EXPECT_EQ(h.Entries(), (Entries{"omega"}));
}

}  // namespace
}  // namespace dv
