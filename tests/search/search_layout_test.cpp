// The scan data follows the tree: the arena seam it reads, compaction of
// the arena, and bursts of changes that are cheaper to redo from scratch.

#include <gtest/gtest.h>

#include "outcome_compare.h"
#include "reference_search.h"
#include "search/folder_search.h"
#include "search_world.h"

namespace dv::testing {
namespace {

class CompactionCounter : public CatalogTreeObserver {
 public:
  void NamesCompacted() override { ++count; }
  int count = 0;
};

TEST(CatalogArenaTest, NamesLieInTheArenaAndCompactionIsAnnounced) {
  SearchWorld world;
  CompactionCounter counter;
  world.tree.AddObserver(&counter);
  const NodeId c = world.AddDrive('C');
  const NodeId a = world.AddPath(c, "Alpha");
  const NodeId b = world.AddPath(c, "Alpha\\Beta");
  // Each name's bytes sit in the shared arena at its offset, the drive's included.
  for (NodeId n : {a, b, c}) {
    EXPECT_EQ(world.tree.NameArena().substr(world.tree.NameOffset(n), world.tree.Text(n).size()),
              world.tree.Text(n));
  }
  const std::string big(700'000, 'x');
  world.tree.RenameFolderByPath("C:\\Alpha", "C:\\" + big);
  world.tree.RenameFolderByPath("C:\\" + big, "C:\\" + big + "y");
  // Replacing the big name with a bigger one does not compact; deleting it does, after which the
  // arena drops below 1000 bytes.
  EXPECT_EQ(counter.count, 0);
  world.tree.DeleteFolderByPath("C:\\" + big + "y");
  EXPECT_EQ(counter.count, 1);
  EXPECT_LT(world.tree.NameArena().size(), 1000u);
  // Detached while counter still exists; counter is destroyed before world.
  world.tree.RemoveObserver(&counter);
}

class LayoutTest : public ::testing::Test {
 protected:
  void Check(std::string_view text) {
    const SearchInput input = world_.Input(text);
    const SearchOutcome expected = reference::RunSearch(world_.tree, input, state_);
    EXPECT_TRUE(SameOutcome(engine_.RunSearch(input), expected)) << text;
  }

  SearchWorld world_;
  // Declared after world_, so the tree exists when the engine is constructed.
  FolderSearch engine_{world_.tree, SearchTuning{.threads = 2, .bytesPerExtraThread = 64}};
  reference::State state_;
};

TEST_F(LayoutTest, SearchesAfterTheArenaIsCompacted) {
  world_.settings.MaxSearchResults = 0;
  const NodeId c = world_.AddDrive('C');
  for (int i = 0; i < 300; ++i) world_.AddPath(c, "keep " + std::to_string(i) + "\\sub");
  world_.AddPath(c, "huge");
  Check("keep");
  const std::string big(1'200'000, 'k');
  // The 1.2 million byte name grows the arena; renaming it to a short name frees that space.
  world_.tree.RenameFolderByPath("C:\\huge", "C:\\" + big);
  Check("keep");
  world_.tree.RenameFolderByPath("C:\\" + big, "C:\\huge again");  // compacts
  Check("keep");
  Check("again");
  world_.tree.AddFolderByPath("C:\\keep 7\\new keep");
  Check("keep");
}

TEST_F(LayoutTest, BurstsOfChanges) {
  world_.settings.MaxSearchResults = 0;
  const NodeId c = world_.AddDrive('C');
  const NodeId d = world_.AddDrive('D');
  world_.AddPath(d, "d side");
  Check("side");
  for (int i = 0; i < 5000; ++i) {
    // The first 50 values make top folders; since 50 is even, i and i % 50 share parity, so "odd"
    // folders carry odd numbers, and later values add "side i" beneath them.
    world_.tree.AddFolderByPath("C:\\" + std::string(i % 2 ? "odd " : "even ") +
                                std::to_string(i % 50) +
                                (i < 50 ? "" : "\\side " + std::to_string(i)));
  }
  Check("side");
  Check("odd");
  // Steps of 3 also hit odd numbers such as 3, so some deletes name folders that were never
  // created.
  for (int i = 0; i < 50; i += 3) world_.tree.DeleteFolderByPath("C:\\even " + std::to_string(i));
  Check("side");
  // Index 2 is drive C, so only D's "d side" remains.
  world_.tree.RemoveDriveFromTree(2, false);
  Check("side");
  (void)c;
}

TEST_F(LayoutTest, NamesOutOfArenaOrderAreLaidOutInTreeOrder) {
  // Children added to earlier parents put tree order and arena order apart;
  // small and large trees are laid out by different sorts.
  world_.settings.MaxSearchResults = 0;
  for (const int folders : {40, 30'000}) {
    SCOPED_TRACE(folders);
    world_.tree.ResetCatalogTree();
    const NodeId c = world_.AddDrive('C');
    std::vector<NodeId> parents;
    for (int i = 0; i < 20; ++i) parents.push_back(world_.AddPath(c, "top" + std::to_string(i)));
    for (int i = 0; i < folders; ++i) {
      // Parents are filled from last to first, so arena order runs against tree order.
      world_.tree.AddFolderNode(parents[static_cast<size_t>(19 - i % 20)],
                                "sub" + std::to_string(i % 7) + " x" + std::to_string(i));
    }
    Check("sub3");
    Check("x1");
    world_.tree.SortCatalogTree();
    Check("sub3");
  }
}

TEST_F(LayoutTest, ReloadedDriveKeepsItsPlace) {
  const NodeId c = world_.AddDrive('C');
  const NodeId d = world_.AddDrive('D');
  world_.AddPath(c, "c one");
  world_.AddPath(d, "d one");
  Check("one");
  // A catalog load: the drive node is emptied, then refilled in one go.
  const NodeId again = world_.tree.GetDriveNode(2, world_.drives[2]);
  ASSERT_EQ(again, c);
  Check("one");
  const NodeId holder = world_.tree.NewDetachedNode();
  const NodeId top = world_.tree.AppendChildQuietly(holder, "c two");
  world_.tree.AppendChildQuietly(top, "c one below");
  // The detached subtree moves under C in one step.
  world_.tree.AdoptChildren(holder, c);
  Check("one");
  Check("two");
}

TEST_F(LayoutTest, DeepFolders) {
  const NodeId c = world_.AddDrive('C');
  NodeId n = c;
  for (int depth = 0; depth < 150; ++depth) {
    // Every seventh level, 0 to 147, is "deep level", 22 in all; depth 14 is one of them, so "x14"
    // matches only x140 to x146, x148 and x149.
    n = world_.tree.AddFolderNode(n, depth % 7 == 0 ? "deep level" : "x" + std::to_string(depth));
  }
  world_.settings.MaxSearchResults = 0;
  Check("deep");
  Check("x14");
}

}  // namespace
}  // namespace dv::testing
