// The inventory and the drive list over the real catalog files.

#include "drives/catalog_lookup.h"

#include <gtest/gtest.h>

#include "catalog/catalog_tree.h"
#include "drive_test_machine.h"
#include "drives/drive_list.h"
#include "support/fake_file_system.h"
#include "support/platform_xml.h"
#include "support/recording_dialogs.h"

namespace dv::test {
namespace {

// Folder in which catalog files are looked up; the share's catalog file is placed directly below
// it.
constexpr char kFolder[] = "C:\\ProgramData\\Halvorn\\Dirvane";

class CatalogLookupTest : public ::testing::Test {
 protected:
  CatalogLookupTest() {
    drives.InitDriveTable();
    // C: is a fixed drive and N: a mapped share, so N: is the drive list's second item.
    probe.drives = {{'C', Fixed("System", 0xA1)}, {'N', Network("\\\\fileserver\\projects")}};
  }
  DriveTable drives;
  CatalogTree tree;
  FakeFileSystem fs;
  std::unique_ptr<XmlFactory> xml = MakePlatformXml();
  RecordingDialogs dialogs;
  RecordingEventLog log;
  CatalogHooks catalogHooks;
  // Members are initialised in declaration order, so the catalog files, the lookup and the
  // inventory must stay declared after the objects they take by reference.
  CatalogFiles files{{drives, tree, fs, *xml, dialogs, log, catalogHooks, kFolder, "x"}};
  CatalogFilesLookup catalogs{files};
  FakeDriveProbe probe;
  FakeDriveImages images;
  InventoryHooks hooks;
  DriveInventory inventory{drives, probe, images, catalogs, hooks};
};

TEST_F(CatalogLookupTest, MappedShareWithACatalogFileShowsItsOwnCatalog) {
  // The file name is built from the share's server and folder, so this file makes N: count as
  // having its own catalog that is not yet in the tree.
  fs.Put(std::string(kFolder) + "\\DV_NET[fileserver][projects].XML", "<DirvaneData/>");
  inventory.TakeInventory();
  const int n = 'N' - 'A';
  EXPECT_EQ(drives[n].Status(), CatalogStatus::kNotInTree);
  EXPECT_EQ(drives[n].reachability.Get(), Reachability::kUntested);
  EXPECT_EQ(drives['C' - 'A'].Status(), CatalogStatus::kNone);
  EXPECT_EQ(BuildDriveList(drives, catalogs, images)[1].image,
            kDriveImageNetworkOwnCatalogUntested);

  // A remote catalog path switches the picture to the remote-catalog variant, and refreshing the
  // slot clears the path again.
  drives[n].remoteCatalogPath = "\\\\server\\catalogs\\DV_NET[fileserver][projects].XML";
  EXPECT_EQ(BuildDriveList(drives, catalogs, images)[1].image,
            kDriveImageNetworkRemoteCatalogUntested);
  inventory.RefreshSlot(n);  // until the settings assign it again
  EXPECT_FALSE(catalogs.HasRemoteCatalog(n));
}

TEST_F(CatalogLookupTest, ShareWithoutCatalogFileHasNone) {
  inventory.TakeInventory();
  EXPECT_EQ(drives['N' - 'A'].Status(), CatalogStatus::kNone);
  EXPECT_EQ(BuildDriveList(drives, catalogs, images)[1].image, kDriveImageNetworkUntested);
}

}  // namespace
}  // namespace dv::test
