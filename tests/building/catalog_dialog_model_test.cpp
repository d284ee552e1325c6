/*
 * Tests the catalog dialog's model over a fixed workstation of drives: add-mode and remove-mode
 * rows with their groups, pictures and drive bindings, the quick-selection buttons, what OK
 * decides in each mode, the drive information panel, catalog file name parsing and listing, the
 * remote catalog access check, and the maintenance text dump. Each fixture test starts from the
 * drive table and facts set up in the constructor, and confirmations report through
 * RecordingDialogs, so the tests can check both the decision and the messages shown. Row order
 * matters throughout, because several tests index rows by position.
 */
#include "building/catalog_dialog_model.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "building/catalog_maintenance_lines.h"
#include "building_fakes.h"
#include "catalog/catalog_files.h"
#include "support/drive_slots.h"
#include "support/recording_dialogs.h"

namespace dv::test {
namespace {

// Drive indices count from A at 0, so C is 2 and Z is 25.
constexpr int kC = 2, kD = 3, kE = 4, kF = 5, kG = 6, kH = 7, kI = 8, kZ = 25;

// A drive has a catalog file or a remote catalog only when its index is in the matching set, so
// tests can clear or refill these sets to change the answers.
class Facts final : public DriveCatalogFacts {
 public:
  std::set<int> files;
  std::set<int> remote;
  bool CatalogFileExists(int i) override { return files.count(i) > 0; }
  bool HasRemoteCatalog(int i) override { return remote.count(i) > 0; }
};

// A workstation: a catalogued system disk, a catalogued disc, a stick, a
// network drive with a remote catalog, a RAM disk without a serial number,
// a data disk that shares the serial number of a stick that is not plugged
// in, a fixed drive that stopped answering and a drive of no listed kind.
class CatalogDialogTest : public ::testing::Test {
 protected:
  // I: is filled like the others and then marked unreachable, and F: and G: get a zero serial.
  // Only C:, D: and F: have catalog files, and only F: has a remote one.
  CatalogDialogTest() {
    SetReachableDrive(drives_, kC, "C", DriveKind::kFixed, "System", 0x1234ABCD);
    SetReachableDrive(drives_, kD, "D", DriveKind::kCdrom, "DISC", 0x0000BEEF);
    SetReachableDrive(drives_, kE, "E", DriveKind::kRemovable, "STICK", 0xCAFE0001);
    SetReachableDrive(drives_, kF, "F", DriveKind::kNetwork, "\\\\srv\\share", 0);
    SetReachableDrive(drives_, kG, "G", DriveKind::kRamDisk, "RAMDISK", 0);
    SetReachableDrive(drives_, kH, "H", DriveKind::kFixed, "Data", 0x5555AAAA);
    SetReachableDrive(drives_, kI, "I", DriveKind::kFixed, "Gone", 0x11112222);
    drives_[kI].reachability = Reachability::kUnreachable;
    SetReachableDrive(drives_, kZ, "Z", DriveKind::kUnknown, "Odd", 0x1);
    drives_.SetCatalogStatus(kC, CatalogStatus::kMonitored);
    drives_.SetCatalogStatus(kD, CatalogStatus::kLoaded);
    drives_.SetCatalogStatus(kF, CatalogStatus::kLoaded);
    drives_[kF].remoteCatalogPath = "\\\\server\\Dirvane\\DV_FIX[Share][0A0B0C0D].XML";
    facts_.files = {kC, kD, kF};
    facts_.remote = {kF};
  }

  // Each row becomes "group | text | image | driveIndex", so a whole listing can be compared in
  // one expectation. A driveIndex of -1 marks a row that is bound to no drive.
  static std::vector<std::string> Described(const std::vector<CatalogDialogRow>& rows) {
    std::vector<std::string> out;
    for (const CatalogDialogRow& row : rows) {
      out.push_back(std::string(GroupText(row.group)) + " | " + row.text + " | " +
                    std::to_string(row.image) + " | " + std::to_string(row.driveIndex));
    }
    return out;
  }

  // Position 1 of an add-mode row text such as "[C:] - System" is the drive letter. The result is
  // the letters of the ticked rows in row order, for example "CGHD".
  static std::string Ticked(const std::vector<CatalogDialogRow>& rows) {
    std::string out;
    for (const CatalogDialogRow& row : rows) {
      if (row.ticked) out += row.text.substr(1, 1);
    }
    return out;
  }

