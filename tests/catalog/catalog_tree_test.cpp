/*
 * Tests CatalogTree: drive nodes under the root, path lookup that folds only a to z, full paths,
 * and the placeholder shown before any drive exists. Deleting, renaming, moving and adding folders
 * by path are checked; a deleted subtree is kept pending and restored once when a folder of
 * exactly that name is created. Further tests cover sorting, very deep trees, reuse of freed nodes
 * and compaction of name storage, and ImportDetached, which copies a detached holder from another
 * tree into consecutive ids in tree order for AdoptChildren to attach under a drive.
 */
#include "catalog/catalog_tree.h"

#include <gtest/gtest.h>

#include "tree_text.h"

namespace dv {
namespace {

using test::AddTreeText;
using test::Slot;
using test::TreeText;

// Drive indices count from A as 0.
constexpr int kC = 2, kD = 3;

class CatalogTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c_ = tree_.GetDriveNode(kC, Slot("C", "System"));
    AddTreeText(tree_, c_, "Data(Projects(Alpha,Beta),Caf\xE9),Windows,Archive");
    d_ = tree_.GetDriveNode(kD, Slot("D", "Media"));
    AddTreeText(tree_, d_, "A(Photos(2019,2020(Summer))),B");
  }
  std::string C() const { return TreeText(tree_, c_); }
  std::string D() const { return TreeText(tree_, d_); }

  CatalogTree tree_;
  NodeId c_, d_;
};

TEST_F(CatalogTreeTest, FindNodeByPath) {
  struct Case {
    const char* path;
    // A drive node's text is [letter:] - label.
    const char* expected;  // text of the node found, nullptr for none
  } cases[] = {
      {"C:\\", "[C:] - System"},
      {"c:\\", "[C:] - System"},
      {"c:\\data", "Data"},
      {"C:\\DATA\\projects\\beta", "Beta"},
      {"C:\\Data\\Caf\xE9", "Caf\xE9"},
      {"C:\\Data\\CAF\xC9", nullptr},  // only a to z fold
      {"C:\\Data\\", nullptr},
      {"C:\\Data\\\\Projects", nullptr},
      {"C:", nullptr},
      {"C", nullptr},
      {"", nullptr},
      {"C:Data", nullptr},
      {"\\\\srv\\share\\Data", nullptr},
      {"E:\\", nullptr},
      {"C:\\Missing\\Projects", nullptr},
      {"D:\\A\\Photos\\2020\\Summer", "Summer"},
  };
  for (const Case& c : cases) {
    const NodeId node = tree_.FindNodeByPath(c.path);
    if (c.expected == nullptr) {
      EXPECT_EQ(node, kNoNode) << c.path;
    } else {
      ASSERT_NE(node, kNoNode) << c.path;
      EXPECT_EQ(tree_.Text(node), c.expected) << c.path;
    }
  }
}

TEST_F(CatalogTreeTest, NodePathIsTheFullPathWithoutTrailingBackslash) {
  // The path is built from the stored names, so a lower-case query gives back the folders' own
  // case.
  EXPECT_EQ(tree_.NodePath(tree_.FindNodeByPath("c:\\data\\projects")), "C:\\Data\\Projects");
  EXPECT_EQ(tree_.NodePath(tree_.FindNodeByPath("C:\\Windows")), "C:\\Windows");
  EXPECT_EQ(tree_.NodePath(tree_.Root()), "");
}

TEST(CatalogTree, GetDriveNodeReplacesThePlaceholderAndKeepsItsFirstCaption) {
  CatalogTree tree;
  // Before any drive exists the root shows the placeholder text alone.
  tree.ShowNoCatalogNode(kNoCatalogText);
  ASSERT_EQ(TreeText(tree, tree.Root()), kNoCatalogText);
  const NodeId e = tree.GetDriveNode(4, Slot("E", "Stick"));
  // The first drive node replaces the placeholder.
  EXPECT_EQ(TreeText(tree, tree.Root()), "[E:] - Stick");
  tree.AddFolderNode(e, "Old");
  // A second call for the same index returns the existing node and keeps its first caption, Stick,
  // instead of Renamed.
  EXPECT_EQ(tree.GetDriveNode(4, Slot("E", "Renamed")), e);
  EXPECT_EQ(TreeText(tree, tree.Root()), "[E:] - Stick");
  EXPECT_EQ(tree.FindDriveNode(4), e);
  EXPECT_EQ(tree.FindDriveNode(5), kNoNode);
  EXPECT_EQ(tree.FindDriveNode(26), kNoNode);
  // Indices outside the drive range, such as -1 and 26, give no node.
  EXPECT_EQ(tree.GetDriveNode(-1, Slot("", "")), kNoNode);
}

