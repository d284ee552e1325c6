#include "search/drive_filter.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

class DriveFilterTest : public ::testing::Test {
 protected:
  void AddDrive(char letter, uint8_t platformType, const char* type) {
    TDriveData& slot = drives_[letter - 'A'];
    slot.DrvLetter = std::string(1, letter);
    slot.DrvPlatformType = platformType;
    slot.DrvType = type;
    drives_.SetCatalogStatus(letter - 'A',
                             std::string(type) == "CDROM" ? kCatalogLoaded : kCatalogMonitored);
    filter_.AddDrive(letter - 'A');
  }

  DriveTable drives_;
  DriveFilter filter_;
};

TEST_F(DriveFilterTest, PassesFiltersByLetterAndType) {
  AddDrive('C', kPlatformDriveFixed, "Fixed");
  AddDrive('E', kPlatformDriveCdrom, "CDROM");
  EXPECT_TRUE(filter_.PassesFilters("C:\\Data", drives_));
  EXPECT_FALSE(filter_.PassesFilters("D:\\Data", drives_));
  EXPECT_FALSE(filter_.PassesFilters("", drives_));
  EXPECT_FALSE(filter_.PassesFilters("c:\\Data", drives_));  // lower case is no slot
  EXPECT_TRUE(filter_.ClickTypeButton(TypeButton::kRem));    // CD-ROM goes with "Rem"
  EXPECT_FALSE(filter_.PassesFilters("E:\\Data", drives_));
  EXPECT_TRUE(filter_.PassesFilters("C:\\Data", drives_));
}

TEST_F(DriveFilterTest, FixReleasesAllAndDisablesFixedDrives) {
  AddDrive('C', kPlatformDriveFixed, "Fixed");
  AddDrive('Z', kPlatformDriveRemote, "Network");
  EXPECT_TRUE(filter_.ClickTypeButton(TypeButton::kFix));
  EXPECT_FALSE(filter_.IsDown(TypeButton::kAll));
  EXPECT_FALSE(filter_.IsDown(TypeButton::kFix));
  const auto buttons = filter_.DriveButtons(drives_);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_FALSE(buttons[0].enabled);
  EXPECT_TRUE(buttons[1].enabled);
  const FilterIndicators ind = filter_.RefreshIndicators(drives_);
  EXPECT_EQ(ind.typeLamp, Lamp::kOrange);
  EXPECT_EQ(ind.typeHint, kSomeTypesHint);
  EXPECT_EQ(ind.selection, DriveSelection::kSome);
  // Pressing "Fix" again brings "All" back.
  EXPECT_TRUE(filter_.ClickTypeButton(TypeButton::kFix));
  EXPECT_TRUE(filter_.IsDown(TypeButton::kAll));
  EXPECT_EQ(filter_.TypeMask(), kAllDriveTypes);
}

TEST_F(DriveFilterTest, LastTypeButtonAndAllStayDown) {
  EXPECT_TRUE(filter_.ClickTypeButton(TypeButton::kFix));
  EXPECT_TRUE(filter_.ClickTypeButton(TypeButton::kRem));
  EXPECT_FALSE(filter_.ClickTypeButton(TypeButton::kNet));  // the last one down: beep
  EXPECT_TRUE(filter_.IsDown(TypeButton::kNet));
  EXPECT_EQ(filter_.TypeMask(), 1 << kPlatformDriveRemote);
  EXPECT_TRUE(filter_.ClickTypeButton(TypeButton::kAll));
  EXPECT_TRUE(filter_.IsDown(TypeButton::kAll));
  EXPECT_EQ(filter_.TypeMask(), kAllDriveTypes);
  EXPECT_TRUE(filter_.ClickTypeButton(TypeButton::kAll));  // cannot be released
  EXPECT_TRUE(filter_.IsDown(TypeButton::kAll));
  EXPECT_TRUE(filter_.IsDown(TypeButton::kFix));
}

TEST_F(DriveFilterTest, LastDriveButtonStaysDown) {
  AddDrive('C', kPlatformDriveFixed, "Fixed");
  AddDrive('D', kPlatformDriveFixed, "Fixed");
  EXPECT_TRUE(filter_.ClickDriveButton(2, drives_));
  EXPECT_FALSE(filter_.HasDrive(2));
  EXPECT_FALSE(filter_.ClickDriveButton(3, drives_));  // beep
  EXPECT_TRUE(filter_.HasDrive(3));
  EXPECT_EQ(filter_.RefreshIndicators(drives_).driveHint, kSomeDrivesHint);
}

