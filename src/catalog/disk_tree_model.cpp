/*
 * Classifies catalog tree nodes and derives from that kind what the disk tree needs: pictures, the
 * folder path a node stands for, and the context menu state. KindOfNode is the one classifier the
 * other three functions switch on, so a new node kind must be handled there first. A drive node's
 * slot and letter both come from the character at index 1 of its caption, and a caption too short
 * to hold it yields no pictures and no path.
 */
#include "catalog/disk_tree_model.h"

namespace dv {

DiskTreeNodeKind KindOfNode(const CatalogTree& tree, NodeId node) {
  // Liveness is checked first, so a freed id or kNoNode reads as None before Text or Parent
  // touches its record.
  if (node == kNoNode || !tree.IsLive(node)) return DiskTreeNodeKind::None;
  if (node == tree.Root()) return DiskTreeNodeKind::Root;
  if (tree.Parent(node) == tree.Root()) {
    // The placeholder hangs below the root exactly where a drive would, so only its caption tells
    // the two apart.
    return tree.Text(node) == kNoCatalogText ? DiskTreeNodeKind::Placeholder
                                             : DiskTreeNodeKind::Drive;
  }
  return DiskTreeNodeKind::Folder;
}

int OpenFolderImage(int colorScheme) {
  switch (colorScheme) {
    case 2:
      return kImageOpenFolderOrange;
    case 3:
      return kImageOpenFolderGreen;
    case 4:
      // Silver has no open-folder picture of its own, so the closed folder picture serves both
      // states.
      return kImageFolder;
    default:
      return kImageOpenFolderBlue;
  }
}

NodeImages DriveNodeImages(DriveKind kind) {
  switch (kind) {
    case DriveKind::kFloppy:
      return {kImageFloppy, kImageFloppySelected};
    case DriveKind::kFixed:
      return {kImageFixed, kImageFixedSelected};
    case DriveKind::kNetwork:
      return {kImageNetwork, kImageNetworkSelected};
    case DriveKind::kCdrom:
      return {kImageCdrom, kImageCdromSelected};
    case DriveKind::kRamDisk:
      return {kImageRam, kImageRamSelected};
    // Removable and other drives keep one picture whether selected or not.
    case DriveKind::kRemovable:
      return {kImageRemovableSelected, kImageRemovableSelected};
    default:
      return {kImageOtherDrive, kImageOtherDrive};
  }
}

NodeImages ImagesOfNode(const CatalogTree& tree, const DriveTable& drives, NodeId node,
                        int colorScheme) {
  switch (KindOfNode(tree, node)) {
    case DiskTreeNodeKind::Root:
      return {kImageComputer, kImageComputer};
    case DiskTreeNodeKind::Placeholder:
      return {kImagePlaceholder, kImagePlaceholder};
    case DiskTreeNodeKind::Drive: {
      const std::string_view text = tree.Text(node);
      // A caption shorter than two characters gives index -1; any index the table rejects returns
      // NodeImages with kImageNone for both pictures.
      const int index = text.size() >= 2 ? DriveIndex(text.substr(1, 1)) : -1;
      if (!DriveTable::ValidIndex(index)) return {};
      return DriveNodeImages(drives[index].kind);
    }
    case DiskTreeNodeKind::Folder:
      return {kImageFolder, OpenFolderImage(colorScheme)};
    case DiskTreeNodeKind::None:
      break;
  }
  return {};
}

std::string SelectedFolderPath(const CatalogTree& tree, NodeId node) {
  switch (KindOfNode(tree, node)) {
    case DiskTreeNodeKind::Drive: {
      const std::string_view text = tree.Text(node);
      if (text.size() < 2) return {};
      // The root path is built from that one character: a caption with 'D' at index 1 gives "D:\".
      return std::string{text[1], ':', '\\'};
    }
    case DiskTreeNodeKind::Folder:
      return tree.NodePath(node);
    default:
      return {};
  }
}

MenuState ContextMenuState(const CatalogTree& tree, NodeId focused) {
  switch (KindOfNode(tree, focused)) {
    case DiskTreeNodeKind::None:
      return MenuState::Keep;
    case DiskTreeNodeKind::Root:
    case DiskTreeNodeKind::Placeholder:
      return MenuState::Disabled;
    default:
      return MenuState::Enabled;
  }
}

}  // namespace dv