class DriveRemovalRecorder : public CatalogTreeObserver {
 public:
  void DriveRemoved(int index) override { removed.push_back(index); }
  std::vector<int> removed;
};

TEST_F(CatalogTreeTest, RemoveDriveFromTree) {
  DriveRemovalRecorder recorder;
  tree_.AddObserver(&recorder);
  // true empties the drive but keeps its node and sends no notification.
  EXPECT_TRUE(tree_.RemoveDriveFromTree(kC, true));
  EXPECT_EQ(tree_.FindDriveNode(kC), c_);
  EXPECT_EQ(C(), "");
  EXPECT_TRUE(recorder.removed.empty());
  // false removes the node itself and notifies observers once with the index.
  EXPECT_TRUE(tree_.RemoveDriveFromTree(kC, false));
  EXPECT_EQ(tree_.FindDriveNode(kC), kNoNode);
  EXPECT_EQ(recorder.removed, std::vector<int>{kC});
  // Removing a drive that is already gone, or an out-of-range index, returns false.
  EXPECT_FALSE(tree_.RemoveDriveFromTree(kC, false));
  EXPECT_FALSE(tree_.RemoveDriveFromTree(30, false));
  tree_.RemoveObserver(&recorder);
}

TEST_F(CatalogTreeTest, ADeletedFolderKeepsItsSubtreePendingForOneCreationOfItsName) {
  tree_.DeleteFolderByPath("D:\\A\\Photos");
  EXPECT_EQ(D(), "A,B");
  // The subtree of the deleted folder is held back rather than freed.
  EXPECT_TRUE(tree_.SubtreePending());
  tree_.AddFolderByPath("D:\\B\\Other");  // another name: plain, still pending
  EXPECT_TRUE(tree_.SubtreePending());
  // A folder of the stored name restores the whole subtree, even under another parent.
  tree_.AddFolderByPath("D:\\B\\Photos");
  EXPECT_EQ(D(), "A,B(Other,Photos(2019,2020(Summer)))");
  EXPECT_FALSE(tree_.SubtreePending());
  tree_.AddFolderByPath("D:\\A\\Photos");  // used once only
  EXPECT_EQ(D(), "A(Photos),B(Other,Photos(2019,2020(Summer)))");
}

// Each step clears the pending subtree, so creating the stored name afterwards gives an empty
// folder.
TEST_F(CatalogTreeTest, APendingSubtreeStopsBeingPending) {
  struct Case {
    const char* name;
    void (*step)(CatalogTree&);
  } cases[] = {
      {"leaf deleted", [](CatalogTree& t) { t.DeleteFolderByPath("D:\\B"); }},
      {"rename", [](CatalogTree& t) { t.RenameFolderByPath("D:\\B", "D:\\B2"); }},
      {"move", [](CatalogTree& t) { t.MoveFolderByPath("D:\\B", "D:\\A\\B"); }},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh tree, so one step's effect cannot carry into the next.
    CatalogTree tree;
    const NodeId d = tree.GetDriveNode(kD, Slot("D", "Media"));
    AddTreeText(tree, d, "A(Photos(2019)),B");
    tree.DeleteFolderByPath("D:\\A\\Photos");
    c.step(tree);
    EXPECT_FALSE(tree.SubtreePending()) << c.name;
    tree.AddFolderByPath("D:\\A\\Photos");
    EXPECT_EQ(tree.ChildCount(tree.FindNodeByPath("D:\\A\\Photos")), 0u) << c.name;
  }
}

TEST_F(CatalogTreeTest, AMatchOfTheStoredNameIsCaseSensitive) {
  tree_.DeleteFolderByPath("D:\\A\\Photos");
  // The stored name is compared case by case, so PHOTOS makes a plain folder and the subtree stays
  // pending.
  tree_.AddFolderByPath("D:\\B\\PHOTOS");
  EXPECT_EQ(D(), "A,B(PHOTOS)");
  EXPECT_TRUE(tree_.SubtreePending());
}

TEST_F(CatalogTreeTest, RenameAndMoveKeepTheSubfolders) {
  tree_.RenameFolderByPath("C:\\Data", "C:\\Info");
  EXPECT_EQ(C(), "Info(Projects(Alpha,Beta),Caf\xE9),Windows,Archive");
  tree_.MoveFolderByPath("C:\\Info", "C:\\Archive\\Data");
  EXPECT_EQ(C(), "Windows,Archive(Data(Projects(Alpha,Beta),Caf\xE9))");
  tree_.MoveFolderByPath("C:\\Archive\\Data", "C:\\Data");
  EXPECT_EQ(C(), "Windows,Archive,Data(Projects(Alpha,Beta),Caf\xE9)");
  // A move between drives carries the whole subtree.
  tree_.MoveFolderByPath("C:\\Data\\Projects", "D:\\B\\Projects");  // across drives
  EXPECT_EQ(D(), "A(Photos(2019,2020(Summer))),B(Projects(Alpha,Beta))");
}

