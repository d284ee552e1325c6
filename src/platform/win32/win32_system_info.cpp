/*
 * Reports the computer name, user name, OS version and shell folder paths through Win32 and shell
 * calls. Failures return an empty string or false.
 */
#include "platform/win32/win32_system_info.h"

#include <shlobj.h>

#include <memory>

#include "platform/win32/wide.h"

namespace dv {
namespace {

// Frees the ITEMIDLIST from SHGetSpecialFolderLocation with CoTaskMemFree, the shell's task
// allocator.
struct IdListFree {
  void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};

}  // namespace

std::string Win32SystemInfo::ComputerName() {
  // A name longer than 255 characters makes the call fail and yields "".
  wchar_t buffer[256] = {};
  DWORD size = 256;
  if (!GetComputerNameW(buffer, &size)) return {};
  return Narrow(buffer);
}

std::string Win32SystemInfo::UserName() {
  wchar_t buffer[256] = {};
  DWORD size = 256;
  if (!GetUserNameW(buffer, &size)) return {};
  return Narrow(buffer);
}

// Uses the ANSI variant, so the service pack text such as "Service Pack 1" is copied without
// conversion.
bool Win32SystemInfo::Version(OsVersion& version) {
  OSVERSIONINFOA info = {};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExA(&info)) return false;
  version.platformId = info.dwPlatformId;
  version.major = info.dwMajorVersion;
  version.minor = info.dwMinorVersion;
  version.build = info.dwBuildNumber;
  version.servicePack = info.szCSDVersion;
  return true;
}

// A folder with no file system path makes SHGetPathFromIDListW fail, and the result is "".
std::string Win32SystemInfo::SpecialFolderPath(int csidl) {
  ITEMIDLIST* raw = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(owner_, csidl, &raw))) return {};
  const std::unique_ptr<ITEMIDLIST, IdListFree> list(raw);
  if (!list) return {};
  wchar_t buffer[MAX_PATH + 1] = {};
  if (!SHGetPathFromIDListW(list.get(), buffer)) return {};
  return Narrow(buffer);
}

}  // namespace dv
