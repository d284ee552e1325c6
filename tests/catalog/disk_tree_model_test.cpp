/*
 * Checks the pure functions the Disk Tree draws on. ImagesOfNode picks a node's normal and
 * selected picture indices from its kind, its drive slot's DriveKind and a colour scheme.
 * SelectedFolderPath turns a node into a folder path. ContextMenuState and KindOfNode decide how
 * the context menu behaves. The fixture fills a CatalogTree and a DriveTable side by side, so each
 * drive node and its slot share one letter index.
 */
#include "catalog/disk_tree_model.h"

#include <gtest/gtest.h>

#include "tree_text.h"

namespace dv {
namespace {

using test::AddTreeText;
using test::Slot;

class DiskTreeModelTest : public ::testing::Test {
 protected:
  // 'A' maps to index 0, so 'C' gives 2. The slot is filled before GetDriveNode so the drive node
  // and its table entry agree.
  NodeId AddDrive(char letter, DriveKind kind, const char* label = "Disk") {
    const int index = letter - 'A';
    drives_[index] = Slot(std::string(1, letter), label);
    drives_[index].kind = kind;
    return tree_.GetDriveNode(index, drives_[index]);
  }

  CatalogTree tree_;
  DriveTable drives_;
};

// Each kind maps to {normal, selected}. Removable, unknown and no-root drives use one picture for
// both states, and unknown and no-root share the same one.
TEST_F(DiskTreeModelTest, DrivePicturesFollowTheSlotType) {
  struct Case {
    DriveKind kind;
    NodeImages images;
  } cases[] = {
      {DriveKind::kFloppy, {0, 1}},    {DriveKind::kFixed, {2, 3}},
      {DriveKind::kNetwork, {4, 5}},   {DriveKind::kCdrom, {8, 9}},
      {DriveKind::kRamDisk, {10, 11}}, {DriveKind::kRemovable, {13, 13}},
      {DriveKind::kUnknown, {14, 14}}, {DriveKind::kNoRoot, {14, 14}},
  };
  // Each case takes its own letter from C upward, so no case overwrites an earlier slot.
  char letter = 'C';
  for (const Case& c : cases) {
    const NodeId drive = AddDrive(letter++, c.kind);
    EXPECT_EQ(ImagesOfNode(tree_, drives_, drive, 1), c.images) << DriveKindText(c.kind);
  }
}

TEST_F(DiskTreeModelTest, PicturesOfRootPlaceholderAndFolders) {
  tree_.ShowNoCatalogNode(kNoCatalogText);
  const NodeId placeholder = tree_.FirstChild(tree_.Root());
  // The root and the placeholder each keep a single picture whether selected or not: 18 and 21.
  EXPECT_EQ(ImagesOfNode(tree_, drives_, tree_.Root(), 1), (NodeImages{18, 18}));
  EXPECT_EQ(ImagesOfNode(tree_, drives_, placeholder, 1), (NodeImages{21, 21}));

  const NodeId c = AddDrive('C', DriveKind::kFixed);
  AddTreeText(tree_, c, "Data(Projects)");
  const NodeId projects = tree_.FindNodeByPath("C:\\Data\\Projects");
  struct Case {
    int scheme;
    int selected;
  } schemes[] = {{1, 17}, {2, 22}, {3, 23}, {4, 16}, {0, 17}, {7, 17}, {-1, 17}};
  for (const Case& s : schemes) {
    EXPECT_EQ(ImagesOfNode(tree_, drives_, projects, s.scheme), (NodeImages{16, s.selected}))
        << "scheme " << s.scheme;
  }
}

TEST_F(DiskTreeModelTest, DriveNodeWithoutSlotHasNoPicture) {
  // A catalog can carry a drive caption whose second character is no letter.
  const NodeId odd = tree_.AddFolderNode(tree_.Root(), "[#:] - Odd");
  const NodeId shortText = tree_.AddFolderNode(tree_.Root(), "x");
  // Neither "[#:] - Odd" nor "x" yields a drive slot at the second character, and kNoNode has no
  // node at all; each gives {-1, -1}.
  EXPECT_EQ(ImagesOfNode(tree_, drives_, odd, 1), (NodeImages{-1, -1}));
  EXPECT_EQ(ImagesOfNode(tree_, drives_, shortText, 1), (NodeImages{-1, -1}));
  EXPECT_EQ(ImagesOfNode(tree_, drives_, kNoNode, 1), (NodeImages{-1, -1}));
}

TEST_F(DiskTreeModelTest, SelectedFolderPath) {
  const NodeId c = AddDrive('C', DriveKind::kFixed, "System");
  // \xE9 is one non-ASCII byte, and the expected path keeps it byte for byte.
  AddTreeText(tree_, c, "Data(Projects(Caf\xE9))");
  const NodeId data = tree_.FindNodeByPath("C:\\Data");
  const NodeId cafe = tree_.FindNodeByPath("C:\\Data\\Projects\\Caf\xE9");
  // The root stands for no folder. A drive yields its root with a trailing backslash, "C:\\",
  // while folder paths end without one.
  EXPECT_EQ(SelectedFolderPath(tree_, tree_.Root()), "");
  EXPECT_EQ(SelectedFolderPath(tree_, c), "C:\\");
  EXPECT_EQ(SelectedFolderPath(tree_, data), "C:\\Data");
  EXPECT_EQ(SelectedFolderPath(tree_, cafe), "C:\\Data\\Projects\\Caf\xE9");
  EXPECT_EQ(SelectedFolderPath(tree_, kNoNode), "");

  // A deleted node (its id may be stale in a view) stands for nothing.
  tree_.DeleteFolderByPath("C:\\Data");
  EXPECT_EQ(SelectedFolderPath(tree_, data), "");
}

TEST_F(DiskTreeModelTest, PlaceholderHasNoFolderAndDisablesTheMenu) {
  tree_.ShowNoCatalogNode(kNoCatalogText);
  const NodeId placeholder = tree_.FirstChild(tree_.Root());
  EXPECT_EQ(SelectedFolderPath(tree_, placeholder), "");
  // The placeholder and the root disable the menu, while no node at all gives Keep, leaving the
  // menu as it was.
  EXPECT_EQ(ContextMenuState(tree_, placeholder), MenuState::Disabled);
  EXPECT_EQ(ContextMenuState(tree_, tree_.Root()), MenuState::Disabled);
  EXPECT_EQ(ContextMenuState(tree_, kNoNode), MenuState::Keep);
}

TEST_F(DiskTreeModelTest, MenuEnabledOnDrivesAndFolders) {
  const NodeId c = AddDrive('C', DriveKind::kFixed);
  AddTreeText(tree_, c, "Data");
  EXPECT_EQ(ContextMenuState(tree_, c), MenuState::Enabled);
  EXPECT_EQ(ContextMenuState(tree_, tree_.FindNodeByPath("C:\\Data")), MenuState::Enabled);
  // A folder that happens to carry the placeholder's text is still a folder.
  const NodeId lookalike = tree_.AddFolderNode(c, kNoCatalogText);
  // The node was made as a folder under a drive, so its kind comes from how it was added, not from
  // its text.
  EXPECT_EQ(ContextMenuState(tree_, lookalike), MenuState::Enabled);
  EXPECT_EQ(KindOfNode(tree_, lookalike), DiskTreeNodeKind::Folder);
}

}  // namespace
}  // namespace dv