TEST_F(DriveFilterTest, NothingSelectedTurnsBothLampsRed) {
  AddDrive('C', kPlatformDriveFixed, "Fixed");
  AddDrive('D', kPlatformDriveFixed, "Fixed");
  filter_.ClickTypeButton(TypeButton::kFix);
  const FilterIndicators ind = filter_.RefreshIndicators(drives_);
  EXPECT_EQ(ind.driveLamp, Lamp::kRed);
  EXPECT_EQ(ind.typeLamp, Lamp::kRed);
  EXPECT_EQ(ind.driveHint, kNoDrivesHint);
  EXPECT_EQ(ind.typeHint, kNoTypesHint);
  EXPECT_TRUE(ind.showNoDriveMessage);
  EXPECT_EQ(ind.selection, DriveSelection::kNone);
}

TEST_F(DriveFilterTest, ButtonsOnlyForActiveCatalogs) {
  AddDrive('C', kPlatformDriveFixed, "Fixed");
  AddDrive('E', kPlatformDriveCdrom, "CDROM");
  AddDrive('F', kPlatformDriveRemovable, "Removable");
  drives_.SetCatalogStatus(5, kCatalogLoaded);  // not monitored: no button
  AddDrive('A', kPlatformDriveRemovable, "Floppy");
  const auto buttons = filter_.DriveButtons(drives_);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].caption, "A");
  EXPECT_EQ(buttons[0].image, 1);
  EXPECT_EQ(buttons[1].image, 3);
  EXPECT_EQ(buttons[2].caption, "E");
  EXPECT_EQ(buttons[2].image, 9);
  EXPECT_EQ(filter_.RefreshIndicators(drives_).selection, DriveSelection::kAll);
}

TEST_F(DriveFilterTest, StripLayout) {
  EXPECT_EQ(LayoutDriveStrip(7, 5 * 43 + 20).buttonsPerRow, 5);
  EXPECT_EQ(LayoutDriveStrip(7, 5 * 43 + 20).rows, 2);
  EXPECT_EQ(LayoutDriveStrip(3, 10).buttonsPerRow, 1);  // narrower than a button
  EXPECT_EQ(LayoutDriveStrip(3, 10).rows, 3);
  EXPECT_EQ(LayoutDriveStrip(0, 400).rows, 0);
}

TEST_F(DriveFilterTest, RebuildAllDownSelectsEveryActiveDrive) {
  AddDrive('C', kPlatformDriveFixed, "Fixed");
  AddDrive('D', kPlatformDriveFixed, "Fixed");
  filter_.RemoveDrive(3);
  filter_.RebuildDriveButtons(true, drives_);
  EXPECT_TRUE(filter_.HasDrive(3));
  filter_.RemoveDrive(3);
  filter_.RebuildDriveButtons(false, drives_);
  EXPECT_FALSE(filter_.HasDrive(3));
}

TEST(DriveFilterFollowsTheTable, SelectionFollowsEachStatusChange) {
  struct Case {
    const char* name;
    int32_t from;
    bool selectedBefore;
    int32_t to;
    bool selectedAfter;
  };
  const Case cases[] = {
      {"monitor starts", kCatalogLoaded, false, kCatalogMonitored, true},
      {"monitor stops (a scan pauses it)", kCatalogMonitored, true, kCatalogLoaded, false},
      {"catalog read from its file", kCatalogNotInTree, false, kCatalogLoaded, true},
      {"disc catalog after a scan", kCatalogNone, false, kCatalogLoaded, true},
      {"catalog goes", kCatalogLoaded, true, kCatalogNone, false},
      {"on its way into the tree: unselected stays", kCatalogMonitored, false, kCatalogNotInTree,
       false},
      {"on its way into the tree: selected stays", kCatalogMonitored, true, kCatalogNotInTree,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveTable drives;
    DriveFilter filter;
    drives.SetCatalogStatus(4, c.from);
    drives.AddObserver(&filter);
    if (c.selectedBefore) filter.AddDrive(4);
    drives.SetCatalogStatus(4, c.to);
    EXPECT_EQ(filter.HasDrive(4), c.selectedAfter);
    EXPECT_EQ(filter.DriveMask() & ~(1u << 4), 0u) << "no other drive is touched";
    drives.RemoveObserver(&filter);
  }
}

TEST(DriveFilterFollowsTheTable, AStatusSetAgainKeepsTheUsersChoice) {
  DriveTable drives;
  DriveFilter filter;
  drives.AddObserver(&filter);
  drives[2].DrvPlatformType = kPlatformDriveFixed;
  drives.SetCatalogStatus(2, kCatalogMonitored);
  ASSERT_TRUE(filter.HasDrive(2));
  filter.RemoveDrive(2);  // the user released its button
  drives.SetCatalogStatus(2, kCatalogMonitored);
  EXPECT_FALSE(filter.HasDrive(2));
  drives.RemoveObserver(&filter);
}

}  // namespace
}  // namespace dv
