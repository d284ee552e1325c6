/*
 * Reads the computer and user names, the full program path and the shell's special-folder paths
 * through Win32, returning empty strings on any failure. ReadSystemInfo gathers these into one
 * SystemInfo, then lets two environment variables replace the two application data folders.
 */
#include "shell/win32/win32_system_info.h"

// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

#include <vector>

#include "platform/win32/wide.h"

namespace dv {

std::string ReadComputerName() {
  wchar_t name[256];
  DWORD size = 256;
  if (!GetComputerNameW(name, &size)) return {};
  // After success, size holds the length without the terminating null, so the view holds exactly
  // the name.
  return Narrow(std::wstring_view(name, size));
}

std::string ReadUserName() {
  wchar_t name[256];
  DWORD size = 256;
  if (!GetUserNameW(name, &size)) return {};
  // Here size would include the terminator, so the null-terminated buffer is converted directly.
  return Narrow(name);
}

std::string SpecialFolderPath(int csidl) {
  PIDLIST_ABSOLUTE list = nullptr;
  // A folder with no location gives an empty string instead of an error.
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || !list) return {};
  wchar_t path[MAX_PATH] = L"";
  const BOOL ok = SHGetPathFromIDListW(list, path);
  // The item list comes from the shell allocator and is freed whether or not a path was found.
  CoTaskMemFree(list);
  return ok ? Narrow(path) : std::string();
}

std::string EnvironmentText(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::vector<wchar_t> value(size);
  const DWORD got = GetEnvironmentVariableW(name, value.data(), size);
  // The first call's size counts the terminator. A second result of at least that size means the
  // value grew in between, and an empty string is returned then.
  if (got == 0 || got >= size) return {};
  return Narrow(std::wstring_view(value.data(), got));
}

std::string ProgramPath() {
  std::vector<wchar_t> path(MAX_PATH);
  while (true) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A result equal to the buffer size means the path was cut off, so the buffer doubles (260,
    // 520, 1040 and so on) until it fits.
    if (n < path.size()) return Narrow(std::wstring_view(path.data(), n));
    path.resize(path.size() * 2);
  }
}

SystemInfo ReadSystemInfo() {
  SystemInfo info;
  info.computerName = ReadComputerName();
  info.userName = ReadUserName();
  info.windowsFolder = SpecialFolderPath(CSIDL_WINDOWS);
  info.systemFolder = SpecialFolderPath(CSIDL_SYSTEM);
  info.commonAppData = SpecialFolderPath(CSIDL_COMMON_APPDATA);
  info.appData = SpecialFolderPath(CSIDL_APPDATA);
  info.favorites = SpecialFolderPath(CSIDL_FAVORITES);
  info.documents = SpecialFolderPath(CSIDL_PERSONAL);
  info.recent = SpecialFolderPath(CSIDL_RECENT);
  const std::string commonOverride = EnvironmentText(L"DIRVANE_TEST_COMMON_APPDATA");
  const std::string userOverride = EnvironmentText(L"DIRVANE_TEST_APPDATA");
  // Only a non-empty variable replaces a folder, so an unset variable leaves the shell path.
  if (!commonOverride.empty()) info.commonAppData = commonOverride;
  if (!userOverride.empty()) info.appData = userOverride;
  return info;
}

}  // namespace dv