  DriveTable drives_;
  Facts facts_;
  RecordingDialogs dialogs_;
};

// Rows are grouped Fixed, Network, then Removable, and ordered by drive index within each group.
// The RAM disk falls under fixed drives and the CD-ROM under removable ones.
TEST_F(CatalogDialogTest, AddModeListsReachableDrivesByGroupWithTheirPictures) {
  EXPECT_EQ(Described(AddModeRows(drives_, facts_)),
            (std::vector<std::string>{
                "Fixed drives | [C:] - System | 3 | 2",
                "Fixed drives | [G:] - RAMDISK | 10 | 6",
                "Fixed drives | [H:] - Data | 2 | 7",
                "Network drives | [F:] - \\\\srv\\share | 7 | 5",
                "Removable drives | [D:] - DISC | 9 | 3",
                "Removable drives | [E:] - STICK | 12 | 4",
            }))
      << "I: does not answer and Z: is of no listed kind";
}

// With F: no longer in the remote set but still in the file set, its row (position 3) swaps its
// usual picture for kDialogImageNetworkCatalog.
TEST_F(CatalogDialogTest, ANetworkCatalogOfItsOwnHasItsOwnPicture) {
  facts_.remote.clear();
  const auto rows = AddModeRows(drives_, facts_);
  EXPECT_EQ(rows[3].text, "[F:] - \\\\srv\\share");
  EXPECT_EQ(rows[3].image, kDialogImageNetworkCatalog);
}

// Only a file whose label and serial match a present drive is bound to it. A matching serial alone
// is not enough (Backup, OLDSTICK), and G:'s file stays unbound while G: still has serial 0. Names
// that do not parse, or whose kind code is unknown, are left out.
TEST_F(CatalogDialogTest, RemoveModeBindsAFileOnlyToTheDriveItIsNamedAfter) {
  const std::vector<std::string> files = {
      "DV_FIX[System][1234ABCD].XML",    // C: itself
      "DV_REM[OLDSTICK][5555AAAA].XML",  // a stick not plugged in; H: has its serial
      "DV_FIX[Backup][5555AAAA].XML",    // same serial as H:, another file name
      "DV_NET[srv][share].XML",          // F: itself
      "DV_NET[srv][share-sub].XML",      // a deeper share, not mapped
      "DV_CDR[][0000BEEF].XML",          // no label: the kind's words
      "DV_XYZ[a][b].XML",                // no such kind
      "DV_FIX[broken.XML",               // not the naming
      "Notes.XML",                       // not a catalog
      "DV_RAM[RAMDISK][00010001].XML",   // G: once given the substitute serial
  };
  // The CDR file has an empty label, so its row shows the kind's words "CD/DVD drive" instead.
  EXPECT_EQ(Described(RemoveModeRows(drives_, files)),
            (std::vector<std::string>{
                "Fixed drives | [C:] - System | 3 | 2",
                "Fixed drives | Backup | 2 | -1",
                "Fixed drives | RAMDISK | 10 | -1",
                "Network drives | [F:] - \\\\srv\\share | 5 | 5",
                "Network drives | \\\\srv\\share-sub | 4 | -1",
                "Removable drives | CD/DVD drive | 8 | -1",
                "Removable drives | OLDSTICK | 12 | -1",
            }));
}

// The decision carries driveIndex -1 together with the file name, so acting on it cannot reach
// H:'s catalog even though H: has the same serial.
TEST_F(CatalogDialogTest, RemovingAnUnpluggedSticksFileNeverTouchesTheDriveSharingItsSerial) {
  auto rows = RemoveModeRows(drives_, {"DV_REM[OLDSTICK][5555AAAA].XML"});
  ASSERT_EQ(rows.size(), 1u);
  rows[0].ticked = true;
  const CatalogDialogDecision decision = ConfirmRemove(rows, dialogs_);
  ASSERT_EQ(decision.removals.size(), 1u);
  EXPECT_EQ(decision.removals[0].driveIndex, -1) << "H: keeps its catalog";
  EXPECT_EQ(decision.removals[0].fileName, "DV_REM[OLDSTICK][5555AAAA].XML");
}

// Confirming a scan of G: gives it a serial, which changes its catalog file name from one with a
// zero serial to the name shown. Remove mode then binds that file back to G:.
TEST_F(CatalogDialogTest, ARamDiskWithoutSerialIsBoundOnceItHasTheSubstitute) {
  std::vector<CatalogDialogRow> rows = AddModeRows(drives_, facts_);
  for (CatalogDialogRow& row : rows) row.ticked = row.driveIndex == kG;
  const CatalogDialogDecision decision = ConfirmAdd(
      rows, drives_, [](const std::string&) { return true; }, dialogs_);
  EXPECT_EQ(decision.scanList, std::vector<std::string>{"G"});
  EXPECT_EQ(CatalogFileName(drives_[kG]), "DV_RAM[RAMDISK][00010001].XML");
  const auto removeRows = RemoveModeRows(drives_, {"DV_RAM[RAMDISK][00010001].XML"});
  EXPECT_EQ(removeRows[0].driveIndex, kG);
}

// Dashes inside the brackets are kept. The rejected names cover an empty string, a bare prefix, a
// wrong prefix, parentheses, a missing closing bracket and a missing opening bracket.
TEST(CatalogFileNames, PartsAreTakenApartByTheirBrackets) {
  const auto parts = ParseCatalogFileName("DV_NET[srv][share-a-b].XML");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->code, "NET");
  EXPECT_EQ(parts->first, "srv");
  EXPECT_EQ(parts->second, "share-a-b");
  for (const char* bad :
       {"", "DV_", "XX_FIX[a][b].XML", "DV_FIX(a)(b).XML", "DV_FIX[a][b.XML", "DV_FIX[a]b].XML"}) {
    EXPECT_FALSE(ParseCatalogFileName(bad)) << bad;
  }
}

// Entries marked #f are plain files, so DV_FIX[C][3].XML is a folder and is skipped. The extension
// matches in either case, and a name made only of ".XML" is left out. The fake also lists "." and
// "..".
TEST(CatalogFileNames, OnlyPlainXmlFilesOfTheFolderAreListed) {
  FakeFolderEnumerator folder;
  folder.AddTree("C:\\Data",
                 "DV_FIX[A][1].XML#f,dv_rem[b][2].xml#f,DV_FIX[C][3].XML,notes.txt#f,.XML#f");
  EXPECT_EQ(ListCatalogFiles(folder, "C:\\Data"),
            (std::vector<std::string>{"DV_FIX[A][1].XML", "dv_rem[b][2].xml"}));
  // When List fails on a folder that does not exist, the result is empty.
  EXPECT_TRUE(ListCatalogFiles(folder, "C:\\Missing").empty());
}

// One parameter row: the buttons clicked in order and the letters expected to be ticked
// afterwards.
struct QuickCase {
  std::vector<QuickButton> clicks;
  const char* ticked;  // the letters of the ticked rows, in tree order
};

class QuickSelectionTest : public CatalogDialogTest,
                           public ::testing::WithParamInterface<QuickCase> {};

// In add mode the rows read C, G, H, F, D, E, so D: sits at position 4. Its hand tick shows which
// clicks leave other rows alone and which clear them.
TEST_P(QuickSelectionTest, ButtonsTickTheirKindsOnly) {
  std::vector<CatalogDialogRow> rows = AddModeRows(drives_, facts_);
  rows[4].ticked = true;  // D:, ticked by hand
  QuickSelection quick;
  for (QuickButton b : GetParam().clicks) quick.Toggle(b, rows);
  EXPECT_EQ(Ticked(rows), GetParam().ticked);
}

using Q = QuickButton;
// Releasing a kind button unticks only its own kinds, which is why D: survives Fixed clicked
// twice. Releasing All clears every row, including D:. Pressing another button while All is down
// releases All first, so All then Network leaves only F:.
INSTANTIATE_TEST_SUITE_P(
    Clicks, QuickSelectionTest,
    ::testing::Values(QuickCase{{Q::kFixed}, "CGHD"},          // the RAM disk is fixed
                      QuickCase{{Q::kFixed, Q::kFixed}, "D"},  // up again: only its kinds
                      QuickCase{{Q::kRemovable}, "DE"}, QuickCase{{Q::kNetwork}, "FD"},
                      QuickCase{{Q::kAll}, "CGHFDE"}, QuickCase{{Q::kAll, Q::kAll}, ""},
                      QuickCase{{Q::kFixed, Q::kAll, Q::kAll}, ""},
                      QuickCase{{Q::kAll, Q::kNetwork}, "F"},  // All released, rows cleared first
                      QuickCase{{Q::kFixed, Q::kNetwork}, "CGHFD"}));

// The buttons behave as a group: pressing All releases Fixed, and pressing Removable releases All.
TEST_F(CatalogDialogTest, QuickButtonsReleaseEachOther) {
  std::vector<CatalogDialogRow> rows = AddModeRows(drives_, facts_);
  QuickSelection quick;
  quick.Toggle(Q::kFixed, rows);
  quick.Toggle(Q::kAll, rows);
  EXPECT_TRUE(quick.Down(Q::kAll));
  EXPECT_FALSE(quick.Down(Q::kFixed));
  quick.Toggle(Q::kRemovable, rows);
  EXPECT_FALSE(quick.Down(Q::kAll));
  EXPECT_TRUE(quick.Down(Q::kRemovable));
}

// The root check receives "E:\\"; it fails for E:, so E: is unticked and dropped. The rest are
// scanned in row order with no dialog shown, and a drive that already has a serial keeps it.
TEST_F(CatalogDialogTest, AddOkUnticksVanishedDrivesAndScansTheRestInTreeOrder) {
  std::vector<CatalogDialogRow> rows = AddModeRows(drives_, facts_);
  for (CatalogDialogRow& row : rows) row.ticked = row.driveIndex != kF;
  const CatalogDialogDecision decision = ConfirmAdd(
      rows, drives_, [](const std::string& root) { return root != "E:\\"; }, dialogs_);
  EXPECT_FALSE(decision.stayOpen);
  EXPECT_EQ(decision.scanList, (std::vector<std::string>{"C", "G", "H", "D"}));
  EXPECT_EQ(Ticked(rows), "CGHD") << "E: was unplugged";
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(drives_[kC].serial, 0x1234ABCDu) << "a serial number is kept";
}

// The add warning goes out as "Typed", and both messages split their two lines with '\r'. Remove
// mode with no rows warns the same way and also keeps the dialog open.
TEST_F(CatalogDialogTest, OkWithNothingToDoWarnsAndKeepsTheDialogOpen) {
  std::vector<CatalogDialogRow> rows = AddModeRows(drives_, facts_);
  rows[5].ticked = true;  // E:, gone meanwhile
  const CatalogDialogDecision add = ConfirmAdd(
      rows, drives_, [](const std::string&) { return false; }, dialogs_);
  EXPECT_TRUE(add.stayOpen);
  EXPECT_TRUE(add.scanList.empty());
  EXPECT_EQ(drives_[kG].serial, 0u) << "nothing is changed when nothing is scanned";
  const CatalogDialogDecision remove = ConfirmRemove(RemoveModeRows(drives_, {}), dialogs_);
  EXPECT_TRUE(remove.stayOpen);
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_EQ(dialogs_.shown[0].means, "Typed");
  EXPECT_EQ(dialogs_.shown[0].text,
            "No drive selected or drive is unavailable\rPlease, select one drive at least");
  EXPECT_EQ(dialogs_.shown[1].text, "No drive selected.\rPlease, select one drive at least");
}

// One parameter row: a drive index and the panel fields expected for it.
struct InfoCase {
  int drive;
  DriveInfo expected;
};

class DriveInfoTest : public CatalogDialogTest, public ::testing::WithParamInterface<InfoCase> {};

// Giving C: a catalog file name lets its catalog path be the common folder joined with that name.
TEST_P(DriveInfoTest, FieldsOfTheSelectedDrive) {
  drives_[kC].catalogFile = "DV_FIX[System][1234ABCD].XML";
  const DriveInfo info = DescribeDrive(drives_, GetParam().drive, facts_, "C:\\Common");
  const DriveInfo& want = GetParam().expected;
  EXPECT_EQ(info.letter, want.letter);
  EXPECT_EQ(info.name, want.name);
  EXPECT_EQ(info.type, want.type);
  EXPECT_EQ(info.serial, want.serial);
  EXPECT_EQ(info.cataloged, want.cataloged);
  EXPECT_EQ(info.catalogType, want.catalogType);
  EXPECT_EQ(info.catalogPath, want.catalogPath);
  EXPECT_EQ(info.checkEnabled, want.checkEnabled);
}

// A remote catalog shows its remote path, "N/A" as its serial and an enabled check button. A drive
// without a catalog shows the path its catalog would get. G:'s zero serial leaves only the folder
// with a trailing backslash, and index -1 yields an empty DriveInfo.
INSTANTIATE_TEST_SUITE_P(
    Drives, DriveInfoTest,
    ::testing::Values(
        InfoCase{kC,
                 {"C", "System", "Fixed Drive", "1234ABCD", "Yes", "Local",
                  "C:\\Common\\DV_FIX[System][1234ABCD].XML", false}},
        InfoCase{kF,
                 {"F", "\\\\srv\\share", "Network Drive", "N/A", "Yes", "Remote",
                  "\\\\server\\Dirvane\\DV_FIX[Share][0A0B0C0D].XML", true}},
        // Not catalogued yet: where its catalog will be written.
        InfoCase{kE,
                 {"E", "STICK", "Removable Drive", "CAFE0001", "No", "",
                  "C:\\Common\\DV_REM[STICK][CAFE0001].XML", false}},
        InfoCase{kD,
                 {"D", "DISC", "CD/DVD Drive", "0000BEEF", "Yes", "Local",
                  "C:\\Common\\DV_CDR[DISC][0000BEEF].XML", false}},
        InfoCase{kG, {"G", "RAMDISK", "RAM Drive", "00000000", "No", "", "C:\\Common\\", false}},
        InfoCase{-1, {}}));

// The lambda records every path it is asked about and succeeds only for one exact path.
TEST(RemoteCatalogAccess, TheJoinedPathIsTestedAndTheAnswerShown) {
  RecordingDialogs dialogs;
  std::vector<std::string> asked;
  const auto exists = [&asked](const std::string& path) {
    asked.push_back(path);
    return path == "\\\\srv\\Dirvane\\DV_FIX[A][1].XML";
  };
  // The box wraps a long path over its two lines.
  CheckRemoteCatalogAccess("\\\\srv\\Dirvane\\DV_\r\nFIX[A][1].XML", exists, dialogs);
  // A path that does not exist gets the same warning as the empty box.
  CheckRemoteCatalogAccess("\\\\srv\\gone.XML", exists, dialogs);
  CheckRemoteCatalogAccess("", exists, dialogs);
  EXPECT_EQ(asked,
            (std::vector<std::string>{"\\\\srv\\Dirvane\\DV_FIX[A][1].XML", "\\\\srv\\gone.XML"}))
      << "an empty box asks nothing";
  // The empty box still shows a warning even though nothing is asked. Success uses the information
  // icon, and both failures use the warning icon.
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[0].text, "Catalog File Accessed Successfully.");
  EXPECT_EQ(dialogs.shown[0].caption, "Check Remote Catalog Access");
  EXPECT_EQ(dialogs.shown[0].detail, static_cast<int>(kSystemIconInformation));
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(dialogs.shown[i].text,
              "Could not Access to Remote Catalog File. Please check file Path and Name.");
    EXPECT_EQ(dialogs.shown[i].detail, static_cast<int>(kSystemIconWarning));
  }
}

