// The rows the Disk Tree shows, kept as a flat list over the catalog tree.

#include "catalog/disk_tree_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "tree_text.h"

namespace dv {
namespace {

using test::AddTreeText;
using test::Slot;

class DiskTreeRowsTest : public ::testing::Test {
 protected:
  // C gets a small folder tree and D stays empty. Reset runs after building, so the rows start
  // with only the root open and the drives on show.
  DiskTreeRowsTest() {
    const NodeId c = tree_.GetDriveNode(2, Slot("C", "System"));
    AddTreeText(tree_, c, "Data(Projects(Alpha,Beta),Cafe),Windows(System32)");
    tree_.GetDriveNode(3, Slot("D", "Disc"));
    rows_.Reset();
  }

  NodeId At(const char* path) {
    const NodeId node = tree_.FindNodeByPath(path);
    // A path that is not found fails the test and still returns kNoNode to the caller.
    EXPECT_NE(node, kNoNode) << path;
    return node;
  }
  // The rows' texts, comma separated, with the drive nodes shortened to "C:".
  std::string Shown() {
    std::string out;
    for (size_t row = 0; row < rows_.Count(); ++row) {
      const NodeId node = rows_.NodeAt(row);
      std::string text(tree_.Text(node));
      // A drive node's text such as "[C:] - System" gives "C:" from characters 1 and 2.
      if (tree_.IsDriveNode(node)) text = text.substr(1, 2);
      out += (row ? "," : "") + text;
    }
    return out;
  }

