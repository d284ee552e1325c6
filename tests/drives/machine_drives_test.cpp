// The inventory against real drives: run under Wine by scripts/wine-drives,
// which makes the machine described there.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include "catalog/catalog_files.h"
#include "drive_test_machine.h"
#include "drives/drive_inventory.h"
#include "drives/network_sweep.h"
#include "drives/path_test.h"
#include "platform/win32/win32_drive_probe.h"

namespace dv::test {
namespace {

using namespace std::chrono_literals;

// Limit for paths expected to answer, long enough that a slow machine does not turn them into
// time-outs.
constexpr std::chrono::milliseconds kAnswerLimit = 60s;

// A 32 by 32 icon file of one colour.
void WriteIconFile(const std::string& path) {
  // Same 32 by 32 single-colour icon as the list view test writes, with only the pixel bytes
  // changed, written to the given path.
  std::string data;
  auto u16 = [&](uint16_t v) { data.append({char(v & 0xFF), char(v >> 8)}); };
  auto u32 = [&](uint32_t v) { u16(uint16_t(v & 0xFFFF)), u16(uint16_t(v >> 16)); };
  const uint32_t pixels = 32 * 32 * 4, mask = 32 * 4, image = 40 + pixels + mask;
  u16(0), u16(1), u16(1);                                             // icon directory
  data.append({32, 32, 0, 0}), u16(1), u16(32), u32(image), u32(22);  // its one entry
  u32(40), u32(32), u32(64), u16(1), u16(32), u32(0), u32(pixels + mask);
  u32(0), u32(0), u32(0), u32(0);
  for (int i = 0; i < 32 * 32; ++i) data.append({char(0x30), char(0x80), char(0xE0), char(0xFF)});
  data.append(mask, '\0');
  std::ofstream(path, std::ios::binary) << data;
}

// True when the drive root holds any entry whose name starts with RWRO; the table test expects
// none once the inventory has run.
bool HasTemporaryLeftovers(char letter) {
  WIN32_FIND_DATAA found;
  const std::string pattern = std::string(1, letter) + ":\\RWRO*";
  HANDLE h = FindFirstFileA(pattern.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

class MachineDrivesTest : public ::testing::Test {
 protected:
  // The table is reset here, after every member, inventory included, has been constructed.
  MachineDrivesTest() { drives.InitDriveTable(); }
  const DriveSlot& Slot(char letter) const { return drives[letter - 'A']; }

  DriveTable drives;
  // Held in a shared_ptr because TestPath and NetworkSweep take shared ownership of the probe; the
  // inventory gets a plain reference.
  std::shared_ptr<Win32DriveProbe> probe = std::make_shared<Win32DriveProbe>();
  FakeDriveImages images;
  FakeCatalogLookup catalogs;
  CountingHooks hooks;
  DriveInventory inventory{drives, *probe, images, catalogs, hooks};
};

TEST_F(MachineDrivesTest, TableShowsEveryKindOfDrive) {
  // Marks N's catalog file as existing; N is the only row that expects a non-zero status.
  catalogs.catalogFiles = {'N' - 'A'};
  inventory.TakeInventory();

  // Reachability and status are compared as integers. Drives without a medium (A and G) have an
  // empty label, a zero serial and no catalog file name.
  struct Row {
    char letter;
    const char* type;
    uint8_t platformType;
    const char* label;
    uint32_t serial;
    int32_t active;
    int32_t status;
    const char* catalogFile;
  } expected[] = {
      {'A', "Floppy", kPlatformDriveRemovable, "", 0, 0, 0, ""},
      {'D', "CDROM", kPlatformDriveCdrom, "DISC1", 0x1234ABCD, 1, 0, "DV_CDR[DISC1][1234ABCD].XML"},
      {'E', "Fixed", kPlatformDriveFixed, "DATA", 0x00A1B2C3, 1, 0, "DV_FIX[DATA][00A1B2C3].XML"},
      {'F', "Removable", kPlatformDriveRemovable, "STICK", 0x46000000, 1, 0,
       "DV_REM[STICK][46000000].XML"},
      {'G', "CDROM", kPlatformDriveCdrom, "", 0, 0, 0, ""},
      {'H', "Fixed", kPlatformDriveFixed, "Fixed Drive", 0x5EED0001, 1, 0,
       "DV_FIX[Fixed Drive][5EED0001].XML"},
      {'N', "Network", kPlatformDriveRemote, "\\\\fileserver\\projects", 0, 2, 1,
       "DV_NET[fileserver][projects].XML"},
      {'R', "RAM", kPlatformDriveRamdisk, "RAM Drive", 0x52000000, 1, 0,
       "DV_RAM[RAM Drive][52000000].XML"},
  };
  for (const Row& row : expected) {
    // Labels any failure with the letter of the row being checked.
    SCOPED_TRACE(row.letter);
    const DriveSlot& s = Slot(row.letter);
    EXPECT_EQ(s.letter, std::string(1, row.letter));
    EXPECT_EQ(DriveKindText(s.kind), row.type);
    EXPECT_EQ(s.label, row.label);
    EXPECT_EQ(s.serial, row.serial);
    EXPECT_EQ(static_cast<int>(s.reachability.Get()), row.active);
    EXPECT_EQ(static_cast<int>(s.Status()), row.status);
    EXPECT_EQ(CatalogFileName(s), row.catalogFile);
    EXPECT_FALSE(HasTemporaryLeftovers(row.letter));
  }
  EXPECT_EQ(Slot('E').fileSystem, "NTFS");
  EXPECT_EQ(Slot('D').fileSystem, "CDFS");
  EXPECT_EQ(Slot('G').fileSystem, "");
  EXPECT_EQ(Slot('N').fileSystem, "");
  EXPECT_EQ(Slot('E').writeProtected, false);
  // A letter the machine does not have leaves its slot's letter empty.
  EXPECT_TRUE(Slot('B').letter.empty());
  EXPECT_EQ(inventory.NetworkConnections(),
            std::vector<std::string>{"N: \\\\fileserver\\projects"});
  EXPECT_EQ(inventory.FindNetworkSlotByRemoteName("\\\\fileserver\\projects"), 'N' - 'A');
  // The serial is looked up as eight hex digits, and a zero-based slot index comes back.
  EXPECT_EQ(inventory.FindSlotBySerial("00A1B2C3"), 'E' - 'A');
}

TEST_F(MachineDrivesTest, LetterThatDisappearsBetweenTwoRefreshesIsEmptied) {
  inventory.TakeInventory();
  ASSERT_EQ(Slot('Q').label, "GONE");
  // Set by hand so the test can show that emptying the slot clears this path too.
  drives['Q' - 'A'].remoteCatalogPath = "\\\\server\\catalogs\\DV_FIX[GONE][0000C0DE].XML";
  // Removes the Q: device mapping, so Q is gone when the inventory is taken the second time.
  ASSERT_TRUE(DefineDosDeviceW(DDD_REMOVE_DEFINITION, L"Q:", nullptr));
  inventory.TakeInventory();
  EXPECT_TRUE(Slot('Q').letter.empty());
  EXPECT_EQ(Slot('Q').label, "");
  EXPECT_EQ(Slot('Q').remoteCatalogPath, "");
  EXPECT_EQ(CatalogFileName(Slot('Q')), "");
  // Slots still present keep their data.
  EXPECT_EQ(Slot('E').label, "DATA");
}

TEST_F(MachineDrivesTest, DiscIconComesFromItsAutorunFile) {
  WriteIconFile("D:\\disc.ico");
  // Each temporary ofstream truncates the file, so every write replaces the whole autorun file.
  std::ofstream("D:\\autorun.inf") << "[Autorun]\r\nICON=disc.ico\r\n";
  // A bare file name is resolved against the drive root, with icon index 0.
  EXPECT_EQ(FindAutorunIcon(*probe, 'D'), (IconSource{"D:\\disc.ico", 0}));
  EXPECT_EQ(probe->CountIcons("D:\\disc.ico"), 1);

  std::ofstream("D:\\autorun.inf") << "[Autorun]\r\nICON=disc.ico,1\r\n";
  // The index after the comma must be one the file holds, and this file has only one icon.
  EXPECT_EQ(FindAutorunIcon(*probe, 'D'), std::nullopt);  // one icon only
  // Section and key match in any case, and spaces around the equals sign are allowed.
  std::ofstream("D:\\autorun.inf") << "[autorun]\r\nicon = disc.ico,0\r\n";
  EXPECT_EQ(FindAutorunIcon(*probe, 'D'), (IconSource{"D:\\disc.ico", 0}));

  // The disc names a file elsewhere that exists: it is not followed.
  WriteIconFile("E:\\other.ico");
  std::ofstream("D:\\autorun.inf") << "[Autorun]\r\nICON=E:\\other.ico\r\n";
  EXPECT_EQ(FindAutorunIcon(*probe, 'D'), std::nullopt);
  std::ofstream("D:\\autorun.inf") << "[Autorun]\r\nICON=..\\e\\other.ico\r\n";
  EXPECT_EQ(FindAutorunIcon(*probe, 'D'), std::nullopt);

  std::ofstream("D:\\autorun.inf") << "[Autorun]\r\nICON=disc.ico\r\n";
  // Refreshing D appends its autorun icon to the fake images, and being the first appended it
  // lands just past the standard pictures.
  inventory.RefreshSlot('D' - 'A');
  EXPECT_EQ(Slot('D').iconImageIndex, kStandardDriveImageCount);
  DeleteFileA("D:\\autorun.inf");
  DeleteFileA("D:\\disc.ico");
  DeleteFileA("E:\\other.ico");
}

TEST_F(MachineDrivesTest, PathTestAnswersLocallyAndGivesUpOnMissingServers) {
  // Answers get a generous limit: a busy machine must not turn them into
  // time-outs.
  EXPECT_TRUE(TestPath(probe, "E:\\", kAnswerLimit));
  EXPECT_TRUE(TestPath(probe, "N:\\", kAnswerLimit));
  EXPECT_TRUE(TestPath(probe, "\\\\fileserver\\projects", kAnswerLimit));
  // These calls use the default limit, which must still end the dead-server test quickly.
  EXPECT_FALSE(TestPath(probe, "E:\\Missing"));
  EXPECT_FALSE(TestPath(probe, "G:\\"));  // no disc
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(TestPath(probe, "\\\\deadserver\\share\\folder"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);  // generous: the limit is 2 s
}

TEST_F(MachineDrivesTest, SweepTestsTheNetworkDrive) {
  inventory.TakeInventory();
  // Zero first timing value and the generous answer limit; polling allows up to 9000 × 10 ms = 90
  // s.
  NetworkSweep sweep(drives, probe, {0ms, kAnswerLimit});
  ASSERT_TRUE(sweep.Start());
  for (int i = 0; i < 9000 && sweep.State() != kSweepFinished; ++i) Sleep(10);
  ASSERT_EQ(sweep.State(), kSweepFinished);
  EXPECT_EQ(sweep.TestState('N' - 'A'), kSweepAnswered);
  EXPECT_EQ(Slot('N').reachability.Get(), Reachability::kReachable);
  // Only network drives are tested, so the fixed drive E is left untested.
  EXPECT_EQ(sweep.TestState('E' - 'A'), kSweepNotTested);
}

}  // namespace
}  // namespace dv::test
