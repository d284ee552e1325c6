// System information as Windows (here Wine) reports it.

#include "platform/win32/win32_system_info.h"

#include <gtest/gtest.h>

#include "drives/system_info.h"

namespace dv {
namespace {

// Runs against the live system, so it checks that the values exist and agree with one another
// rather than exact text; the type must match classifying the same Version result.
TEST(Win32SystemInfo, ReadsNamesVersionAndFolders) {
  Win32SystemInfo system;
  const SystemInformation info = ReadSystemInformation(system);
  EXPECT_FALSE(info.computerName.empty());
  EXPECT_FALSE(info.userName.empty());
  EXPECT_FALSE(info.majorVersion.empty());
  OsVersion version;
  ASSERT_TRUE(system.Version(version));
  EXPECT_EQ(info.windowsType, WindowsTypeName(ClassifyWindowsVersion(version)));
  EXPECT_EQ(info.buildVersion, std::to_string(version.build));
  for (const std::string* folder :
       {&info.windowsFolder, &info.systemFolder, &info.commonAppDataFolder, &info.appDataFolder,
        &info.documentsFolder, &info.recentFolder}) {
    // Each folder starts with a drive letter, a colon and a backslash; the favorites folder is not
    // checked.
    EXPECT_EQ(folder->substr(1, 2), ":\\") << *folder;
  }
  EXPECT_EQ(SysInfoLines(info).size(), 11u);
}

TEST(Win32SystemInfo, FolderWithoutAPathIsEmpty) {
  Win32SystemInfo system;
  // Folder ids with no file-system path, or none at all, give an empty string.
  EXPECT_EQ(system.SpecialFolderPath(0x0003), "");  // the Control Panel: no file-system path
  EXPECT_EQ(system.SpecialFolderPath(0x7F), "");    // no such folder
}

}  // namespace
}  // namespace dv