TEST_F(CatalogTreeTest, MovingOutOfTheCatalogOrIntoItselfTakesTheFolderOut) {
  // With no catalogued destination parent, the folder leaves the tree.
  tree_.MoveFolderByPath("C:\\Data", "C:\\Missing\\Data");
  EXPECT_EQ(C(), "Windows,Archive");
  // Moving a folder into its own subtree also removes it.
  tree_.MoveFolderByPath("D:\\A", "D:\\A\\Photos\\A");
  EXPECT_EQ(D(), "B");
}

TEST_F(CatalogTreeTest, AFolderWhoseParentIsNotCataloguedIsNotAdded) {
  // Neither folder is added: C:\Missing is not catalogued and E: has no drive node.
  tree_.AddFolderByPath("C:\\Missing\\New");
  tree_.AddFolderByPath("E:\\New");
  tree_.AddFolderByPath("C:\\New");
  tree_.AddFolderByPath("C:\\Data\\Projects\\New");
  EXPECT_EQ(C(), "Data(Projects(Alpha,Beta,New),Caf\xE9),Windows,Archive,New");
}

TEST_F(CatalogTreeTest, PathOperationsNeverTouchTheRootOrADriveNode) {
  // The root text, C and D are joined so that one comparison covers all three.
  const std::string before = TreeText(tree_, tree_.Root()) + "|" + C() + "|" + D();
  tree_.DeleteFolderByPath("C:\\");
  tree_.DeleteFolderByPath("c:\\");
  tree_.RenameFolderByPath("C:\\", "C:\\X");
  tree_.RenameFolderByPath("C:\\Data", "C:\\");  // no name to give
  tree_.MoveFolderByPath("D:\\", "C:\\D");
  tree_.MoveFolderByPath("C:\\Data", "C:\\");
  tree_.AddFolderByPath("C:\\");
  tree_.DeleteFolderByPath("");
  tree_.DeleteFolderByPath("\\\\srv\\share");
  EXPECT_EQ(TreeText(tree_, tree_.Root()) + "|" + C() + "|" + D(), before);
}

TEST(CatalogTree, SortOrdersEveryLevelByAsciiCaseInsensitiveText) {
  CatalogTree tree;
  const NodeId d = tree.GetDriveNode(kD, Slot("D", "Media"));
  // D is added before C, yet the sort puts C first.
  const NodeId c = tree.GetDriveNode(kC, Slot("C", "System"));
  AddTreeText(tree, c, "abc(z,Y,x),ABD,Ab,_u,Zed,a,A,\xE9t\xE9");
  AddTreeText(tree, d, "b,a");
  tree.SortCatalogTree();
  EXPECT_EQ(tree.Text(tree.FirstChild(tree.Root())), "[C:] - System");
  // '_' (0x5F) sorts after the letters once they are upper-cased; equal texts
  // keep their order; bytes above 0x7F by their codes.
  EXPECT_EQ(TreeText(tree, c), "a,A,Ab,abc(x,Y,z),ABD,Zed,_u,\xE9t\xE9");
  EXPECT_EQ(TreeText(tree, d), "a,b");
}

TEST(CatalogTree, DeepTreesNeedNoRecursion) {
  CatalogTree tree;
  const NodeId c = tree.GetDriveNode(kC, Slot("C", "System"));
  NodeId node = c;
  for (int i = 0; i < 100'000; ++i) node = tree.AddFolderNode(node, "d");
  EXPECT_EQ(tree.NodePath(node).size(), 3 + 100'000 * 2 - 1);
  tree.SortCatalogTree();
  tree.DeleteFolderByPath("C:\\d");  // stores and frees 100,000 levels
  EXPECT_TRUE(tree.SubtreePending());
  tree.AddFolderByPath("C:\\d");
  // Root, drive and the 100,000 restored folders.
  EXPECT_EQ(tree.NodeCount(), 2u + 100'000);
  tree.RemoveDriveFromTree(kC, false);
  // Only the root is left once the drive and its whole chain are removed.
  EXPECT_EQ(tree.NodeCount(), 1u);
}

TEST(CatalogTree, FreedNodesAreReusedAndNamesSurviveCompaction) {
  CatalogTree tree;
  const NodeId c = tree.GetDriveNode(kC, Slot("C", "System"));
  for (int i = 0; i < 1000; ++i) tree.AddFolderNode(c, "folder" + std::to_string(i));
  const size_t capacity = tree.NodeCapacity();
  // Enough renames to leave megabytes of dead name bytes behind.
  const std::string longName(2000, 'n');
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 1000; ++i) {
      const std::string from =
          "C:\\" + (round == 0 ? "folder" + std::to_string(i) : std::to_string(i) + longName);
      // From round 1 on, the source and destination names are equal.
      tree.RenameFolderByPath(from, "C:\\" + std::to_string(i) + longName);
    }
  }
  // 20 MB were renamed away; only about 2 MB are alive.
  EXPECT_LT(tree.MemoryBytes(), 5 * 1000 * (longName.size() + 4));
  EXPECT_NE(tree.FindNodeByPath("C:\\999" + longName), kNoNode);
  tree.DeleteDescendants(c);
  for (int i = 0; i < 1000; ++i) tree.AddFolderNode(c, "again");
  // Capacity is unchanged, so the 1000 freed nodes are reused instead of new ones being added.
  EXPECT_EQ(tree.NodeCapacity(), capacity);
  EXPECT_EQ(tree.ChildCount(c), 1000u);
}

}  // namespace
}  // namespace dv

