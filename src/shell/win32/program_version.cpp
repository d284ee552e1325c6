/*
 * Reads the fixed part of a program file's version resource and the local month of its last write,
 * each as an optional that is empty when any Windows call fails.
 */
#include "shell/win32/program_version.h"

#include <windows.h>
// after windows.h
#include <winver.h>

#include <vector>

namespace dv {

std::optional<ProgramVersion> ReadProgramVersion(const std::wstring& file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  // A size of zero means the file has no version resource or could not be read.
  if (size == 0) return std::nullopt;
  std::vector<unsigned char> data(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return std::nullopt;
  void* value = nullptr;
  UINT length = 0;
  // The root block "\\" holds the fixed info; its length is checked before the cast below so a
  // shorter block is never read past.
  if (!VerQueryValueW(data.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  if (fixed->dwSignature != VS_FFI_SIGNATURE) return std::nullopt;
  ProgramVersion version;
  // Each 32-bit half splits into two 16-bit parts, e.g. 0x00020005 gives major 2, minor 5.
  version.major = HIWORD(fixed->dwFileVersionMS);
  version.minor = LOWORD(fixed->dwFileVersionMS);
  version.release = HIWORD(fixed->dwFileVersionLS);
  version.build = LOWORD(fixed->dwFileVersionLS);
  // The pre-release flag counts only where the flags mask also marks it valid.
  version.preRelease = (fixed->dwFileFlags & fixed->dwFileFlagsMask & VS_FF_PRERELEASE) != 0;
  return version;
}

std::optional<FileMonth> ReadFileMonth(const std::wstring& file) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &attributes)) return std::nullopt;
  // Converted to local time first, so the month follows the user's clock rather than UTC.
  FILETIME local{};
  SYSTEMTIME when{};
  if (!FileTimeToLocalFileTime(&attributes.ftLastWriteTime, &local) ||
      !FileTimeToSystemTime(&local, &when)) {
    return std::nullopt;
  }
  return FileMonth{when.wYear, when.wMonth};
}

}  // namespace dv
