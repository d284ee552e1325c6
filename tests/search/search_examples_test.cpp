// The worked examples of the search, run through the engine and the plain
// reference walk alike.

#include <gtest/gtest.h>

#include "outcome_compare.h"
#include "reference_search.h"
#include "search/folder_search.h"
#include "search_world.h"

namespace dv::testing {
namespace {

// Drive C carries the label "System"; each query runs through the reference and a two-thread
// engine, which must agree.
class SearchExamplesTest : public ::testing::Test {
 protected:
  SearchExamplesTest() { c_ = world_.AddDrive('C', "System"); }

  // Both implementations; they must agree before the test looks.
  SearchOutcome Run(std::string_view text) {
    const SearchInput input = world_.Input(text);
    const SearchOutcome expected = reference::RunSearch(world_.tree, input, state_);
    const SearchOutcome got = engine_.RunSearch(input);
    EXPECT_TRUE(SameOutcome(got, expected)) << "query '" << text << "'";
    return got;
  }

  std::vector<std::string> Captions(std::string_view text) {
    std::vector<std::string> out;
    for (const ResultRow& r : Run(text).rows) out.push_back(r.caption);
    return out;
  }

  SearchWorld world_;
  NodeId c_ = kNoNode;
  // Declared after world_, so the tree it is given is built first in member order.
  FolderSearch engine_{world_.tree, SearchTuning{.threads = 2, .bytesPerExtraThread = 4}};
  // Lives across Run calls, so waiting outcomes can repeat the previous search.
  reference::State state_;
};

using Rows = std::vector<std::string>;

TEST_F(SearchExamplesTest, WaitsForEnoughCharacters) {
  world_.AddPath(c_, "abc");
  EXPECT_EQ(Captions("abc"), Rows{"C:\\abc"});
  // Two letters, blanks only, nothing, or blanks and a control byte around one letter all stay
  // below the threshold that "abc" met.
  for (const char* text : {"ab", "  ab  ", "", "\t a\x01"}) {
    const SearchOutcome out = Run(text);
    EXPECT_TRUE(out.waiting) << text;
    EXPECT_TRUE(out.rows.empty());
    EXPECT_EQ(out.statusText, "Waiting ...");
    EXPECT_TRUE(out.collapseToDrives);
    EXPECT_FALSE(out.highlightAttached);
    // The last search's keywords and count stay.
    EXPECT_EQ(out.keywords.keywords, std::vector<std::string>{"abc"});
    EXPECT_EQ(out.foundCount, 1u);
  }
}

TEST_F(SearchExamplesTest, BlanksArePartOfKeywords) {
  world_.AddPath(c_, "abc");
  world_.AddPath(c_, "abc d");
  // The trailing blank is kept, so plain "abc" does not match.
  EXPECT_EQ(Captions("abc "), Rows{"C:\\abc d"});
}

TEST_F(SearchExamplesTest, ColonsSplitKeywords) {
  world_.AddPath(c_, "docs");
  world_.AddPath(c_, "2008 Docs");
  world_.AddPath(c_, "x\\Docs of 2008");
  // Both keywords must occur, in any order and case.
  EXPECT_EQ(Captions("docs:2008"), (Rows{"C:\\2008 Docs", "C:\\x\\Docs of 2008"}));
  EXPECT_EQ(Captions("docs:"), (Rows{"C:\\docs", "C:\\2008 Docs", "C:\\x\\Docs of 2008"}));
  // A leading colon stays in the keyword, and "::" yields an empty keyword, which matches nothing.
  EXPECT_EQ(Run(":docs").foundCount, 0u);
  EXPECT_EQ(Run("do::cs").foundCount, 0u);
}

TEST_F(SearchExamplesTest, QuotedTextIsTheWholeName) {
  for (const char* name : {"Docs", "My Docs", "Docs2", "DOCS"}) world_.AddPath(c_, name);
  // Quotes ask for the whole name, still ignoring case under the default settings.
  EXPECT_EQ(Captions("\"Docs\""), (Rows{"C:\\Docs", "C:\\DOCS"}));
  EXPECT_EQ(Captions("Docs"), (Rows{"C:\\Docs", "C:\\My Docs", "C:\\Docs2", "C:\\DOCS"}));
}

TEST_F(SearchExamplesTest, WholeWords) {
  for (const char* name : {"my art", "art_work", "(art)", "party", "art-work", "party art"}) {
    world_.AddPath(c_, name);
  }
  world_.wholeWords = true;
  // Blanks, the underscore and parentheses delimit words; the hyphen does not, and "party art"
  // fails because only its first "art" is checked.
  EXPECT_EQ(Captions("art"), (Rows{"C:\\my art", "C:\\art_work", "C:\\(art)"}));
}

TEST_F(SearchExamplesTest, CaseAndAccents) {
  world_.AddPath(c_,
                 "\xC9"
                 "cole");
  world_.AddPath(c_,
                 "\xE9"
                 "cole");
  world_.AddPath(c_, "ecole");
  world_.settings.IgnoreCharCase = false;
  world_.settings.IgnoreCharAccents = false;
  EXPECT_EQ(Captions("\xE9"
                     "cole"),
            Rows{"C:\\\xE9"
                 "cole"});
  // With both options off ASCII letters still fold, but the two accented forms stay apart.
  EXPECT_EQ(Captions("ECOLE"), Rows{"C:\\ecole"});  // A to Z always match
  world_.settings.IgnoreCharCase = true;
  EXPECT_EQ(Captions("\xE9"
                     "cole"),
            (Rows{"C:\\\xC9"
                  "cole",
                  "C:\\\xE9"
                  "cole"}));
  world_.settings.IgnoreCharCase = false;
  world_.settings.IgnoreCharAccents = true;
  // Ignoring accents alone matches all three spellings.
  EXPECT_EQ(Captions("ecole"), (Rows{"C:\\\xC9"
                                     "cole",
                                     "C:\\\xE9"
                                     "cole",
                                     "C:\\ecole"}));
}

TEST_F(SearchExamplesTest, CapCountsPastTheLimit) {
  // 2345 folders against the default cap of 1000 rows.
  for (int i = 0; i < 2345; ++i) world_.tree.AddFolderNode(c_, "Folder " + std::to_string(i));
  SearchOutcome out = Run("folder");
  EXPECT_EQ(out.rows.size(), 1000u);
  EXPECT_EQ(out.rows.front().caption, "C:\\Folder 0");
  EXPECT_EQ(out.rows.back().caption, "C:\\Folder 999");
  // Both numbers show once the cap cuts the list; with cap 0 or a cap equal to the count only the
  // found count shows.
  EXPECT_EQ(out.statusText, "Items Shown: 1000 Found: 2345");
  EXPECT_EQ(out.selectedRow, 0);
  world_.settings.MaxSearchResults = 0;
  out = Run("folder");
  EXPECT_EQ(out.rows.size(), 2345u);
  EXPECT_EQ(out.statusText, "Items Found : 2345");
  world_.settings.MaxSearchResults = 2345;
  EXPECT_EQ(Run("folder").statusText, "Items Found : 2345");
}

TEST_F(SearchExamplesTest, FilteredMatchesCountAndUseTheCap) {
  const NodeId d = world_.AddDrive('D', "Data");
  world_.AddPath(c_, "item 1");
  world_.AddPath(c_, "item 2");
  world_.AddPath(d, "item 3");
  // Index 2 is drive C, so both C matches are hidden.
  world_.filter.RemoveDrive(2);
  world_.settings.MaxSearchResults = 2;
  // The hidden C matches use up the cap of 2 in tree order, so D's match is never listed; the
  // found count still reports all 3.
  SearchOutcome out = Run("item");
  EXPECT_EQ(out.foundCount, 3u);
  EXPECT_EQ(out.statusText, "Items Shown: 0 Found: 3");
  ASSERT_EQ(out.rows.size(), 1u);
  EXPECT_EQ(out.rows[0].caption, kNoResultSomeDrivesText);
  EXPECT_EQ(out.rows[0].image, kNoResultSomeDrivesImage);
  EXPECT_EQ(out.selectedRow, -1);
  EXPECT_EQ(out.locatePath, "C:\\item 1");  // the first match, listed or not
  world_.settings.MaxSearchResults = 3;
  // With cap 3, D's match fits.
  EXPECT_EQ(Captions("item"), Rows{"D:\\item 3"});
}

TEST_F(SearchExamplesTest, DriveNodesAreNeverMatched) {
  world_.AddPath(c_, "Data");
  // "System" is drive C's label, not a folder name.
  const SearchOutcome out = Run("system");
  EXPECT_EQ(out.foundCount, 0u);
  EXPECT_EQ(out.statusText, "Items Found : 0");
  ASSERT_EQ(out.rows.size(), 1u);
  EXPECT_EQ(out.rows[0].caption, kNoResultAllDrivesText);
  EXPECT_EQ(out.rows[0].image, kNoResultAllDrivesImage);
  EXPECT_FALSE(out.locatePath);
  EXPECT_TRUE(out.highlightAttached);
}

TEST_F(SearchExamplesTest, MessageRows) {
  world_.AddPath(c_, "Data");
  // With nothing loaded at start even the no-result row is left out.
  world_.loadedAtStart = 0;
  EXPECT_TRUE(Run("nothing").rows.empty());
  world_.loadedAtStart = 1;
  world_.filter.ClickTypeButton(TypeButton::kFix);  // the only drive is fixed
  SearchOutcome out = Run("Data");
  ASSERT_EQ(out.rows.size(), 1u);
  EXPECT_EQ(out.rows[0].caption, kNoDriveSelectedText);
  EXPECT_EQ(out.rows[0].image, kNoDriveSelectedImage);
  out = Run("Da");
  // The no-drive-selected row stays while the query is too short to search.
  EXPECT_TRUE(out.waiting);
  ASSERT_EQ(out.rows.size(), 1u);
  EXPECT_EQ(out.rows[0].caption, kNoDriveSelectedText);
}

TEST_F(SearchExamplesTest, RowsFollowTreeOrder) {
  world_.AddPath(c_, "b\\match 2");
  world_.AddPath(c_, "match 1");  // a later sibling of b comes after b's subtree
  world_.AddPath(c_, "b\\match 3");
  const NodeId d = world_.AddDrive('D');
  world_.AddPath(d, "match 4");
  EXPECT_EQ(Captions("match"),
            (Rows{"C:\\b\\match 2", "C:\\b\\match 3", "C:\\match 1", "D:\\match 4"}));
  // Moved under b and sorted, D's folder joins b's children ahead of "match 1".
  world_.tree.MoveFolderByPath("D:\\match 4", "C:\\b\\match 4");
  world_.tree.SortCatalogTree();
  EXPECT_EQ(Captions("match"),
            (Rows{"C:\\b\\match 2", "C:\\b\\match 3", "C:\\b\\match 4", "C:\\match 1"}));
}

TEST(SearchErrorTest, MessageNamesTheErrorType) {
  // Both the type name and the error text appear, the text in quotes.
  EXPECT_EQ(InternalErrorMessage("std::bad_alloc", "std::bad_alloc"),
            "Find Folder Internal Error std::bad_alloc - \"std::bad_alloc\".");
  EXPECT_EQ(ExceptionTypeName(std::length_error("x")), "std::length_error");
}

}  // namespace
}  // namespace dv::testing
