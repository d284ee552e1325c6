#pragma once
// System information: names, Windows version and special folders, read once
// when the main window is created and kept for the whole run.

#include <string>
#include <string_view>
#include <vector>

#include "platform/system_info_source.h"

namespace dv {

struct SystemInformation {
  std::string computerName;
  std::string userName;
  std::string windowsType;
  std::string majorVersion;
  std::string minorVersion;
  std::string buildVersion;
  std::string windowsFolder;
  std::string systemFolder;
  std::string commonAppDataFolder;
  std::string appDataFolder;
  std::string favoritesFolder;
  std::string documentsFolder;
  std::string recentFolder;
};

// -1 ("Unknown") to 8 ("Windows Vista"). When the version can be read, the
// three version texts of info are set first.
int ClassifyWindows(SystemInfoSource& source, SystemInformation& info);
int ClassifyWindowsVersion(const OsVersion& version);
std::string_view WindowsTypeName(int code);

SystemInformation ReadSystemInformation(SystemInfoSource& source);

// The eleven lines of the SysInfo page.
std::vector<std::string> SysInfoLines(const SystemInformation& info);

}  // namespace dv
