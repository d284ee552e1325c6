/*
 * Tests the favorites commands on the FavoritesTest fixture, which provides a fake file system
 * fs_, scripted dialogs dialogs_, the tree tree_ and commands_. Each test drives commands_ (add,
 * edit, delete, count) and then checks three things: the tree, the texts of the messages shown,
 * and the favorites file written at kFavoritesPath. Rejected commands must leave that file
 * untouched byte for byte.
 */
#include <gtest/gtest.h>

#include "common/ascii.h"
#include "favorites/favorites_fixture.h"

namespace dv {
namespace {

using test::FavoritesTest;
using test::kFavoritesPath;

class FavoritesCommandsTest : public FavoritesTest {
 protected:
  void SetUp() override {
    IoError ignored;
    for (const char* folder : {"C:\\Temp", "C:\\Data", "D:\\Music"}) {
      fs_.CreateDirectories(folder, ignored);
    }
    ASSERT_TRUE(Load());
  }
  // Finds the first entry in tree order whose text matches exactly, case and blanks included, and
  // returns kNoFavorite if there is none. FindPath, by contrast, ignores both.
  FavoriteId Entry(const std::string& text) const {
    for (FavoriteId id : tree_.InTreeOrder()) {
      if (tree_.Text(id) == text) return id;
    }
    return kNoFavorite;
  }
};

// One row drives one AddFavorite call. The answers are queued as the replies to the questions it
// asks.
struct AddCase {
  const char* name;
  const char* path;
  std::vector<int> answers;  // to the typed messages, in order
  bool accepted;
  const char* message;  // the last one shown, empty for none
};

// The rows share one tree and run in order, so earlier rows affect later ones. " c:\TEMP" is a
// duplicate only because the "trimmed" row added C:\Temp. "My Documents" clashes with the
// documents entry's " My Documents" once blanks are ignored. Closing the box with kResultCancel
// counts as accepting the path.
TEST_F(FavoritesCommandsTest, AddValidatesAsATableOfCases) {
  const AddCase cases[] = {
      {"trimmed", "  C:\\Temp  ", {}, true, ""},
      {"empty", "", {}, false, "Path is Empty\rPlease, enter a valid Path"},
      {"blank", " \t ", {}, false, "Path is Empty\rPlease, enter a valid Path"},
      {"duplicate ignoring case",
       " c:\\TEMP",
       {},
       false,
       "Path [c:\\TEMP] already exists.\r\rPlease, enter a different path"},
      {"the root's text",
       "favorites",
       {},
       false,
       "Path [favorites] already exists.\r\rPlease, enter a different path"},
      {"the documents entry without its blank",
       "My Documents",
       {},
       false,
       "Path [My Documents] already exists.\r\rPlease, enter a different path"},
      {"missing folder, yes",
       "E:\\Gone",
       {kResultYes},
       true,
       "Cannot access path: [E:\\Gone]\r\rAdd entry anyway ?"},
      {"missing folder, no",
       "E:\\Other",
       {kResultNo},
       false,
       "Cannot access path: [E:\\Other]\r\rAdd entry anyway ?"},
      {"missing folder, box closed",
       "E:\\Closed",
       {kResultCancel},
       true,
       "Cannot access path: [E:\\Closed]\r\rAdd entry anyway ?"},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the shown messages and queues this row's answers. It also snapshots the count and the
    // file so a rejection can be checked against them.
    dialogs_.shown.clear();
    dialogs_.typedAnswers.assign(c.answers.begin(), c.answers.end());
    const size_t before = tree_.Count();
    const std::string fileBefore = fs_.Get(kFavoritesPath);
    EXPECT_EQ(commands_.AddFavorite(c.path), c.accepted);
    // An accepted path adds exactly one entry; a rejected one adds none.
    EXPECT_EQ(tree_.Count(), before + (c.accepted ? 1 : 0));
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(dialogs_.shown.empty());
    } else {
      ASSERT_FALSE(dialogs_.shown.empty());
      EXPECT_EQ(dialogs_.shown.back().text, c.message);
    }
    // The stored text is the trimmed path, so "  C:\Temp  " must appear as C:\Temp both in the
    // tree and in the file's text attribute.
    if (c.accepted) {
      const std::string stored(TrimBlanks(c.path));
      EXPECT_NE(Entry(stored), kNoFavorite);
      EXPECT_NE(fs_.Get(kFavoritesPath).find("text=\"" + stored + "\""), std::string::npos);
    } else {
      // A rejection must not save at all, so the file is compared byte for byte.
      EXPECT_EQ(fs_.Get(kFavoritesPath), fileBefore);
    }
  }
  // Sorted after each change, the documents entry first.
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{" My Documents", "C:\\Temp", "E:\\Closed", "E:\\Gone"}));
  // An entry added by a command gets the orange image; entries loaded from the file get the blue
  // one.
  EXPECT_EQ(tree_.SelectedImage(Entry("C:\\Temp")), kImageOpenFolderOrange);
}

