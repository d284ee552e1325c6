// The catalog file: whatever a file holds, the load either fails and leaves
// the tree as it was, or succeeds; what loaded saves, and the saved file
// loads back into the same folders.

#include <memory>

#include "catalog/catalog_files.h"
#include "fuzz_support.h"
#include "platform/native/libxml2_xml.h"
#include "support/fake_file_system.h"

namespace dv::fuzz {
namespace {

constexpr int kC = 2;
const std::string kFolder = "C:\\ProgramData\\Dirvane";

// The folders below a node as one text, in tree order with their depths.
std::string Shape(const CatalogTree& tree, NodeId top) {
  std::string shape;
  for (NodeId n = tree.NextInTreeOrder(top, top); n != kNoNode; n = tree.NextInTreeOrder(n, top)) {
    int depth = 0;
    for (NodeId p = tree.Parent(n); p != top; p = tree.Parent(p)) ++depth;
    shape += std::to_string(depth) + ":" + std::string(tree.Text(n)) + "\n";
  }
  return shape;
}

}  // namespace
}  // namespace dv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dv;
  using namespace dv::fuzz;
  DriveTable drives;
  drives.InitDriveTable();
  DriveSlot& slot = drives[kC];
  slot.letter = "C";
  slot.kind = DriveKind::kFixed;
  slot.label = "System";
  slot.serial = 0x1234;
  slot.reachability = Reachability::kReachable;
  CatalogTree tree;
  test::FakeFileSystem fs;
  LibXml2Factory xml;
  QuietDialogs dialogs;
  QuietLog log;
  CatalogHooks hooks;
  CatalogFiles files({drives, tree, fs, xml, dialogs, log, hooks, kFolder, "C:\\Dirvane.exe"});

  // A drive that already holds folders, which a failed load must keep.
  const NodeId drive = tree.GetDriveNode(kC, slot);
  tree.AddFolderNode(tree.AddFolderNode(drive, "Kept"), "Inside");
  const std::string before = Shape(tree, drive);
  const size_t nodesBefore = tree.NodeCount();

  const std::string path = files.CatalogFilePath(kC);
  const std::string contents(reinterpret_cast<const char*>(data), size);
  fs.Put(path, contents);
  const bool valid = files.IsCatalogFileValid(path);
  const bool loaded = files.LoadCatalog(kC, false);
  DV_FUZZ_CHECK(valid == loaded);
  DV_FUZZ_CHECK(fs.Get(path) == contents);
  CheckTree(tree);
  if (!loaded) {
    DV_FUZZ_CHECK(Shape(tree, tree.FindDriveNode(kC)) == before);
    DV_FUZZ_CHECK(tree.NodeCount() == nodesBefore);
    return 0;
  }

  // What loaded can be saved, and reads back the same (in saved order).
  const NodeId loadedDrive = tree.FindDriveNode(kC);
  DV_FUZZ_CHECK(files.SaveCatalog(path, loadedDrive));
  DV_FUZZ_CHECK(dialogs.told == 0);
  const std::string saved = Shape(tree, loadedDrive);
  DV_FUZZ_CHECK(files.LoadCatalog(kC, false));
  CheckTree(tree);
  DV_FUZZ_CHECK(Shape(tree, tree.FindDriveNode(kC)) == saved);
  return 0;
}