TEST(CatalogMaintenance, EverySlotFieldThenTheMappings) {
  DriveTable drives;
  SetReachableDrive(drives, 2, "C", DriveKind::kFixed, "System", 0xAB);
  drives[2].size = 1e12;
  drives[2].fileSystem = "NTFS";
  drives[2].catalogFile = "DV_FIX[System][000000AB].XML";
  drives[2].iconImageIndex = 3;
  drives.SetCatalogStatus(2, CatalogStatus::kMonitored);
  const auto lines = CatalogMaintenanceLines(drives, {{"N", "\\\\srv\\share"}},
                                             [](double days) { return std::to_string(int(days)); });
  ASSERT_EQ(lines.size(), 26u * 16u + 1u);
  const std::vector<std::string> c(lines.begin() + 32, lines.begin() + 48);
  EXPECT_EQ(c, (std::vector<std::string>{
                   std::string(31, '-'), "DrvLetter: C", "Drive Type: Fixed",
                   "Drive Serial: 000000AB", "DrvLabel: System", "DrvSize: 1000000000000",
                   "DrvReadWrite: True", "DrvShared: 0", "DrvActive: 1", "DrvFileSystem: NTFS",
                   "DrvCatalogStatus: 3", "DrvCatalogSavePending: False",
                   "DrvLastFullReScan: 36526", "DrvDiskTreeFile: DV_FIX[System][000000AB].XML",
                   "DrvIconImageIndex: 3", std::string(31, '-')}));
  EXPECT_EQ(lines[1], "DrvLetter: ");
  EXPECT_EQ(lines.back(), "Network drive mappings: N: \\\\srv\\share");
}

}  // namespace
}  // namespace dv::test
