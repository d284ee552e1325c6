#include "drives/drive_list.h"

#include <gtest/gtest.h>

#include "drive_test_machine.h"

namespace dv::test {
namespace {

TDriveData Slot(const char* type, int32_t status, int32_t active = 1) {
  DriveTable table;
  TDriveData& s = table[2];
  s.DrvLetter = "C";
  s.DrvType = type;
  table.SetCatalogStatus(2, status);
  s.DrvActive = active;
  return s;
}

TEST(StandardDriveImage, ShowsTypeCatalogAndReachability) {
  struct Case {
    const char* type;
    int32_t status;
    int32_t active;
    bool remote;
    int image;
  } cases[] = {
      {"Floppy", 0, 0, false, 0},
      {"Floppy", 3, 1, false, 1},
      {"Floppy", 2, 1, false, 0},
      {"Fixed", 0, 1, false, 2},
      {"Fixed", 3, 1, false, 3},
      {"CDROM", 0, 1, false, 8},
      {"CDROM", 2, 1, false, 9},
      {"CDROM", 3, 1, false, 8},
      {"RAM", 0, 1, false, 10},
      {"RAM", 3, 1, false, 10},
      {"Removable", 0, 1, false, 12},
      {"Removable", 3, 1, false, 13},
      {"Unknown", 0, 1, false, 14},
      {"Unknown", 3, 1, false, 15},
      {"Network", 0, 1, false, 4},
      {"Network", 0, 0, false, 5},
      {"Network", 0, 2, false, 16},
      {"Network", 0, 2, true, 16},  // a remote path needs a catalog state too
      {"Network", 1, 1, false, 6},
      {"Network", 2, 0, false, 7},
      {"Network", 3, 2, false, 21},
      {"Network", 1, 2, true, 17},
      {"Network", 2, 1, true, 19},
      {"Network", 3, 0, true, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StandardDriveImage(Slot(c.type, c.status, c.active), c.remote), c.image)
        << c.type << " status " << c.status << " active " << c.active << " remote " << c.remote;
  }
}

class DriveListTest : public ::testing::Test {
 protected:
  DriveListTest() {
    FakeDrive cd = Fixed("", 0, "CDFS");
    cd.type = kPlatformDriveCdrom;
    m.probe.drives = {{'A', EmptyDrive(kPlatformDriveRemovable)},
                      {'C', Fixed("System", 1)},
                      {'D', cd},
                      {'Z', Network("\\\\fileserver\\projects")}};
    m.catalogs.catalogFiles = {25};
    m.inventory.TakeInventory();
  }
  DriveMachine m;
};

TEST_F(DriveListTest, OneItemPerDriveWithLetterAndName) {
  const std::vector<DriveListItem> items = BuildDriveList(m.drives, m.catalogs, m.images);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].caption, " A:\\\r Floppy Drive");
  EXPECT_EQ(items[0].image, kDriveImageFloppy);
  EXPECT_EQ(items[1].caption, " C:\\\r System");
  EXPECT_EQ(items[2].caption, " D:\\\r CDROM Drive");  // the volume's default label
  EXPECT_EQ(items[3].caption, " Z:\\\r \\\\fileserver\\projects");
  EXPECT_EQ(items[3].image, kDriveImageNetworkOwnCatalogUntested);
  for (const DriveListItem& item : items) {
    EXPECT_EQ(QuickJumpRoot(item.caption), std::string(1, item.letter) + ":\\");
    EXPECT_FALSE(item.overlay);
  }
}

TEST_F(DriveListTest, DiscShowsItsOwnIconWithTheCatalogDot) {
  TDriveData& d = m.Slot('D');
  m.images.appended.push_back({"D:\\x.ico", 0});
  d.DrvIconImageIndex = kStandardDriveImageCount;
  m.drives.SetCatalogStatus('D' - 'A', kCatalogLoaded);
  DriveListItem item = BuildDriveList(m.drives, m.catalogs, m.images)[2];
  EXPECT_EQ(item.image, kStandardDriveImageCount);
  EXPECT_TRUE(item.overlay);

  m.drives.SetCatalogStatus('D' - 'A', kCatalogNone);
  item = BuildDriveList(m.drives, m.catalogs, m.images)[2];
  EXPECT_EQ(item.image, kStandardDriveImageCount);
  EXPECT_FALSE(item.overlay);

  d.DrvIconImageIndex = kDriveImageFixed;  // not past the standard pictures
  EXPECT_EQ(BuildDriveList(m.drives, m.catalogs, m.images)[2].image, kDriveImageCdrom);
  d.DrvIconImageIndex = kStandardDriveImageCount + 5;  // past the list's end
  EXPECT_EQ(BuildDriveList(m.drives, m.catalogs, m.images)[2].image, kDriveImageCdrom);
}

TEST(DriveList, KeepsTheSelectionWhileItsPositionExists) {
  EXPECT_EQ(ReselectPosition(2, 4), 2);
  EXPECT_EQ(ReselectPosition(3, 4), 3);
  EXPECT_EQ(ReselectPosition(4, 4), -1);
  EXPECT_EQ(ReselectPosition(-1, 4), -1);
  EXPECT_EQ(ReselectPosition(0, 0), -1);
}

TEST(DriveList, QuickJumpNeedsALetter) {
  EXPECT_EQ(QuickJumpRoot(" E:\\\r Stick"), "E:\\");
  EXPECT_EQ(QuickJumpRoot(""), "");
  EXPECT_EQ(QuickJumpRoot(" "), "");
  EXPECT_EQ(QuickJumpRoot(" ?:\\"), "");
}

}  // namespace
}  // namespace dv::test
