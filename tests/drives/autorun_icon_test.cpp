/*
 * Checks how the icon named in a disc's autorun.inf is found and used. IsSafeAutorunPath decides
 * which ICON values name a file below the disc root. FindAutorunIcon reads the value through a
 * fake probe and resolves it under the drive letter. It accepts the value only if the file exists
 * and, when the value carries an index, only if the file holds more icons than that index. The
 * last test runs a slot refresh through the test machine and checks that a disc's icon is appended
 * to the image list.
 */
#include "drives/autorun_icon.h"

#include <gtest/gtest.h>

#include "drive_test_machine.h"

namespace dv::test {
namespace {

TEST(IsSafeAutorunPath, AcceptsOnlyPathsBelowTheRoot) {
  // Rejected values include empty names, parent-folder steps in any spelling, UNC and rooted
  // paths, drive prefixes, stream colons, doubled or trailing separators and reserved device names
  // with or without an extension. Names that only resemble devices, such as com10 or console,
  // pass.
  const std::pair<const char*, bool> cases[] = {
      {"setup.ico", true},
      {"icons\\disc.ico", true},
      {"icons/disc.ico", true},
      {"my disc.exe", true},
      {"..disc.ico", true},  // a name that merely starts with dots
      {"", false},
      {"..\\evil.ico", false},
      {"icons\\..\\..\\evil.ico", false},
      {"icons/../evil.ico", false},
      {". .\\evil.ico", false},  // Windows trims it to ".."
      {"...\\evil.ico", false},
      {"\\\\server\\share\\evil.ico", false},
      {"//server/share/evil.ico", false},
      {"\\windows\\evil.ico", false},
      {"C:\\windows\\evil.ico", false},
      {"C:evil.ico", false},
      {"disc.ico:stream", false},
      {"icons\\\\disc.ico", false},
      {"icons\\", false},
      // Devices, with or without an extension, in any letter case.
      {"CON", false},
      {"nul.ico", false},
      {"Aux.exe,0", false},
      {"prn", false},
      {"COM1", false},
      {"com9.ico", false},
      {"LPT1", false},
      {"lpt9.exe", false},
      {"icons\\con.ico", false},
      {"CON .ico", false},  // Windows trims the blank
      {"console.ico", true},
      {"com.ico", true},
      {"com10.ico", true},
      {"comx.ico", true},
      {"lpt0.ico", false},
      {"COM\xB9.ico", false},  // superscript one
      {"icons\\nullable.ico", true},
  };
  for (const auto& [value, safe] : cases) EXPECT_EQ(IsSafeAutorunPath(value), safe) << value;
}

class AutorunIconTest : public ::testing::Test {
 protected:
  // Each call overwrites the ICON value and re-inserts the same inf file, so table-driven tests
  // can reuse one fixture.
  void Autorun(const std::string& icon) {
    probe.files.insert("D:\\autorun.inf");
    probe.iniValues[{"D:\\autorun.inf", "Autorun", "ICON"}] = icon;
  }
  FakeDriveProbe probe;
};

TEST_F(AutorunIconTest, LoadsAnIconFileNamedInTheRoot) {
  Autorun("disc.ico");
  probe.files.insert("D:\\disc.ico");
  EXPECT_EQ(FindAutorunIcon(probe, 'D'), (IconSource{"D:\\disc.ico", 0}));
}

TEST_F(AutorunIconTest, TakesTheIndexedIconWhenTheFileHoldsIt) {
  probe.files.insert("D:\\setup.exe");
  probe.iconCounts["D:\\setup.exe"] = 3;
  // With three icons the valid indexes are 0 to 2, so 3 and 7 fail. The index must be whole digits
  // after the comma, and a leading blank is accepted. The named file must also exist, so other.exe
  // fails.
  const std::pair<const char*, std::optional<IconSource>> cases[] = {
      {"setup.exe,1", IconSource{"D:\\setup.exe", 1}},
      {"setup.exe, 2", IconSource{"D:\\setup.exe", 2}},
      {"setup.exe,0", IconSource{"D:\\setup.exe", 0}},
      {"setup.exe,3", std::nullopt},
      {"setup.exe,7", std::nullopt},
      {"setup.exe,x", std::nullopt},
      {"setup.exe,1x", std::nullopt},
      {"setup.exe,", std::nullopt},
      {"other.exe,1", std::nullopt},
  };
  for (const auto& [value, expected] : cases) {
    Autorun(value);
    EXPECT_EQ(FindAutorunIcon(probe, 'D'), expected) << value;
  }
}

TEST_F(AutorunIconTest, FileWithoutIconsGivesNone) {
  // A file that exists but has no icon count registered gives none, even at index 0.
  Autorun("readme.txt,0");
  probe.files.insert("D:\\readme.txt");
  EXPECT_EQ(FindAutorunIcon(probe, 'D'), std::nullopt);
}

TEST_F(AutorunIconTest, NeverFollowsAPathOffTheDisc) {
  // Each target exists; only the disc's own files may be used.
  probe.files = {"\\\\server\\share\\evil.ico", "C:\\evil.ico", "D:\\..\\evil.ico"};
  probe.iconCounts["\\\\server\\share\\evil.exe"] = 5;
  probe.files.insert("\\\\server\\share\\evil.exe");
  // Each target is present in the fake file set, so a result of none can come only from the path
  // check, not from a missing file.
  for (const char* value : {"\\\\server\\share\\evil.ico", "C:\\evil.ico", "..\\evil.ico",
                            "\\\\server\\share\\evil.exe,1"}) {
    Autorun(value);
    EXPECT_EQ(FindAutorunIcon(probe, 'D'), std::nullopt) << value;
  }
}

TEST_F(AutorunIconTest, MissingFileOrValueGivesNone) {
  // A missing autorun.inf, an empty ICON value and a named file that does not exist each give
  // none.
  EXPECT_EQ(FindAutorunIcon(probe, 'D'), std::nullopt);
  Autorun("");
  EXPECT_EQ(FindAutorunIcon(probe, 'D'), std::nullopt);
  Autorun("missing.ico");
  EXPECT_EQ(FindAutorunIcon(probe, 'D'), std::nullopt);
}

TEST(AutorunIconRefresh, DiscIconGoesIntoTheImageList) {
  DriveMachine m;
  FakeDrive cd = Fixed("GAME", 7, "CDFS");
  cd.type = kPlatformDriveCdrom;
  m.probe.drives['D'] = cd;
  m.probe.files = {"D:\\autorun.inf", "D:\\game.ico"};
  m.probe.iniValues[{"D:\\autorun.inf", "Autorun", "ICON"}] = "game.ico";

  // Slot 3 is D:. The disc icon is appended after the standard pictures, so its image index equals
  // kStandardDriveImageCount.
  m.inventory.RefreshSlot(3);
  EXPECT_EQ(m.Slot('D').iconImageIndex, kStandardDriveImageCount);
  ASSERT_EQ(m.images.appended.size(), 1u);
  EXPECT_EQ(m.images.appended[0].file, "D:\\game.ico");

  // When loading the image fails, the slot's icon index falls back to -1.
  m.images.loadFails = true;
  m.inventory.RefreshSlot(3);
  EXPECT_EQ(m.Slot('D').iconImageIndex, -1);

  // Only discs: a fixed drive's autorun.inf is never read.
  m.probe.drives['D'].type = kPlatformDriveFixed;
  m.images.loadFails = false;
  m.inventory.RefreshSlot(3);
  EXPECT_EQ(m.Slot('D').iconImageIndex, -1);
  // The append count stays at one, so no image was added for the fixed drive.
  EXPECT_EQ(m.images.appended.size(), 1u);
}

}  // namespace
}  // namespace dv::test