namespace dv {
namespace {

// Below a fresh tree's holder, as a parse leaves the folders.
NodeId ParsedHolder(CatalogTree& source, std::string_view folders) {
  // The holder has no parent, as a parsed catalog has before it is adopted.
  const NodeId holder = source.NewDetachedNode();
  AddTreeText(source, holder, folders);
  return holder;
}

TEST(CatalogTreeImport, AHolderOfAnotherTreeComesOverWithConsecutiveIdsInTreeOrder) {
  const std::string folders = "Data(Projects(Alpha,Beta),Caf\xE9),Windows(System32),Archive";
  // In the parse's order (copied whole), and out of it: folders added late
  // and a freed node, so that each node is copied alone.
  CatalogTree parsed;
  const NodeId parsedHolder = ParsedHolder(parsed, folders);
  CatalogTree edited;
  const NodeId editedHolder =
      ParsedHolder(edited, "Data(Projects(Alpha),Caf\xE9),Windows,Gone,Archive");
  // The second child of the holder is Windows, so System32 is added under it outside the parse
  // order.
  edited.AppendChildQuietly(edited.NextSibling(edited.FirstChild(editedHolder)), "System32");
  edited.AppendChildQuietly(edited.FirstChild(edited.FirstChild(editedHolder)), "Beta");
  NodeId gone = edited.FirstChild(editedHolder);
  while (edited.Text(gone) != "Gone") gone = edited.NextSibling(gone);
  // AdoptChildren moves the first node's children, none here, into Gone and frees the first node,
  // which leaves a hole in edited's ids.
  edited.AdoptChildren(edited.NewDetachedNode(), gone);  // frees a node

  for (const auto& [source, sourceHolder] :
       {std::pair<CatalogTree*, NodeId>{&parsed, parsedHolder}, {&edited, editedHolder}}) {
    CatalogTree tree;
    // A drive that already holds folders must not be disturbed by the import.
    AddTreeText(tree, tree.GetDriveNode(2, Slot("C", "System")), "Kept(Inside)");
    const NodeId holder = tree.ImportDetached(*source, sourceHolder);
    const std::string copied = TreeText(tree, holder);
    if (source == &edited) {
      EXPECT_EQ(copied, "Data(Projects(Alpha,Beta),Caf\xE9),Windows(System32),Gone,Archive");
    } else {
      EXPECT_EQ(copied, folders);
    }
    // The copied nodes take ids one after another in pre-order, directly after the holder, for
    // both sources.
    NodeId expected = holder + 1;
    for (NodeId n = tree.NextInTreeOrder(holder, holder); n != kNoNode;
         n = tree.NextInTreeOrder(n, holder)) {
      EXPECT_EQ(n, expected++) << tree.Text(n);
    }
    // The holder's children move under the new D drive node, and the path lookup then reaches them
    // through D.
    tree.AdoptChildren(holder, tree.GetDriveNode(3, Slot("D", "Data")));
    EXPECT_EQ(TreeText(tree, tree.FindDriveNode(3)), copied);
    EXPECT_EQ(TreeText(tree, tree.FindDriveNode(2)), "Kept(Inside)");
    EXPECT_NE(tree.FindNodeByPath("D:\\Data\\Projects\\Beta"), kNoNode);
  }
}

TEST(CatalogTreeImport, AnEmptyHolderGivesAnEmptyHolder) {
  CatalogTree source;
  const NodeId sourceHolder = source.NewDetachedNode();
  CatalogTree tree;
  const NodeId holder = tree.ImportDetached(source, sourceHolder);
  EXPECT_EQ(tree.FirstChild(holder), kNoNode);
  // The empty holder is discarded, so only the root remains.
  tree.DiscardDetached(holder);
  EXPECT_EQ(tree.NodeCount(), 1u);
}

}  // namespace
}  // namespace dv
