/*
 * Tests DriveFilter, which keeps a set of chosen drive slots and a set of pressed type buttons,
 * against a DriveTable whose slots are indexed by letter minus 'A' (C is 2, D is 3, E is 4). A
 * path passes only when its slot is chosen and its drive type is enabled, and a click on the last
 * button still down returns false and leaves it down. Indicator lamps, hints and the selection
 * summary follow these choices, and only some catalog statuses give a drive a button. As an
 * observer of the table, the filter also changes a drive's selection when that drive's catalog
 * status changes.
 */
#include "search/drive_filter.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// Fills the slot at letter minus 'A' with the letter and kind, marks CD-ROMs loaded and every
// other kind monitored, then chooses the slot in the filter.
class DriveFilterTest : public ::testing::Test {
 protected:
  void AddDrive(char letter, DriveKind kind) {
    DriveSlot& slot = drives_[letter - 'A'];
    slot.letter = std::string(1, letter);
    slot.kind = kind;
    drives_.SetCatalogStatus(letter - 'A', kind == DriveKind::kCdrom ? CatalogStatus::kLoaded
                                                                     : CatalogStatus::kMonitored);
    filter_.AddDrive(letter - 'A');
  }

  DriveTable drives_;
  DriveFilter filter_;
};

// The added C passes, while the unadded D and the empty path fail. Releasing Rem drops the CD-ROM
// at E, and C still passes.
TEST_F(DriveFilterTest, PassesFiltersByLetterAndType) {
  AddDrive('C', DriveKind::kFixed);
  AddDrive('E', DriveKind::kCdrom);
  EXPECT_TRUE(filter_.PassesFilters("C:\\Data", drives_));
  EXPECT_FALSE(filter_.PassesFilters("D:\\Data", drives_));
  EXPECT_FALSE(filter_.PassesFilters("", drives_));
  EXPECT_FALSE(filter_.PassesFilters("c:\\Data", drives_));  // lower case is no slot
  EXPECT_TRUE(filter_.ClickTypeButton(TypeButton::kRem));    // CD-ROM goes with "Rem"
  EXPECT_FALSE(filter_.PassesFilters("E:\\Data", drives_));
  EXPECT_TRUE(filter_.PassesFilters("C:\\Data", drives_));
}

// Fix releases both All and Fix. Buttons come in letter order, with C (fixed) disabled and Z
// enabled, and the lamps show a partial type selection.
TEST_F(DriveFilterTest, FixReleasesAllAndDisablesFixedDrives) {
  AddDrive('C', DriveKind::kFixed);
  AddDrive('Z', DriveKind::kNetwork);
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

// With no drives added, after Fix and Rem are released Net is the last type down. All restores the
// full mask; clicking All again returns true and keeps every type down.
TEST_F(DriveFilterTest, LastTypeButtonAndAllStayDown) {
  EXPECT_TRUE(filter_.ClickTypeButton(TypeButton::kFix));
  EXPECT_TRUE(filter_.ClickTypeButton(TypeButton::kRem));
  EXPECT_FALSE(filter_.ClickTypeButton(TypeButton::kNet));  // the last one down: beep
  EXPECT_TRUE(filter_.IsDown(TypeButton::kNet));
  EXPECT_EQ(filter_.TypeMask(), DriveKindBit(DriveKind::kNetwork));
  EXPECT_TRUE(filter_.ClickTypeButton(TypeButton::kAll));
  EXPECT_TRUE(filter_.IsDown(TypeButton::kAll));
  EXPECT_EQ(filter_.TypeMask(), kAllDriveTypes);
  EXPECT_TRUE(filter_.ClickTypeButton(TypeButton::kAll));  // cannot be released
  EXPECT_TRUE(filter_.IsDown(TypeButton::kAll));
  EXPECT_TRUE(filter_.IsDown(TypeButton::kFix));
}

// Releasing C (slot 2) succeeds; D (slot 3) is then the last drive down and cannot be released.
TEST_F(DriveFilterTest, LastDriveButtonStaysDown) {
  AddDrive('C', DriveKind::kFixed);
  AddDrive('D', DriveKind::kFixed);
  EXPECT_TRUE(filter_.ClickDriveButton(2, drives_));
  EXPECT_FALSE(filter_.HasDrive(2));
  EXPECT_FALSE(filter_.ClickDriveButton(3, drives_));  // beep
  EXPECT_TRUE(filter_.HasDrive(3));
  EXPECT_EQ(filter_.RefreshIndicators(drives_).driveHint, kSomeDrivesHint);
}

// With only fixed drives and Fix released, no chosen drive can be searched, so both lamps turn red
// and the no-drive message is requested.
TEST_F(DriveFilterTest, NothingSelectedTurnsBothLampsRed) {
  AddDrive('C', DriveKind::kFixed);
  AddDrive('D', DriveKind::kFixed);
  filter_.ClickTypeButton(TypeButton::kFix);
  const FilterIndicators ind = filter_.RefreshIndicators(drives_);
  EXPECT_EQ(ind.driveLamp, Lamp::kRed);
  EXPECT_EQ(ind.typeLamp, Lamp::kRed);
  EXPECT_EQ(ind.driveHint, kNoDrivesHint);
  EXPECT_EQ(ind.typeHint, kNoTypesHint);
  EXPECT_TRUE(ind.showNoDriveMessage);
  EXPECT_EQ(ind.selection, DriveSelection::kNone);
}

// F, moved back to kLoaded, loses its button, so the buttons are A, C and E in letter order, each
// with its own image index, and the selection still counts as all.
TEST_F(DriveFilterTest, ButtonsOnlyForActiveCatalogs) {
  AddDrive('C', DriveKind::kFixed);
  AddDrive('E', DriveKind::kCdrom);
  AddDrive('F', DriveKind::kRemovable);
  drives_.SetCatalogStatus(5, CatalogStatus::kLoaded);  // not monitored: no button
  AddDrive('A', DriveKind::kFloppy);
  const auto buttons = filter_.DriveButtons(drives_);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].caption, "A");
  EXPECT_EQ(buttons[0].image, 1);
  EXPECT_EQ(buttons[1].image, 3);
  EXPECT_EQ(buttons[2].caption, "E");
  EXPECT_EQ(buttons[2].image, 9);
  EXPECT_EQ(filter_.RefreshIndicators(drives_).selection, DriveSelection::kAll);
}