  CatalogTree tree_;
  // Declared after tree_, so it is constructed once the tree exists.
  DiskTreeRows rows_{tree_};
};

TEST_F(DiskTreeRowsTest, OpeningAndClosingShowAndHideOneLevel) {
  // At the start only the root is open: its drives show, closed.
  EXPECT_EQ(Shown(), "My PC,C:,D:");
  EXPECT_TRUE(rows_.Open(At("C:\\")));
  EXPECT_EQ(Shown(), "My PC,C:,Data,Windows,D:");
  EXPECT_TRUE(rows_.Open(At("C:\\Data")));
  EXPECT_EQ(Shown(), "My PC,C:,Data,Projects,Cafe,Windows,D:");

  // Closing the drive hides the open folder below it; opening it again
  // shows that folder still open, as a tree control does.
  EXPECT_TRUE(rows_.Close(At("C:\\")));
  EXPECT_EQ(Shown(), "My PC,C:,D:");
  // Open state is kept per node, so hiding a subtree does not close the nodes in it.
  EXPECT_TRUE(rows_.IsOpen(At("C:\\Data")));
  EXPECT_TRUE(rows_.Open(At("C:\\")));
  EXPECT_EQ(Shown(), "My PC,C:,Data,Projects,Cafe,Windows,D:");

  // What cannot change reports so: an empty drive, a closed node, an open one.
  EXPECT_FALSE(rows_.Open(At("D:\\")));
  EXPECT_FALSE(rows_.Close(At("C:\\Windows")));
  EXPECT_FALSE(rows_.Open(At("C:\\Data")));
  EXPECT_FALSE(rows_.Open(kNoNode));
  EXPECT_EQ(Shown(), "My PC,C:,Data,Projects,Cafe,Windows,D:");

  // Opening a node that is not on show opens it without showing it.
  EXPECT_TRUE(rows_.Close(At("C:\\")));
  // These open states are recorded while hidden, and they take effect once C is opened at the end
  // of this test.
  EXPECT_TRUE(rows_.Open(At("C:\\Windows")));
  EXPECT_TRUE(rows_.Open(At("C:\\Data\\Projects")));
  EXPECT_EQ(Shown(), "My PC,C:,D:");
  rows_.Open(At("C:\\"));
  EXPECT_EQ(Shown(), "My PC,C:,Data,Projects,Alpha,Beta,Cafe,Windows,System32,D:");
}

TEST_F(DiskTreeRowsTest, OpenEverythingCloseToDrivesAndReveal) {
  // Opening the whole subtree of the root gives one row per node in the tree.
  rows_.OpenSubtree(tree_.Root());
  EXPECT_EQ(Shown(), "My PC,C:,Data,Projects,Alpha,Beta,Cafe,Windows,System32,D:");
  EXPECT_EQ(rows_.Count(), tree_.NodeCount());

  // Unlike Close, CloseToDrives also clears the open state of the folders below, so Data reads
  // closed.
  rows_.CloseToDrives();
  EXPECT_EQ(Shown(), "My PC,C:,D:");
  EXPECT_FALSE(rows_.IsOpen(At("C:\\Data")));

  // Revealing a deep folder opens its chain only.
  const size_t row = rows_.Reveal(At("C:\\Data\\Projects\\Beta"));
  EXPECT_EQ(Shown(), "My PC,C:,Data,Projects,Alpha,Beta,Cafe,Windows,D:");
  EXPECT_EQ(row, 5u);
  EXPECT_EQ(rows_.Reveal(At("C:\\Windows")), 7u);
  // Windows was shown but not opened by the reveal, so System32 has no row.
  EXPECT_EQ(rows_.RowOf(At("C:\\Windows\\System32")), DiskTreeRows::kNoRow);
  EXPECT_EQ(rows_.Reveal(kNoNode), DiskTreeRows::kNoRow);

  // The root closes and opens like any node.
  EXPECT_TRUE(rows_.Close(tree_.Root()));
  EXPECT_EQ(Shown(), "My PC");
  // With the root closed, opening under it changes the rows on show not at all.
  rows_.OpenSubtree(At("C:\\Windows"));
  EXPECT_EQ(Shown(), "My PC");
  rows_.Open(tree_.Root());
  EXPECT_EQ(Shown(), "My PC,C:,Data,Projects,Alpha,Beta,Cafe,Windows,System32,D:");
}

TEST_F(DiskTreeRowsTest, ShapesGiveTheLinesOfEachRow) {
  rows_.OpenSubtree(tree_.Root());
  struct Case {
    const char* path;  // empty: the root
    RowShape shape;
  } cases[] = {
      {"", {0, true, true, false, false, {}}},
      {"C:\\", {1, true, true, true, true, {false}}},
      {"C:\\Data", {2, true, true, true, true, {false, true}}},
      {"C:\\Data\\Projects", {3, true, true, true, true, {false, true, true}}},
      {"C:\\Data\\Projects\\Beta", {4, false, false, true, false, {false, true, true, true}}},
      {"C:\\Data\\Cafe", {3, false, false, true, false, {false, true, true}}},
      {"C:\\Windows\\System32", {3, false, false, true, false, {false, true, false}}},
      {"D:\\", {1, false, false, true, false, {false}}},
  };
  for (const Case& c : cases) {
    const NodeId node = *c.path ? At(c.path) : tree_.Root();
    EXPECT_EQ(rows_.ShapeAt(rows_.RowOf(node)), c.shape) << c.path;
  }
  rows_.Close(At("C:\\Data"));
  // Closing Data clears the open flag in its shape.
  EXPECT_FALSE(rows_.ShapeAt(rows_.RowOf(At("C:\\Data"))).open);
  // A row past the end gives a default RowShape.
  EXPECT_EQ(rows_.ShapeAt(rows_.Count()), RowShape{});
}

TEST_F(DiskTreeRowsTest, RebuildFollowsTheCatalog) {
  rows_.Reveal(At("C:\\Data\\Projects\\Alpha"));
  tree_.AddFolderByPath("C:\\Data\\Projects\\Gamma");
  tree_.DeleteFolderByPath("C:\\Data\\Cafe");
  tree_.MoveFolderByPath("C:\\Windows", "C:\\Data\\Projects\\Alpha\\Windows");
  // Cafe is gone, Gamma is added last so it follows Beta, and Windows now sits under Alpha, which
  // Reveal left closed, so it has no row.
  rows_.Rebuild();
  EXPECT_EQ(Shown(), "My PC,C:,Data,Projects,Alpha,Beta,Gamma,D:");

  // A forgotten subtree's ids come back for new folders, which show closed.
  rows_.Open(At("C:\\Data\\Projects\\Alpha"));
  rows_.Open(At("C:\\Data\\Projects\\Alpha\\Windows"));
  const NodeId gone = At("C:\\Data\\Projects\\Alpha\\Windows");
  // Forgetting Alpha's subtree before deleting it drops its open states. The ids the tree hands to
  // New and Below then start closed, so New shows without Below.
  rows_.Forget(At("C:\\Data\\Projects\\Alpha"));
  tree_.DeleteFolderByPath("C:\\Data\\Projects\\Alpha");
  tree_.AddFolderByPath("C:\\Data\\Projects\\New");
  tree_.AddFolderByPath("C:\\Data\\Projects\\New\\Below");
  rows_.Rebuild();
  EXPECT_EQ(Shown(), "My PC,C:,Data,Projects,Beta,Gamma,New,D:");
  EXPECT_FALSE(rows_.IsOpen(gone));

  // After ResetCatalogTree only the root remains, and Reset brings the rows down to it.
  tree_.ResetCatalogTree();
  rows_.Reset();
  EXPECT_EQ(Shown(), "My PC");
}

TEST_F(DiskTreeRowsTest, ManyRowsOpenAndCloseInTheirPlace) {
  const NodeId e = tree_.GetDriveNode(4, Slot("E", "Big"));
  // 1000 folders with 100 children each, 101,000 nodes under E:, check that open and close splice
  // rows in place.
  for (int i = 0; i < 1000; ++i) {
    const NodeId f = tree_.AddFolderNode(e, "F" + std::to_string(i));
    for (int j = 0; j < 100; ++j) tree_.AddFolderNode(f, "G" + std::to_string(j));
  }
  rows_.OpenSubtree(tree_.Root());
  ASSERT_EQ(rows_.Count(), tree_.NodeCount());
  const NodeId last = tree_.FindNodeByPath("E:\\F999\\G99");
  EXPECT_EQ(rows_.NodeAt(rows_.Count() - 1), last);
  rows_.Close(tree_.FindNodeByPath("E:\\F500"));
  // Closing F500 removes exactly its 100 child rows, so F501 directly follows it.
  EXPECT_EQ(rows_.Count(), tree_.NodeCount() - 100);
  EXPECT_EQ(rows_.RowOf(tree_.FindNodeByPath("E:\\F501")),
            rows_.RowOf(tree_.FindNodeByPath("E:\\F500")) + 1);
  rows_.CloseToDrives();
  EXPECT_EQ(Shown(), "My PC,C:,D:,E:");
}

}  // namespace
}  // namespace dv
