// The catalog tree's path operations and edits in any order, as the change
// monitor, the scanner and the Disk Tree make them, with the whole tree
// checked after every step.

#include "common/ascii.h"
#include "fuzz_support.h"

namespace dv::fuzz {
namespace {

// A few letters, so that names collide; a blank, a dot, an accent and the
// separator, so that paths are odd.
std::string Name(Bytes& in) {
  static constexpr char kAlphabet[] = "abAB .\xC9\xE9\\";
  std::string name;
  const size_t length = in.Below(4);
  for (size_t i = 0; i < length; ++i) name += kAlphabet[in.Below(sizeof kAlphabet - 1)];
  return name;
}

}  // namespace
}  // namespace dv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dv;
  using namespace dv::fuzz;
  Bytes in(data, size);
  DriveTable drives;
  drives.InitDriveTable();
  for (const int i : {2, 3}) {
    drives[i].letter = std::string(1, static_cast<char>('A' + i));
    drives[i].label = "Disk";
  }
  CatalogTree tree;
  tree.GetDriveNode(2, drives[2]);

  for (int step = 0; step < 64 && !in.Empty(); ++step) {
    const std::vector<NodeId> nodes = CheckTree(tree);
    const NodeId some = nodes[in.Below(nodes.size())];
    const std::string path = in.Flag() ? tree.NodePath(some) : "C:\\" + Name(in);
    switch (in.Below(13)) {
      case 0:
        tree.AddFolderByPath(path + "\\" + Name(in));
        break;
      case 1:
        tree.DeleteFolderByPath(path);
        break;
      case 2:
        tree.RenameFolderByPath(path, std::string(ParentPath(path)) + "\\" + Name(in));
        break;
      case 3: {
        const NodeId other = nodes[in.Below(nodes.size())];
        tree.MoveFolderByPath(path, tree.NodePath(other) + "\\" + Name(in));
        break;
      }
      case 4:
        tree.AddFolderNode(some, Name(in));
        break;
      case 5:
        tree.DeleteNode(some);
        break;
      case 6:
        tree.SaveSubtree(some);
        break;
      case 7:
        if (tree.HasStoredSubtree()) tree.RestoreSubtree(some, in.Flag());
        break;
      case 8:
        tree.SortCatalogTree();
        break;
      case 9: {
        const int index = in.Flag() ? 2 : 3;
        tree.GetDriveNode(index, drives[index]);
        break;
      }
      case 10:
        tree.RemoveDriveFromTree(in.Flag() ? 2 : 3, in.Flag());
        break;
      case 11: {
        // A path names a node whose own path is that path (names compare
        // without ASCII case, as Windows compares them).
        const std::string own = tree.NodePath(some);
        const NodeId found = tree.FindNodeByPath(own);
        if (found != kNoNode) {
          DV_FUZZ_CHECK(tree.IsLive(found));
          DV_FUZZ_CHECK(SameTextAscii(tree.NodePath(found), own));
        }
        if (tree.IsLive(some) && some != tree.Root()) {
          DV_FUZZ_CHECK(tree.DriveNodeOf(some) == kNoNode ||
                        tree.IsDriveNode(tree.DriveNodeOf(some)));
        }
        break;
      }
      case 12:
        if (in.Flag()) {
          tree.ShowNoCatalogNode("none");
        } else {
          tree.ResetCatalogTree();
        }
        break;
    }
  }
  CheckTree(tree);
  return 0;
}
