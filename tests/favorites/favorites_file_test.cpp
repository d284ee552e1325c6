/*
 * Tests how the favorites file is loaded into tree_ by the fixture's Load and written back by
 * file_.Save, using the fake file system. File() wraps items in a DirvaneData element. The cases
 * cover a missing file, stored root items and nesting, flattening and escaping on save, damaged or
 * unreadable files moved to kFavoritesBadPath, and failed writes that must leave the old file
 * whole.
 */
#include <gtest/gtest.h>

#include "favorites/favorites_fixture.h"

namespace dv {
namespace {

using test::FavoritesTest;
using test::FsOp;
using test::kFavoritesBadPath;
using test::kFavoritesPath;

constexpr char kRootItem[] = "<item text=\"Favorites\"/>";

std::string File(const std::string& items) {
  return "<DirvaneData app=\"x\">" + items + "</DirvaneData>";
}

// A missing file loads successfully and is written at once with the fixture's executable path and
// the root item only. The documents entry exists in the tree but is never written, and no message
// is shown.
TEST_F(FavoritesTest, MissingFileIsCreatedWithTheRootOnly) {
  EXPECT_TRUE(Load());
  EXPECT_EQ(Entries(), std::vector<std::string>{" My Documents"});
  EXPECT_EQ(tree_.Text(tree_.Root()), "Favorites");
  const std::string written = fs_.Get(kFavoritesPath);
  EXPECT_NE(written.find("<DirvaneData app=\"C:\\Program Files\\Dirvane\\Dirvane.exe\">"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find(kRootItem), std::string::npos) << written;
  EXPECT_EQ(written.find("My Documents"), std::string::npos) << written;
  EXPECT_TRUE(dialogs_.shown.empty());
}

// First-level "Favorites" items are dropped together with their children, so E:\Lost is lost. A
// "Favorites" nested under C:\Projects is kept. The text-less item loads as an empty entry that
// sorts first. Count 9 is the root, the documents entry, "", C:\Projects, D:\Music, A, B, the
// nested Favorites and C:\Deep.
TEST_F(FavoritesTest, LoadsEntriesSkippingStoredRootsAtTheFirstLevelOnly) {
  fs_.Put(kFavoritesPath, File(std::string(kRootItem) +
                               "<item text=\"D:\\Music\"/>"
                               "<item text=\"Favorites\"><item text=\"E:\\Lost\"/></item>"
                               "<item text=\"C:\\Projects\"><item text=\"Favorites\"/>"
                               "<item text=\"C:\\Projects\\A\"><item text=\"C:\\Deep\"/></item>"
                               "<item text=\"C:\\Projects\\B\"/></item>"
                               "<item/>"));
  ASSERT_TRUE(Load());
  tree_.Sort();
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"", " My Documents", "C:\\Projects", "D:\\Music"}));
  const FavoriteId projects = tree_.FindPath("c:\\projects");
  ASSERT_NE(projects, kNoFavorite);
  std::vector<std::string> nested;
  for (FavoriteId id : tree_.Children(projects)) nested.push_back(tree_.Text(id));
  EXPECT_EQ(nested, (std::vector<std::string>{"C:\\Projects\\A", "C:\\Projects\\B", "Favorites"}));
  const FavoriteId a = tree_.FindPath("C:\\Projects\\A");
  ASSERT_EQ(tree_.Children(a).size(), 1u);
  EXPECT_EQ(tree_.Text(tree_.Children(a)[0]), "C:\\Deep");
  EXPECT_EQ(tree_.FindPath("E:\\Lost"), kNoFavorite);
  EXPECT_EQ(tree_.SelectedImage(projects), kImageOpenFolderBlue);
  EXPECT_EQ(tree_.Count(), 9u);
}

// The nested C:\P\Q is written as a plain item right after its parent, and the ampersand is
// written as &amp;. The items end right before </DirvaneData>, which proves the documents entry is
// not saved.
TEST_F(FavoritesTest, SavingFlattensNestedEntriesInTreeOrderWithoutTheDocumentsEntry) {
  fs_.Put(kFavoritesPath,
          File("<item text=\"C:\\P\"><item text=\"C:\\P\\Q\"/></item><item text=\"A &amp; B\"/>"));
  ASSERT_TRUE(Load());
  tree_.Sort();
  ASSERT_TRUE(file_.Save(kFavoritesPath, tree_));
  const std::string written = fs_.Get(kFavoritesPath);
  EXPECT_NE(written.find(std::string(kRootItem) +
                         "<item text=\"A &amp; B\"/><item text=\"C:\\P\"/><item text=\"C:\\P\\Q\"/>"
                         "</DirvaneData>"),
            std::string::npos)
      << written;
}

