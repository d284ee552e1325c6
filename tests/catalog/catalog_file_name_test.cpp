/*
 * Tests how CatalogFileName builds a catalog file name from a drive slot's kind, label and serial,
 * and how DriveIndex, DriveLetter and InitDriveTable behave. Each case sets up one slot and
 * compares the result, where an empty string means no name can be formed.
 */
#include <gtest/gtest.h>

#include "catalog/catalog_files.h"

namespace dv {
namespace {

TEST(CatalogFileName, FollowsTheDriveTypeLabelAndSerial) {
  // The name is a kind prefix, then [label], then [serial as eight upper-case hex digits]. A zero
  // serial or an empty label gives no name, except that a removable drive with serial 0 gets
  // 00010001. A network name needs a leading \\, a server and a share, and joins deeper levels
  // with "-".
  struct Case {
    DriveKind kind;
    const char* label;
    uint32_t serial;
    const char* expected;
  } cases[] = {
      {DriveKind::kFixed, "System", 0x00A1B2C3, "DV_FIX[System][00A1B2C3].XML"},
      {DriveKind::kFixed, "Fixed Drive", 0xDEADBEEF, "DV_FIX[Fixed Drive][DEADBEEF].XML"},
      {DriveKind::kFixed, "System", 0, ""},
      {DriveKind::kFixed, "", 0x1234, ""},
      {DriveKind::kRamDisk, "Ram", 0x10, "DV_RAM[Ram][00000010].XML"},
      {DriveKind::kFloppy, "Disk", 0xABC, "DV_FLP[Disk][00000ABC].XML"},
      {DriveKind::kCdrom, "Movies", 0x1, "DV_CDR[Movies][00000001].XML"},
      {DriveKind::kCdrom, "Movies", 0, ""},
      {DriveKind::kRemovable, "Stick", 0, "DV_REM[Stick][00010001].XML"},
      {DriveKind::kRemovable, "Stick", 0x2A, "DV_REM[Stick][0000002A].XML"},
      {DriveKind::kRemovable, "", 0x2A, ""},
      {DriveKind::kNetwork, "\\\\fileserver\\projects", 0, "DV_NET[fileserver][projects].XML"},
      {DriveKind::kNetwork, "\\\\fileserver\\projects\\2008", 0,
       "DV_NET[fileserver][projects-2008].XML"},
      // Every deeper level is joined too, so the name never holds a backslash.
      {DriveKind::kNetwork, "\\\\srv\\share\\a\\b", 0, "DV_NET[srv][share-a-b].XML"},
      {DriveKind::kNetwork, "\\\\srv\\share\\", 0, "DV_NET[srv][share-].XML"},
      {DriveKind::kNetwork, "\\\\srv", 0, ""},
      {DriveKind::kNetwork, "\\\\srv\\", 0, ""},
      {DriveKind::kNetwork, "\\\\\\share", 0, ""},
      {DriveKind::kNetwork, "srv\\share", 0, ""},
      {DriveKind::kNetwork, "", 0, ""},
      {DriveKind::kUnknown, "Whatever", 0x1234, ""},
      {DriveKind::kNoRoot, "Whatever", 0x1234, ""},
  };
  for (const Case& c : cases) {
    DriveSlot slot;
    slot.letter = "E";
    slot.kind = c.kind;
    slot.label = c.label;
    slot.serial = c.serial;
    // The failure message names the kind and label of the failing case.
    EXPECT_EQ(CatalogFileName(slot), c.expected) << DriveKindText(c.kind) << " " << c.label;
  }
}

TEST(CatalogFileName, ASlotWithoutLetterHasNoName) {
  DriveSlot slot;
  slot.kind = DriveKind::kFixed;
  slot.label = "System";
  slot.serial = 1;
  // Without a letter there is no name, even when the kind, label and serial are all valid.
  EXPECT_EQ(CatalogFileName(slot), "");
}

TEST(DriveSlots, IndexAndLetter) {
  EXPECT_EQ(DriveIndex("A"), 0);
  EXPECT_EQ(DriveIndex("Z"), 25);
  // Only the first character counts, so "C:\\" gives 2. A lower-case "c" gives an index that
  // ValidIndex rejects.
  EXPECT_EQ(DriveIndex("C:\\"), 2);
  EXPECT_EQ(DriveIndex(""), -1);
  EXPECT_EQ(DriveIndex(" "), -1);
  EXPECT_FALSE(DriveTable::ValidIndex(DriveIndex("c")));  // callers pass upper case
  EXPECT_EQ(DriveLetter(0), "A");
  EXPECT_EQ(DriveLetter(25), "Z");
  // An index outside 0 to 25 gives "".
  EXPECT_EQ(DriveLetter(26), "");
  EXPECT_EQ(DriveLetter(-1), "");
}

TEST(DriveSlots, InitDriveTableSetsEverySlotToItsEmptyState) {
  DriveTable table;
  table[3].letter = "D";
  table.SetCatalogStatus(3, CatalogStatus::kMonitored);
  table[3].remoteCatalogPath = "\\\\srv\\x.XML";
  // The reset clears the status, letter and remote path set above and puts every slot back to its
  // initial values, with kYear2000 for lastFullRescan and -1 for both handles.
  table.InitDriveTable();
  for (const DriveSlot& s : table.slots) {
    EXPECT_EQ(s.letter, "");
    EXPECT_EQ(s.kind, DriveKind::kUnknown);
    EXPECT_EQ(s.fileSystem, "Unknown");
    EXPECT_EQ(s.Status(), CatalogStatus::kNone);
    EXPECT_EQ(s.reachability.Get(), Reachability::kUnreachable);
    EXPECT_EQ(s.lastFullRescan, kYear2000);
    EXPECT_EQ(s.rootHandle, -1);
    EXPECT_EQ(s.iconImageIndex, -1);
    EXPECT_EQ(s.remoteCatalogPath, "");
  }
}

}  // namespace
}  // namespace dv