TEST_F(FavoritesCommandsTest, EditComparesWithCaseAndSkipsTheEntryItself) {
  ASSERT_TRUE(commands_.AddFavorite("C:\\Temp"));
  ASSERT_TRUE(commands_.AddFavorite("C:\\Data"));
  dialogs_.shown.clear();

  // Its own text passes; another entry's text in another case passes too.
  EXPECT_TRUE(commands_.EditFavorite(Entry("C:\\Data"), "C:\\Data"));
  EXPECT_TRUE(commands_.EditFavorite(Entry("C:\\Data"), " c:\\temp "));
  EXPECT_NE(Entry("c:\\temp"), kNoFavorite);
  EXPECT_TRUE(dialogs_.shown.empty());

  dialogs_.shown.clear();
  // This fails because another entry already holds exactly this text.
  EXPECT_FALSE(commands_.EditFavorite(Entry("c:\\temp"), "C:\\Temp"));
  EXPECT_EQ(dialogs_.shown.back().text,
            "Path [C:\\Temp] already exists.\rPlease, enter a new path");
  EXPECT_FALSE(commands_.EditFavorite(Entry("c:\\temp"), "  "));
  dialogs_.typedAnswers = {kResultNo};
  EXPECT_FALSE(commands_.EditFavorite(Entry("c:\\temp"), "E:\\Nowhere"));
  EXPECT_EQ(dialogs_.shown.back().text,
            "Cannot access path: [E:\\Nowhere]\rReplace entry anyway ?");
  // The failed edits left the entry and the saved file unchanged.
  EXPECT_NE(Entry("c:\\temp"), kNoFavorite);
  EXPECT_NE(fs_.Get(kFavoritesPath).find("text=\"c:\\temp\""), std::string::npos);
}

// The root and kNoFavorite are refused silently, while the documents entry is refused with a
// message. The count of 2 is the root plus the documents entry; the root's target is empty.
TEST_F(FavoritesCommandsTest, RootAndDocumentsEntryRefuseEditAndDelete) {
  EXPECT_FALSE(commands_.MayEdit(tree_.Root()));
  EXPECT_FALSE(commands_.DeleteFavorite(tree_.Root()));
  EXPECT_FALSE(commands_.MayEdit(kNoFavorite));
  EXPECT_TRUE(dialogs_.shown.empty());

  EXPECT_FALSE(commands_.MayEdit(tree_.DocumentsEntry()));
  EXPECT_FALSE(commands_.DeleteFavorite(tree_.DocumentsEntry()));
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"\"My Documents\" cannot be edited.",
                                                    "\"My Documents\" cannot be deleted."}));
  EXPECT_EQ(tree_.Count(), 2u);
  EXPECT_EQ(tree_.EntryTarget(tree_.DocumentsEntry()), test::kDocumentsFolder);
  EXPECT_EQ(tree_.EntryTarget(tree_.Root()), "");
}

// Answering No keeps the entry and shows only the question. Answering Yes removes the entry and
// saves a file with no trace of it.
TEST_F(FavoritesCommandsTest, DeleteAsksAndSavesOnYesOnly) {
  ASSERT_TRUE(commands_.AddFavorite("D:\\Music"));
  dialogs_.shown.clear();
  dialogs_.typedAnswers = {kResultNo};
  EXPECT_FALSE(commands_.DeleteFavorite(Entry("D:\\Music")));
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Delete entry : [D:\\Music]?"});
  EXPECT_NE(Entry("D:\\Music"), kNoFavorite);

  dialogs_.typedAnswers = {kResultYes};
  EXPECT_TRUE(commands_.DeleteFavorite(Entry("D:\\Music")));
  EXPECT_EQ(Entry("D:\\Music"), kNoFavorite);
  EXPECT_EQ(fs_.Get(kFavoritesPath).find("Music"), std::string::npos);
}

// C:\Data was added after D:\Music but is written before it, because the file follows the sorted
// tree right after the root item.
TEST_F(FavoritesCommandsTest, TheFileListsEntriesInTheTreesOrder) {
  ASSERT_TRUE(commands_.AddFavorite("D:\\Music"));
  ASSERT_TRUE(commands_.AddFavorite("C:\\Data"));
  const std::string written = fs_.Get(kFavoritesPath);
  EXPECT_NE(written.find("<item text=\"Favorites\"/><item text=\"C:\\Data\"/>"
                         "<item text=\"D:\\Music\"/>"),
            std::string::npos)
      << written;
}

// The count starts at 2, the root plus the documents entry, and rises to 3 after one add.
TEST_F(FavoritesCommandsTest, CountIncludesTheRootAndTheDocumentsEntry) {
  EXPECT_EQ(commands_.CountText(), "Favorites : 2");
  ASSERT_TRUE(commands_.AddFavorite("C:\\Data"));
  EXPECT_EQ(commands_.CountText(), "Favorites : 3");
}

// FindPath trims blanks and ignores case but matches the whole text, so the prefix "C:\Dat" finds
// nothing.
TEST_F(FavoritesCommandsTest, FindPathIgnoresCaseAndBlanks) {
  ASSERT_TRUE(commands_.AddFavorite("C:\\Data"));
  EXPECT_EQ(tree_.FindPath("  c:\\DATA "), Entry("C:\\Data"));
  EXPECT_EQ(tree_.FindPath("C:\\Dat"), kNoFavorite);
}

}  // namespace
}  // namespace dv
