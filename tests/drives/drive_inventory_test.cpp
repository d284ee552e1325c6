/*
 * Checks the drive inventory against a fake probe holding floppy, fixed, disc, removable, RAM and
 * network letters. TakeInventory fills or empties every slot from what the probe reports, and
 * RefreshSlot does the same for one letter. The filled slots then feed the catalog file names, the
 * read-only test, the pending serial and the slot searches. Each test builds its own DriveMachine,
 * so no state carries from one test into another.
 */
#include "drives/drive_inventory.h"

#include <gtest/gtest.h>

#include "catalog/catalog_files.h"
#include "drive_test_machine.h"

namespace dv::test {
namespace {

class DriveInventoryTest : public ::testing::Test {
 protected:
  DriveInventoryTest() {
    // The trailing blank in the file-system name is trimmed, as D:'s row expects CDFS.
    FakeDrive cd = Fixed("DISC1", 0x1234ABCD, "CDFS ");
    cd.type = kPlatformDriveCdrom;
    cd.tempFile = TempFileResult::kWriteProtected;
    // C:'s padded label is trimmed, and the blank labels of H: and R: take the kind's default
    // name. E: has serial 0 and an 8 GB medium. F:'s 1000000-byte medium is at or below the floppy
    // size on a letter other than A: or B:, so F: is classified as unknown.
    m.probe.drives = {
        {'A', EmptyDrive(kPlatformDriveRemovable)},
        {'C', Fixed("  System ", 0x00A1B2C3)},
        {'D', cd},
        {'E', Removable("STICK", 0, 8000000000)},
        {'F', Removable("TINY", 0x11, 1000000)},
        {'G', EmptyDrive(kPlatformDriveCdrom)},
        {'H', Fixed("   ", 0xDEADBEEF)},
        {'N', Network("\\\\fileserver\\projects")},
        {'R', Fixed("", 0x42)},
        {'Y', Network("")},  // a network letter without a mapping
    };
    // Fixed builds a fixed drive, so only the platform type is changed to make R: a RAM disk.
    m.probe.drives['R'].type = kPlatformDriveRamdisk;
    m.drives.InitDriveTable();
  }
  DriveMachine m;
};

TEST_F(DriveInventoryTest, FillsEveryPresentLetterFromTheSystem) {
  // Only N: is reported to have a catalog file, which gives it status 1 while every other letter
  // stays at 0.
  m.catalogs.catalogFiles = {'N' - 'A'};
  m.inventory.TakeInventory();

  // active holds the numeric reachability. Network drives start at 2, the value the lookup test
  // names untested, and letters without a medium get 0.
  struct Row {
    char letter;
    const char* type;
    uint8_t platformType;
    const char* label;
    uint32_t serial;
    const char* fileSystem;
    int32_t active;
    int32_t readOnly;
    int32_t status;
  } expected[] = {
      {'A', "Floppy", kPlatformDriveRemovable, "", 0, "", 0, 0, 0},
      {'C', "Fixed", kPlatformDriveFixed, "System", 0x00A1B2C3, "NTFS", 1, 0, 0},
      {'D', "CDROM", kPlatformDriveCdrom, "DISC1", 0x1234ABCD, "CDFS", 1, 1, 0},
      {'E', "Removable", kPlatformDriveRemovable, "STICK", 0, "FAT32", 1, 0, 0},
      {'F', "Unknown", kPlatformDriveRemovable, "TINY", 0x11, "FAT32", 1, 0, 0},
      {'G', "CDROM", kPlatformDriveCdrom, "", 0, "", 0, 0, 0},
      {'H', "Fixed", kPlatformDriveFixed, "Fixed Drive", 0xDEADBEEF, "NTFS", 1, 0, 0},
      {'N', "Network", kPlatformDriveRemote, "\\\\fileserver\\projects", 0, "", 2, 0, 1},
      {'R', "RAM", kPlatformDriveRamdisk, "RAM Drive", 0x42, "NTFS", 1, 0, 0},
      {'Y', "Network", kPlatformDriveRemote, "", 0, "", 2, 0, 0},
  };
  for (const Row& row : expected) {
    SCOPED_TRACE(row.letter);
    const DriveSlot& s = m.Slot(row.letter);
    EXPECT_EQ(s.letter, std::string(1, row.letter));
    EXPECT_EQ(DriveKindText(s.kind), row.type);
    EXPECT_EQ(s.label, row.label);
    EXPECT_EQ(s.serial, row.serial);
    EXPECT_EQ(s.fileSystem, row.fileSystem);
    EXPECT_EQ(static_cast<int>(s.reachability.Get()), row.active);
    EXPECT_EQ(s.writeProtected, row.readOnly != 0);
    EXPECT_EQ(static_cast<int>(s.Status()), row.status);
    // Every present letter starts with lastFullRescan 0 and no own icon. An absent letter such as
    // B: has an empty letter and carries kYear2000.
    EXPECT_EQ(s.lastFullRescan, 0);
    EXPECT_EQ(s.iconImageIndex, -1);
  }
  EXPECT_TRUE(m.Slot('B').letter.empty());
  EXPECT_EQ(m.Slot('B').lastFullRescan, kYear2000);
  // The busy hook is raised during the inventory, never goes above one, and is back to zero
  // afterwards.
  EXPECT_EQ(m.hooks.busy, 0);
  EXPECT_EQ(m.hooks.maxBusy, 1);
}

TEST_F(DriveInventoryTest, GivesEachDriveTypeItsCatalogFileName) {
  m.inventory.TakeInventory();
  // A drive without a medium, an unknown kind or an unmapped network letter gets an empty name. A
  // network name uses the share's server and folder in place of label and serial.
  EXPECT_EQ(CatalogFileName(m.Slot('A')), "");  // no disk, no label
  EXPECT_EQ(CatalogFileName(m.Slot('C')), "DV_FIX[System][00A1B2C3].XML");
  EXPECT_EQ(CatalogFileName(m.Slot('D')), "DV_CDR[DISC1][1234ABCD].XML");
  EXPECT_EQ(CatalogFileName(m.Slot('E')), "DV_REM[STICK][00010001].XML");
  EXPECT_EQ(CatalogFileName(m.Slot('F')), "");  // "Unknown" has no code
  EXPECT_EQ(CatalogFileName(m.Slot('G')), "");  // CD drive without a disc
  EXPECT_EQ(CatalogFileName(m.Slot('H')), "DV_FIX[Fixed Drive][DEADBEEF].XML");
  EXPECT_EQ(CatalogFileName(m.Slot('N')), "DV_NET[fileserver][projects].XML");
  EXPECT_EQ(CatalogFileName(m.Slot('R')), "DV_RAM[RAM Drive][00000042].XML");
  EXPECT_EQ(CatalogFileName(m.Slot('Y')), "");
}

TEST_F(DriveInventoryTest, SameStickUnderAnotherLetterKeepsItsCatalogName) {
  m.inventory.TakeInventory();
  // The name follows the medium, not the letter, so the stick found under K: maps to the same
  // catalog file, and E: is emptied.
  const std::string onE = CatalogFileName(m.Slot('E'));
  m.probe.drives.erase('E');
  m.probe.drives['K'] = Removable("STICK", 0, 8000000000);
  m.inventory.TakeInventory();
  EXPECT_TRUE(m.Slot('E').letter.empty());
  EXPECT_EQ(CatalogFileName(m.Slot('K')), onE);
}

TEST_F(DriveInventoryTest, NoMappedShareAtAllLeavesNetworkDrivesUnreachable) {
  // With the remote name cleared, no share is mapped. The slot stays a network drive but becomes
  // unreachable, and it gets no status even though a catalog file is flagged.
  m.probe.drives['N'].remoteName.clear();
  m.catalogs.catalogFiles = {'N' - 'A'};
  m.inventory.RefreshSlot('N' - 'A');
  EXPECT_EQ(m.Slot('N').kind, DriveKind::kNetwork);
  EXPECT_EQ(m.Slot('N').label, "");
  EXPECT_EQ(m.Slot('N').reachability.Get(), Reachability::kUnreachable);
  EXPECT_EQ(m.Slot('N').Status(), CatalogStatus::kNone);
}

TEST_F(DriveInventoryTest, NetworkDrivesAreNeitherReadNorWritten) {
  // Refreshing a network letter neither tests folders nor creates a temporary file on it.
  m.inventory.RefreshSlot('N' - 'A');
  EXPECT_EQ(m.probe.FolderTests(), 0);
  EXPECT_TRUE(m.probe.Created().empty());
}

TEST_F(DriveInventoryTest, ListsNetworkConnections) {
  // Each connection is listed as letter, colon, blank and remote name, in letter order. Y:, which
  // has no mapping, is left out.
  m.probe.drives['Q'] = Network("\\\\other\\share\\deep");
  EXPECT_EQ(m.inventory.NetworkConnections(),
            (std::vector<std::string>{"N: \\\\fileserver\\projects", "Q: \\\\other\\share\\deep"}));
}

TEST_F(DriveInventoryTest, DiscIsReadOnlyWithoutLeavingAFile) {
  // Read-only is decided by creating a temporary file. A created file that cannot be removed still
  // counts as read-only. Removal is attempted only when a file was created, and only on the name
  // that was created.
  struct Case {
    TempFileResult create;
    bool removeFails;
    bool readOnly;
    size_t removed;
  } cases[] = {
      {TempFileResult::kCreated, false, false, 1},
      {TempFileResult::kCreated, true, true, 1},
      {TempFileResult::kWriteProtected, false, true, 0},
      // No file was made: nothing may be deleted (a stale or empty name
      // could name someone else's file).
      {TempFileResult::kFailed, false, true, 0},
  };
  for (const Case& c : cases) {
    // A fresh machine per row keeps the created and removed lists to this case alone.
    DriveMachine machine;
    FakeDrive d = Fixed("X", 1);
    d.tempFile = c.create;
    d.removeFails = c.removeFails;
    machine.probe.drives['C'] = d;
    EXPECT_EQ(machine.inventory.IsReadOnly('C'), c.readOnly) << int(c.create);
    ASSERT_EQ(machine.probe.Removed().size(), c.removed);
    if (c.removed) {
      EXPECT_EQ(machine.probe.Removed()[0], machine.probe.Created()[0]);
    }
  }
}

TEST_F(DriveInventoryTest, RemembersARemovableMediumWithoutSerial) {
  // The pending serial starts as eight zeros. Refreshing E:, a removable medium with serial 0,
  // sets a generated value, refreshing C: resets it, and an unreadable A: keeps the last one.
  EXPECT_EQ(m.inventory.PendingSerial(), "00000000");
  m.inventory.RefreshSlot('E' - 'A');
  EXPECT_EQ(m.inventory.PendingSerial(), "04999999");
  m.inventory.RefreshSlot('C' - 'A');
  EXPECT_EQ(m.inventory.PendingSerial(), "00000000");
  m.inventory.RefreshSlot('E' - 'A');
  m.inventory.RefreshSlot('A' - 'A');  // unreadable: leaves it as it was
  EXPECT_EQ(m.inventory.PendingSerial(), "04999999");
}

TEST_F(DriveInventoryTest, RemappedLetterForgetsTheOldShare) {
  m.inventory.TakeInventory();
  DriveSlot& n = m.Slot('N');
  n.remoteCatalogPath = "\\\\server\\catalogs\\DV_NET[fileserver][projects].XML";
  n.rootHandle = 77;
  m.probe.drives['N'].remoteName = "\\\\archive\\old";
  // Remapping N: to another share updates the label and drops the old share's remote catalog path,
  // while the root handle is left alone.
  m.inventory.TakeInventory();
  EXPECT_EQ(n.label, "\\\\archive\\old");
  EXPECT_EQ(n.remoteCatalogPath, "");
  EXPECT_EQ(n.rootHandle, 77);  // the device notification's, closed by its owner
}

TEST_F(DriveInventoryTest, LetterThatDisappearsIsEmptied) {
  m.inventory.TakeInventory();
  DriveSlot& e = m.Slot('E');
  // The notify handle and the pending-removal flag survive emptying. The letter, label, kind and
  // remote path are cleared, and other slots are untouched.
  e.remoteCatalogPath = "\\\\server\\c\\x.XML";
  e.notifyHandle = 5;
  e.removePending = true;
  m.probe.drives.erase('E');
  m.inventory.TakeInventory();
  EXPECT_EQ(e.letter, "");
  EXPECT_EQ(e.label, "");
  EXPECT_EQ(e.kind, DriveKind::kUnknown);
  EXPECT_EQ(e.remoteCatalogPath, "");
  EXPECT_EQ(e.notifyHandle, 5);
  EXPECT_EQ(e.removePending, true);
  EXPECT_EQ(m.Slot('C').label, "System");
}

TEST_F(DriveInventoryTest, FindsSlotsBySerialAndRemoteName) {
  m.inventory.TakeInventory();
  // The serial search compares eight-digit upper-case hex text exactly, so lower case or a missing
  // leading zero finds nothing. The remote-name search is case-sensitive and covers network slots
  // only.
  EXPECT_EQ(m.inventory.FindSlotBySerial("00A1B2C3"), 'C' - 'A');
  EXPECT_EQ(m.inventory.FindSlotBySerial("00a1b2c3"), -1);
  EXPECT_EQ(m.inventory.FindSlotBySerial("A1B2C3"), -1);
  // A: (no disk) is the first present slot with serial 0.
  EXPECT_EQ(m.inventory.FindSlotBySerial("00000000"), 0);
  EXPECT_EQ(m.inventory.FindNetworkSlotByRemoteName("\\\\fileserver\\projects"), 'N' - 'A');
  EXPECT_EQ(m.inventory.FindNetworkSlotByRemoteName("\\\\FILESERVER\\projects"), -1);
  EXPECT_EQ(m.inventory.FindNetworkSlotByRemoteName("System"), -1);  // not a network drive
}

TEST_F(DriveInventoryTest, IgnoresSlotsOutsideTheTable) {
  // Indexes below 0 or from 26 up are ignored by both refresh and empty, so no slot gains a
  // letter.
  m.inventory.RefreshSlot(-1);
  m.inventory.RefreshSlot(26);
  m.inventory.EmptySlot(30);
  for (const DriveSlot& slot : m.drives.slots) EXPECT_TRUE(slot.letter.empty());
}

}  // namespace
}  // namespace dv::test