TEST_F(FavoritesTest, TextRoundTripsThroughTheFile) {
  ASSERT_TRUE(Load());
  // The text mixes a non-ASCII byte, double and single quotes, angle brackets and an ampersand,
  // all of which must survive save and reload.
  const std::string odd = "D:\\Caf\xE9 \"<quoted>\" 'x' & more";
  tree_.Add(tree_.Root(), odd, kImageOpenFolderBlue);
  ASSERT_TRUE(file_.Save(kFavoritesPath, tree_));
  ASSERT_TRUE(Load());
  EXPECT_NE(tree_.FindPath(odd), kNoFavorite);
}

// A file that cannot be read is kept aside, the user learns where, and the
// next save does not destroy it.
TEST_F(FavoritesTest, DamagedFileIsKeptAsBadAndTheUserIsTold) {
  // The four cases are an unclosed item tag, an empty file, text that is not XML, and an item
  // never closed before the end tag. Each time an older .BAD file exists and must be replaced by
  // the new damaged contents. After that, a save by AddFavorite must leave the .BAD file alone.
  const std::string damaged[] = {File("<item text=\"C:\\A\"/><item text=\"C:\\B\""), "", "not xml",
                                 "<DirvaneData><item text=\"C:\\A\"></DirvaneData>"};
  for (const std::string& contents : damaged) {
    SCOPED_TRACE(contents);
    dialogs_.shown.clear();
    fs_.Put(kFavoritesBadPath, "older damaged file");
    fs_.Put(kFavoritesPath, contents);
    EXPECT_FALSE(Load());
    EXPECT_EQ(Entries(), std::vector<std::string>{" My Documents"});
    EXPECT_EQ(fs_.Get(kFavoritesBadPath), contents);
    EXPECT_FALSE(fs_.FileExists(kFavoritesPath));
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_NE(dialogs_.shown[0].text.find(kFavoritesBadPath), std::string::npos);

    ASSERT_TRUE(commands_.AddFavorite("C:\\New"));
    EXPECT_EQ(fs_.Get(kFavoritesBadPath), contents);
    EXPECT_NE(fs_.Get(kFavoritesPath).find("C:\\New"), std::string::npos);
  }
}

// The read fails and the move aside fails too. The message still names the .BAD path, and the
// original must then survive an add; Yes only answers the question about the missing C:\New. The
// refused save reports with means "System".
TEST_F(FavoritesTest, UnreadableFileThatCannotBeMovedIsNeverSavedOver) {
  const std::string contents = File("<item text=\"C:\\Kept\"/>");
  fs_.Put(kFavoritesPath, contents);
  fs_.FailOn(FsOp::kRead);
  fs_.FailOn(FsOp::kMoveReplace);
  EXPECT_FALSE(Load());
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_NE(dialogs_.shown[0].text.find(kFavoritesBadPath), std::string::npos);

  dialogs_.typedAnswers = {kResultYes};
  commands_.AddFavorite("C:\\New");
  EXPECT_EQ(fs_.Get(kFavoritesPath), contents);
  EXPECT_EQ(dialogs_.shown.back().means, "System");

  // Once it can be moved, the next save moves it aside first.
  fs_.ClearFailures();
  ASSERT_TRUE(file_.Save(kFavoritesPath, tree_));
  EXPECT_EQ(fs_.Get(kFavoritesBadPath), contents);
  EXPECT_NE(fs_.Get(kFavoritesPath).find("C:\\New"), std::string::npos);
}

// The fake file system's write limit of 10 makes the second save fail. The file keeps the first
// save's bytes, and an Error message with means "System" is shown.
TEST_F(FavoritesTest, FailedWriteIsReportedAndLeavesTheOldFileWhole) {
  ASSERT_TRUE(Load());
  tree_.Add(tree_.Root(), "C:\\One", kImageOpenFolderBlue);
  ASSERT_TRUE(file_.Save(kFavoritesPath, tree_));
  const std::string before = fs_.Get(kFavoritesPath);
  tree_.Add(tree_.Root(), "C:\\Two", kImageOpenFolderBlue);
  fs_.SetWriteLimit(10);
  EXPECT_FALSE(file_.Save(kFavoritesPath, tree_));
  EXPECT_EQ(fs_.Get(kFavoritesPath), before);
  ASSERT_FALSE(dialogs_.shown.empty());
  EXPECT_EQ(dialogs_.shown.back().means, "System");
  EXPECT_EQ(dialogs_.shown.back().caption, "Error");
}

// A final ".XML" extension is replaced by ".BAD". When the file name has no dot, as in favs, where
// the only dot is in the folder name, ".BAD" is appended instead.
TEST(DamagedFavoritesFile, KeptBesideItselfUnderTheBadName) {
  EXPECT_EQ(DamagedFileName("C:\\D\\DV_Favorites.XML"), "C:\\D\\DV_Favorites.BAD");
  EXPECT_EQ(DamagedFileName("C:\\D.X\\favs"), "C:\\D.X\\favs.BAD");
}

}  // namespace
}  // namespace dv
