/*
 * Reads the system information, then replaces the application data folders and the Recent folder
 * with the values of the test environment variables.
 */
#include "shell/win32/start_system_information.h"

#include "platform/win32/process_environment.h"
#include "platform/win32/win32_system_info.h"

namespace dv {

SystemInformation ReadStartSystemInformation() {
  Win32SystemInfo source;
  SystemInformation info = ReadSystemInformation(source);
  const std::string commonOverride = EnvironmentText(L"DIRVANE_TEST_COMMON_APPDATA");
  const std::string userOverride = EnvironmentText(L"DIRVANE_TEST_APPDATA");
  // An empty value leaves the value read from the system in place.
  if (!commonOverride.empty()) info.commonAppDataFolder = commonOverride;
  if (!userOverride.empty()) info.appDataFolder = userOverride;
  const std::string recentOverride = EnvironmentText(L"DIRVANE_TEST_RECENT");
  if (!recentOverride.empty()) info.recentFolder = recentOverride;
  return info;
}

}  // namespace dv
