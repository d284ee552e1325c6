/*
 * Reads the OS version, the user and computer names and seven special folders from a
 * SystemInfoSource into one SystemInformation record, and formats it as text lines.
 * ClassifyWindows turns the version into a code from -1 to 8, writing the three version texts as
 * it goes. WindowsTypeName turns the code into a display name.
 */
#include "drives/system_info.h"

#include <array>

namespace dv {

// The first platformId branch yields codes 0 to 3 and the second yields 4 to 8. Any other platform
// or version gives -1.
int ClassifyWindowsVersion(const OsVersion& v) {
  if (v.platformId == 1) {
    if (v.major == 4 && v.minor == 0) return 0;
    if (v.major == 4 && v.minor == 10) {
      // Before reading the second character, the size check avoids an out-of-range read. For
      // example, 4.10 with servicePack " A" gives 2 ("Windows 98 SE"), and an empty servicePack
      // gives 1.
      return v.servicePack.size() >= 2 && v.servicePack[1] == 'A' ? 2 : 1;
    }
    if (v.major == 4 && v.minor == 90) return 3;
    return -1;
  }
  if (v.platformId == 2) {
    // Every major of 4 or lower counts as code 4, whatever the minor.
    if (v.major <= 4) return 4;
    if (v.major == 5 && v.minor == 0) return 5;
    if (v.major == 5 && v.minor == 1) return 6;
    if (v.major == 5 && v.minor == 2) return 7;
    if (v.major == 6 && v.minor == 0) return 8;
    return -1;
  }
  return -1;
}

int ClassifyWindows(SystemInfoSource& source, SystemInformation& info) {
  OsVersion version;
  // If the version cannot be read, the three version texts stay empty and the type becomes
  // "Unknown".
  if (!source.Version(version)) return -1;
  info.majorVersion = std::to_string(version.major);
  info.minorVersion = std::to_string(version.minor);
  info.buildVersion = std::to_string(version.build);
  return ClassifyWindowsVersion(version);
}

std::string_view WindowsTypeName(int code) {
  static constexpr std::array<std::string_view, 9> kNames = {
      "Windows 95",   "Windows 98", "Windows 98 SE",       "Windows ME",   "Windows NT",
      "Windows 2000", "Windows XP", "Windows Server 2003", "Windows Vista"};
  // Codes outside 0..8, including -1, map to "Unknown", so an unexpected code is never used as an
  // index.
  if (code < 0 || code >= static_cast<int>(kNames.size())) return "Unknown";
  return kNames[static_cast<size_t>(code)];
}

SystemInformation ReadSystemInformation(SystemInfoSource& source) {
  SystemInformation info;
  // ClassifyWindows fills majorVersion, minorVersion and buildVersion of info as a side effect of
  // this line.
  info.windowsType = std::string(WindowsTypeName(ClassifyWindows(source, info)));
  info.computerName = source.ComputerName();
  info.userName = source.UserName();
  info.windowsFolder = source.SpecialFolderPath(kFolderWindows);
  info.systemFolder = source.SpecialFolderPath(kFolderSystem);
  info.commonAppDataFolder = source.SpecialFolderPath(kFolderCommonAppData);
  info.appDataFolder = source.SpecialFolderPath(kFolderAppData);
  info.favoritesFolder = source.SpecialFolderPath(kFolderFavorites);
  info.documentsFolder = source.SpecialFolderPath(kFolderPersonal);
  info.recentFolder = source.SpecialFolderPath(kFolderRecent);
  return info;
}

// windowsFolder and systemFolder are read but not listed, which leaves eleven lines.
std::vector<std::string> SysInfoLines(const SystemInformation& info) {
  return {
      "ComputerName: " + info.computerName,
      "UserName: " + info.userName,
      "Windows Type: " + info.windowsType,
      "Windows_Major_Version: " + info.majorVersion,
      "Windows_Minor_Version: " + info.minorVersion,
      "Windows_Build_Version: " + info.buildVersion,
      "Common App Data Folder: " + info.commonAppDataFolder,
      "App Data Folder: " + info.appDataFolder,
      "User Favorites Folder: " + info.favoritesFolder,
      "User MyDocuments Folder: " + info.documentsFolder,
      "User Recent Folder: " + info.recentFolder,
  };
}

}  // namespace dv
