#pragma once
// What the disk tree shows for a node of the catalog tree: its pictures,
// the folder it stands for, and whether its context menu can act on it.
// Kept apart from the window so the rules can be checked without one.

#include <string>

#include "catalog/catalog_tree.h"
#include "catalog/drive_table.h"

namespace dv {

// Indexes into the disk tree image list.
enum DiskTreeImage : int {
  kImageNone = -1,
  kImageFloppy = 0,
  kImageFloppySelected = 1,
  kImageFixed = 2,
  kImageFixedSelected = 3,
  kImageNetwork = 4,
  kImageNetworkSelected = 5,
  kImageNetworkOffline = 6,
  kImageNetworkUnknown = 7,
  kImageCdrom = 8,
  kImageCdromSelected = 9,
  kImageRam = 10,
  kImageRamSelected = 11,
  kImageRemovable = 12,
  kImageRemovableSelected = 13,
  kImageOtherDrive = 14,
  kImageOtherDriveSelected = 15,
  kImageFolder = 16,
  kImageOpenFolderBlue = 17,
  kImageComputer = 18,
  kImageFavoritesRoot = 19,
  kImageMyDocuments = 20,
  kImagePlaceholder = 21,
  kImageOpenFolderOrange = 22,
  kImageOpenFolderGreen = 23,
  kImageStopSign = 24,
  kImageInfoOrange = 25,
  kImageInfoGreen = 26,
};
inline constexpr int kDiskTreeImageCount = 27;

enum class DiskTreeNodeKind { None, Root, Placeholder, Drive, Folder };

struct NodeImages {
  int normal = kImageNone;
  int selected = kImageNone;
  bool operator==(const NodeImages&) const = default;
};

DiskTreeNodeKind KindOfNode(const CatalogTree& tree, NodeId node);

// The open-folder picture of a ColorScheme option value (1 Blue, 2 Orange,
// 3 Green, 4 Silver; anything else is Blue).
int OpenFolderImage(int colorScheme);

// Pictures of a drive node by its slot's kind.
NodeImages DriveNodeImages(DriveKind kind);

NodeImages ImagesOfNode(const CatalogTree& tree, const DriveTable& drives, NodeId node,
                        int colorScheme);

// The folder a node stands for: "X:\" for a drive node, NodePath for a
// folder; empty for the root, the placeholder and no node.
std::string SelectedFolderPath(const CatalogTree& tree, NodeId node);

// The context menu when it opens on the focused node: with no node the items
// keep the state they had; the root and the placeholder offer nothing.
enum class MenuState { Keep, Disabled, Enabled };
MenuState ContextMenuState(const CatalogTree& tree, NodeId focused);

}  // namespace dv
