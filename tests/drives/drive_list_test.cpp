/*
 * Checks how drive slots become drive-list items. StandardDriveImage picks a picture index from
 * the kind, the catalog status, the reachability and whether a remote catalog exists.
 * BuildDriveList makes one item per present letter with a caption, an image and an overlay flag.
 * It uses a disc's own icon when that icon's index lies in the appended part of the image list.
 * ReselectPosition and QuickJumpRoot are checked separately.
 */
#include "drives/drive_list.h"

#include <gtest/gtest.h>

#include "drive_test_machine.h"

namespace dv::test {
namespace {

// Builds a slot on C: in a fresh table, sets the status through the table, and returns a copy. The
// active parameter is the numeric reachability.
DriveSlot Slot(DriveKind kind, int32_t status, int32_t active = 1) {
  DriveTable table;
  DriveSlot& s = table[2];
  s.letter = "C";
  s.kind = kind;
  table.SetCatalogStatus(2, static_cast<CatalogStatus>(status));
  s.reachability = static_cast<Reachability>(active);
  return s;
}

TEST(StandardDriveImage, ShowsTypeCatalogAndReachability) {
  // For local kinds, status 3 selects the catalog picture and status 2 does not, except for the
  // CD, where only status 2 does. A RAM disk keeps one picture whatever its status. For network
  // drives, status, reachability and the remote flag combine, and at status 0 the remote flag
  // changes nothing.
  struct Case {
    DriveKind kind;
    int32_t status;
    int32_t active;
    bool remote;
    int image;
  } cases[] = {
      {DriveKind::kFloppy, 0, 0, false, 0},     {DriveKind::kFloppy, 3, 1, false, 1},
      {DriveKind::kFloppy, 2, 1, false, 0},     {DriveKind::kFixed, 0, 1, false, 2},
      {DriveKind::kFixed, 3, 1, false, 3},      {DriveKind::kCdrom, 0, 1, false, 8},
      {DriveKind::kCdrom, 2, 1, false, 9},      {DriveKind::kCdrom, 3, 1, false, 8},
      {DriveKind::kRamDisk, 0, 1, false, 10},   {DriveKind::kRamDisk, 3, 1, false, 10},
      {DriveKind::kRemovable, 0, 1, false, 12}, {DriveKind::kRemovable, 3, 1, false, 13},
      {DriveKind::kUnknown, 0, 1, false, 14},   {DriveKind::kUnknown, 3, 1, false, 15},
      {DriveKind::kNoRoot, 0, 1, false, 14},    {DriveKind::kNetwork, 0, 1, false, 4},
      {DriveKind::kNetwork, 0, 0, false, 5},    {DriveKind::kNetwork, 0, 2, false, 16},
      {DriveKind::kNetwork, 0, 2, true, 16},  // a remote path needs a catalog state too
      {DriveKind::kNetwork, 1, 1, false, 6},    {DriveKind::kNetwork, 2, 0, false, 7},
      {DriveKind::kNetwork, 3, 2, false, 21},   {DriveKind::kNetwork, 1, 2, true, 17},
      {DriveKind::kNetwork, 2, 1, true, 19},    {DriveKind::kNetwork, 3, 0, true, 20},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StandardDriveImage(Slot(c.kind, c.status, c.active), c.remote), c.image)
        << DriveKindText(c.kind) << " status " << c.status << " active " << c.active << " remote "
        << c.remote;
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
    // Slot 25 is Z:, which therefore has its own catalog file and shows the untested own-catalog
    // network picture.
    m.catalogs.catalogFiles = {25};
    m.inventory.TakeInventory();
  }
  DriveMachine m;
};

TEST_F(DriveListTest, OneItemPerDriveWithLetterAndName) {
  const std::vector<DriveListItem> items = BuildDriveList(m.drives, m.catalogs, m.images);
  ASSERT_EQ(items.size(), 4u);
  // A caption is a blank, the root path, a carriage return, a blank and the label, and
  // QuickJumpRoot recovers the root from it.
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
  DriveSlot& d = m.Slot('D');
  // After one appended image, index kStandardDriveImageCount is the only valid own icon.
  m.images.appended.push_back({"D:\\x.ico", 0});
  d.iconImageIndex = kStandardDriveImageCount;
  // With a catalog loaded, the own icon stays and the overlay marks the catalog. With no status,
  // the overlay goes away.
  m.drives.SetCatalogStatus('D' - 'A', CatalogStatus::kLoaded);
  DriveListItem item = BuildDriveList(m.drives, m.catalogs, m.images)[2];
  EXPECT_EQ(item.image, kStandardDriveImageCount);
  EXPECT_TRUE(item.overlay);

  m.drives.SetCatalogStatus('D' - 'A', CatalogStatus::kNone);
  item = BuildDriveList(m.drives, m.catalogs, m.images)[2];
  EXPECT_EQ(item.image, kStandardDriveImageCount);
  EXPECT_FALSE(item.overlay);

  // An index inside the standard pictures or beyond the appended images is not used as an own
  // icon, so the standard CD picture is shown.
  d.iconImageIndex = kDriveImageFixed;  // not past the standard pictures
  EXPECT_EQ(BuildDriveList(m.drives, m.catalogs, m.images)[2].image, kDriveImageCdrom);
  d.iconImageIndex = kStandardDriveImageCount + 5;  // past the list's end
  EXPECT_EQ(BuildDriveList(m.drives, m.catalogs, m.images)[2].image, kDriveImageCdrom);
}

TEST(DriveList, KeepsTheSelectionWhileItsPositionExists) {
  // A position is kept only when it lies from 0 to count minus 1; otherwise the result is -1, as
  // it is with a count of 0.
  EXPECT_EQ(ReselectPosition(2, 4), 2);
  EXPECT_EQ(ReselectPosition(3, 4), 3);
  EXPECT_EQ(ReselectPosition(4, 4), -1);
  EXPECT_EQ(ReselectPosition(-1, 4), -1);
  EXPECT_EQ(ReselectPosition(0, 0), -1);
}

TEST(DriveList, QuickJumpNeedsALetter) {
  // Only a caption starting with a blank, a letter, a colon and a backslash yields a root. An
  // empty caption, a lone blank or a non-letter gives an empty string.
  EXPECT_EQ(QuickJumpRoot(" E:\\\r Stick"), "E:\\");
  EXPECT_EQ(QuickJumpRoot(""), "");
  EXPECT_EQ(QuickJumpRoot(" "), "");
  EXPECT_EQ(QuickJumpRoot(" ?:\\"), "");
}

}  // namespace
}  // namespace dv::test