// A width of 5 * 43 + 20 = 235 fits 5 buttons, so 7 buttons take 2 rows. A width of 10 still gives
// 1 per row, so 3 buttons take 3 rows. No buttons means no rows.
TEST_F(DriveFilterTest, StripLayout) {
  EXPECT_EQ(LayoutDriveStrip(7, 5 * 43 + 20).buttonsPerRow, 5);
  EXPECT_EQ(LayoutDriveStrip(7, 5 * 43 + 20).rows, 2);
  EXPECT_EQ(LayoutDriveStrip(3, 10).buttonsPerRow, 1);  // narrower than a button
  EXPECT_EQ(LayoutDriveStrip(3, 10).rows, 3);
  EXPECT_EQ(LayoutDriveStrip(0, 400).rows, 0);
}

// RebuildDriveButtons(true) chooses D (slot 3) again after its removal; with false it stays out.
TEST_F(DriveFilterTest, RebuildAllDownSelectsEveryActiveDrive) {
  AddDrive('C', DriveKind::kFixed);
  AddDrive('D', DriveKind::kFixed);
  filter_.RemoveDrive(3);
  filter_.RebuildDriveButtons(true, drives_);
  EXPECT_TRUE(filter_.HasDrive(3));
  filter_.RemoveDrive(3);
  filter_.RebuildDriveButtons(false, drives_);
  EXPECT_FALSE(filter_.HasDrive(3));
}

// Each case sets slot 4's kind and starting status before the filter observes the table, so only
// the change to the final status is reported to it.
TEST(DriveFilterFollowsTheTable, SelectionFollowsEachStatusChange) {
  struct Case {
    const char* name;
    DriveKind kind;
    CatalogStatus from;
    bool selectedBefore;
    CatalogStatus to;
    bool selectedAfter;
  };
  const Case cases[] = {
      {"monitor starts", DriveKind::kFixed, CatalogStatus::kLoaded, false,
       CatalogStatus::kMonitored, true},
      {"monitor stops (a scan pauses it)", DriveKind::kFixed, CatalogStatus::kMonitored, true,
       CatalogStatus::kLoaded, false},
      {"fixed catalog read, its monitor not yet running", DriveKind::kFixed,
       CatalogStatus::kNotInTree, true, CatalogStatus::kLoaded, false},
      {"removable catalog read, its monitor not yet running", DriveKind::kRemovable,
       CatalogStatus::kNotInTree, false, CatalogStatus::kLoaded, false},
      {"floppy catalog read: never watched, never searched by itself", DriveKind::kFloppy,
       CatalogStatus::kNotInTree, false, CatalogStatus::kLoaded, false},
      {"disc catalog read from its file", DriveKind::kCdrom, CatalogStatus::kNotInTree, false,
       CatalogStatus::kLoaded, true},
      {"disc catalog after a scan", DriveKind::kCdrom, CatalogStatus::kNone, false,
       CatalogStatus::kLoaded, true},
      {"remote catalog reloaded on a client", DriveKind::kNetwork, CatalogStatus::kNotInTree, false,
       CatalogStatus::kLoaded, true},
      {"catalog goes", DriveKind::kCdrom, CatalogStatus::kLoaded, true, CatalogStatus::kNone,
       false},
      {"on its way into the tree: unselected stays", DriveKind::kFixed, CatalogStatus::kMonitored,
       false, CatalogStatus::kNotInTree, false},
      {"on its way into the tree: selected stays", DriveKind::kFixed, CatalogStatus::kMonitored,
       true, CatalogStatus::kNotInTree, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveTable drives;
    DriveFilter filter;
    drives[4].kind = c.kind;
    drives.SetCatalogStatus(4, c.from);
    drives.AddObserver(&filter);
    if (c.selectedBefore) filter.AddDrive(4);
    drives.SetCatalogStatus(4, c.to);
    EXPECT_EQ(filter.HasDrive(4), c.selectedAfter);
    // DriveMask bit i stands for slot i; with bit 4 masked off, nothing may remain.
    EXPECT_EQ(filter.DriveMask() & ~(1u << 4), 0u) << "no other drive is touched";
    // Removed while both still exist; the filter, declared after the table, is destroyed before
    // it.
    drives.RemoveObserver(&filter);
  }
}

// The first kMonitored chooses drive C. Setting the same status again must not choose it again
// after the user released it.
TEST(DriveFilterFollowsTheTable, AStatusSetAgainKeepsTheUsersChoice) {
  DriveTable drives;
  DriveFilter filter;
  drives.AddObserver(&filter);
  drives[2].kind = DriveKind::kFixed;
  drives.SetCatalogStatus(2, CatalogStatus::kMonitored);
  ASSERT_TRUE(filter.HasDrive(2));
  filter.RemoveDrive(2);  // the user released its button
  drives.SetCatalogStatus(2, CatalogStatus::kMonitored);
  EXPECT_FALSE(filter.HasDrive(2));
  drives.RemoveObserver(&filter);
}

}  // namespace
}  // namespace dv
