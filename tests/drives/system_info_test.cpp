/*
 * Feeds a settable fake system source to the system information code. ClassifyWindowsVersion maps
 * a version to a code, WindowsTypeName turns the code into a name, and ReadSystemInformation
 * gathers names, version numbers and folders, which SysInfoLines formats as eleven "Label: value"
 * lines. The tests cover the code table, the full output, values that cannot be read, and version
 * numbers too large for a signed int.
 */
#include "drives/system_info.h"

#include <gtest/gtest.h>

#include <map>

namespace dv {
namespace {

class FakeSystem final : public SystemInfoSource {
 public:
  std::string computer = "WORKSTATION7", user = "anna";
  bool versionReadable = true;
  OsVersion version{2, 5, 1, 2600, "Service Pack 3"};
  // Folder paths keyed by folder id; an id missing here reads as an empty path.
  std::map<int, std::string> folders;

  std::string ComputerName() override { return computer; }
  std::string UserName() override { return user; }
  // Copies the version out only when it is readable, and returns whether it was.
  bool Version(OsVersion& v) override {
    if (versionReadable) v = version;
    return versionReadable;
  }
  std::string SpecialFolderPath(int csidl) override {
    const auto it = folders.find(csidl);
    return it == folders.end() ? std::string() : it->second;
  }
};

TEST(ClassifyWindows, NamesTheKnownVersions) {
  struct Case {
    OsVersion v;
    int code;
  } cases[] = {
      {{1, 4, 0, 950, ""}, 0},      {{1, 4, 10, 1998, ""}, 1},  {{1, 4, 10, 2222, " A "}, 2},
      {{1, 4, 10, 2222, " a "}, 1}, {{1, 4, 10, 2222, "A"}, 1},  // the second character decides
      {{1, 4, 90, 3000, ""}, 3},    {{1, 4, 20, 0, ""}, -1},    {{2, 3, 51, 1057, ""}, 4},
      {{2, 4, 7, 1381, ""}, 4},     {{2, 5, 0, 2195, ""}, 5},   {{2, 5, 1, 2600, ""}, 6},
      {{2, 5, 2, 3790, ""}, 7},     {{2, 6, 0, 6002, ""}, 8},   {{2, 6, 1, 7601, ""}, -1},
      {{2, 10, 0, 19045, ""}, -1},  {{3, 5, 1, 0, ""}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyWindowsVersion(c.v), c.code)
        << c.v.platformId << " " << c.v.major << "." << c.v.minor << " '" << c.v.servicePack << "'";
  }
  EXPECT_EQ(WindowsTypeName(2), "Windows 98 SE");
  EXPECT_EQ(WindowsTypeName(8), "Windows Vista");
  EXPECT_EQ(WindowsTypeName(-1), "Unknown");
  // Codes outside the table, below or above, are named Unknown.
  EXPECT_EQ(WindowsTypeName(9), "Unknown");
}

TEST(ReadSystemInformation, ListsElevenLabelledLines) {
  FakeSystem system;
  system.version = {2, 6, 1, 7601, "Service Pack 1"};
  system.folders = {{kFolderWindows, "C:\\windows"},
                    {kFolderSystem, "C:\\windows\\system32"},
                    {kFolderCommonAppData, "C:\\ProgramData"},
                    {kFolderAppData, "C:\\users\\anna\\AppData\\Roaming"},
                    {kFolderFavorites, "C:\\users\\anna\\Favorites"},
                    {kFolderPersonal, "C:\\users\\anna\\Documents"},
                    {kFolderRecent, "C:\\users\\anna\\Recent"}};
  // Version 6.1 falls outside the table, so the type is Unknown while its numbers are still
  // listed. The Windows and system folders are read but not listed, leaving 2 names, the type, 3
  // numbers and 5 folders: eleven lines.
  const SystemInformation info = ReadSystemInformation(system);
  EXPECT_EQ(info.windowsFolder, "C:\\windows");
  EXPECT_EQ(info.systemFolder, "C:\\windows\\system32");
  EXPECT_EQ(SysInfoLines(info), (std::vector<std::string>{
                                    "ComputerName: WORKSTATION7",
                                    "UserName: anna",
                                    "Windows Type: Unknown",
                                    "Windows_Major_Version: 6",
                                    "Windows_Minor_Version: 1",
                                    "Windows_Build_Version: 7601",
                                    "Common App Data Folder: C:\\ProgramData",
                                    "App Data Folder: C:\\users\\anna\\AppData\\Roaming",
                                    "User Favorites Folder: C:\\users\\anna\\Favorites",
                                    "User MyDocuments Folder: C:\\users\\anna\\Documents",
                                    "User Recent Folder: C:\\users\\anna\\Recent",
                                }));
}

TEST(ReadSystemInformation, FailuresLeaveLabelsAlone) {
  FakeSystem system;
  system.versionReadable = false;
  system.computer.clear();
  system.user.clear();
  // An unreadable version gives type Unknown and empty numbers, and missing names and folders give
  // empty values; the line count and labels do not change.
  const std::vector<std::string> lines = SysInfoLines(ReadSystemInformation(system));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "ComputerName: ");
  EXPECT_EQ(lines[2], "Windows Type: Unknown");
  EXPECT_EQ(lines[3], "Windows_Major_Version: ");
  EXPECT_EQ(lines[4], "Windows_Minor_Version: ");
  EXPECT_EQ(lines[5], "Windows_Build_Version: ");
  EXPECT_EQ(lines[10], "User Recent Folder: ");
}

TEST(ReadSystemInformation, VersionNumbersUseTheFullUnsignedValue) {
  FakeSystem system;
  system.version = {2, 4294967295u, 0, 3000000000u, ""};
  const SystemInformation info = ReadSystemInformation(system);
  // Numbers are printed as unsigned values, so 4294967295 does not turn negative.
  EXPECT_EQ(info.majorVersion, "4294967295");
  EXPECT_EQ(info.buildVersion, "3000000000");
  EXPECT_EQ(info.windowsType, "Unknown");
}

}  // namespace
}  // namespace dv
