#include <gtest/gtest.h>

#include "catalog/catalog_files.h"

namespace dv {
namespace {

TEST(CatalogFileName, FollowsTheDriveTypeLabelAndSerial) {
  struct Case {
    const char* type;
    const char* label;
    uint32_t serial;
    const char* expected;
  } cases[] = {
      {"Fixed", "System", 0x00A1B2C3, "DV_FIX[System][00A1B2C3].XML"},
      {"Fixed", "Fixed Drive", 0xDEADBEEF, "DV_FIX[Fixed Drive][DEADBEEF].XML"},
      {"Fixed", "System", 0, ""},
      {"Fixed", "", 0x1234, ""},
      {"RAM", "Ram", 0x10, "DV_RAM[Ram][00000010].XML"},
      {"Floppy", "Disk", 0xABC, "DV_FLP[Disk][00000ABC].XML"},
      {"CDROM", "Movies", 0x1, "DV_CDR[Movies][00000001].XML"},
      {"CDROM", "Movies", 0, ""},
      {"Removable", "Stick", 0, "DV_REM[Stick][00010001].XML"},
      {"Removable", "Stick", 0x2A, "DV_REM[Stick][0000002A].XML"},
      {"Removable", "", 0x2A, ""},
      {"Network", "\\\\fileserver\\projects", 0, "DV_NET[fileserver][projects].XML"},
      {"Network", "\\\\fileserver\\projects\\2008", 0, "DV_NET[fileserver][projects-2008].XML"},
      // Every deeper level is joined too, so the name never holds a backslash.
      {"Network", "\\\\srv\\share\\a\\b", 0, "DV_NET[srv][share-a-b].XML"},
      {"Network", "\\\\srv\\share\\", 0, "DV_NET[srv][share-].XML"},
      {"Network", "\\\\srv", 0, ""},
      {"Network", "\\\\srv\\", 0, ""},
      {"Network", "\\\\\\share", 0, ""},
      {"Network", "srv\\share", 0, ""},
      {"Network", "", 0, ""},
      {"Unknown", "Whatever", 0x1234, ""},
      {"", "Whatever", 0x1234, ""},
  };
  for (const Case& c : cases) {
    TDriveData slot;
    slot.DrvLetter = "E";
    slot.DrvType = c.type;
    slot.DrvLabel = c.label;
    slot.DrvSerial = c.serial;
    EXPECT_EQ(CatalogFileName(slot), c.expected) << c.type << " " << c.label;
  }
}

TEST(CatalogFileName, ASlotWithoutLetterHasNoName) {
  TDriveData slot;
  slot.DrvType = "Fixed";
  slot.DrvLabel = "System";
  slot.DrvSerial = 1;
  EXPECT_EQ(CatalogFileName(slot), "");
}

TEST(DriveSlots, IndexLetterAndTypeCode) {
  EXPECT_EQ(DriveIndex("A"), 0);
  EXPECT_EQ(DriveIndex("Z"), 25);
  EXPECT_EQ(DriveIndex("C:\\"), 2);
  EXPECT_EQ(DriveIndex(""), -1);
  EXPECT_EQ(DriveIndex(" "), -1);
  EXPECT_FALSE(DriveTable::ValidIndex(DriveIndex("c")));  // callers pass upper case
  EXPECT_EQ(DriveLetter(0), "A");
  EXPECT_EQ(DriveLetter(25), "Z");
  EXPECT_EQ(DriveLetter(26), "");
  EXPECT_EQ(DriveLetter(-1), "");
  EXPECT_EQ(DriveTypeCode("Removable"), "REM");
  EXPECT_EQ(DriveTypeCode("Unknown"), "");
}

TEST(DriveSlots, InitDriveTableSetsEverySlotToItsEmptyState) {
  DriveTable table;
  table[3].DrvLetter = "D";
  table.SetCatalogStatus(3, 3);
  table[3].DrvRemoteCatalogPath = "\\\\srv\\x.XML";
  table.InitDriveTable();
  for (const TDriveData& s : table.slots) {
    EXPECT_EQ(s.DrvLetter, "");
    EXPECT_EQ(s.DrvType, "Unknown");
    EXPECT_EQ(s.DrvFileSystem, "Unknown");
    EXPECT_EQ(s.CatalogStatus(), 0);
    EXPECT_EQ(s.DrvActive, 0);
    EXPECT_EQ(s.DrvLastFullReScan, kYear2000);
    EXPECT_EQ(s.DrvRootHandle, -1);
    EXPECT_EQ(s.DrvIconImageIndex, -1);
    EXPECT_EQ(s.DrvRemoteCatalogPath, "");
  }
}

}  // namespace
}  // namespace dv
