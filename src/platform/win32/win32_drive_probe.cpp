/*
 * Answers questions about drive letters, volumes, files and INI values by calling Win32 directly,
 * widening the program's strings with Wide on the way in and narrowing results with Narrow on the
 * way out. Nearly every method holds a QuietErrorMode object for the whole call, set up before the
 * first system call. The methods keep no state between calls, so they can be called in any order.
 * Failures come back through return values: false, -1, an empty string or a TempFileResult code.
 */
#include "platform/win32/win32_drive_probe.h"

#include <windows.h>
// after windows.h
#include <shellapi.h>
#include <winnetwk.h>

#include <vector>

#include "platform/win32/error_mode.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_handle.h"

namespace dv {
namespace {

// Builds the root form the volume calls take, e.g. 'C' becomes L"C:\\"; the letter is widened by a
// plain cast.
std::wstring Root(char letter) {
  return {static_cast<wchar_t>(letter), L':', L'\\'};
}

DWORD Attributes(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str());
}

}  // namespace

// Bit 0 stands for A:, bit 1 for B:, and so on, as GetLogicalDrives reports them.
uint32_t Win32DriveProbe::LogicalDrives() {
  return GetLogicalDrives();
}

// The Win32 drive type code (such as DRIVE_FIXED or DRIVE_REMOTE) is narrowed to a byte.
uint8_t Win32DriveProbe::DriveType(char letter) {
  QuietErrorMode quiet;
  return static_cast<uint8_t>(GetDriveTypeW(Root(letter).c_str()));
}

// On failure info is left untouched. On success it gets the label, the serial number and the file
// system name. Both buffers are zeroed so they hold terminated text.
bool Win32DriveProbe::VolumeInformation(char letter, VolumeInfo& info) {
  QuietErrorMode quiet;
  wchar_t label[MAX_PATH + 1] = {};
  wchar_t fileSystem[MAX_PATH + 1] = {};
  DWORD serial = 0, maxComponent = 0, flags = 0;
  if (!GetVolumeInformationW(Root(letter).c_str(), label, MAX_PATH + 1, &serial, &maxComponent,
                             &flags, fileSystem, MAX_PATH + 1)) {
    return false;
  }
  info = {Narrow(label), serial, Narrow(fileSystem)};
  return true;
}

// Returns -1 when the size cannot be read; otherwise the byte count GetDiskFreeSpaceExW gives as
// the total.
int64_t Win32DriveProbe::TotalSize(char letter) {
  QuietErrorMode quiet;
  ULARGE_INTEGER total;
  if (!GetDiskFreeSpaceExW(Root(letter).c_str(), nullptr, &total, nullptr)) return -1;
  return static_cast<int64_t>(total.QuadPart);
}

// Asks for the remote name behind "X:", starting with MAX_PATH+1 elements. On ERROR_MORE_DATA,
// size holds the needed length and the buffer grows to that plus one, for at most three tries. Any
// other error returns false and leaves remoteName unchanged.
bool Win32DriveProbe::NetworkConnection(char letter, std::string& remoteName) {
  QuietErrorMode quiet;
  const wchar_t local[] = {static_cast<wchar_t>(letter), L':', 0};
  std::vector<wchar_t> buffer(MAX_PATH + 1);
  for (int attempt = 0; attempt < 3; ++attempt) {
    DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD rc = WNetGetConnectionW(local, buffer.data(), &size);
    if (rc == NO_ERROR) {
      remoteName = Narrow(buffer.data());
      return true;
    }
    if (rc != ERROR_MORE_DATA) return false;
    buffer.resize(size + 1);
  }
  return false;
}

bool Win32DriveProbe::DirectoryExists(const std::string& path) {
  QuietErrorMode quiet;
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Opens the folder only to test access, closing the handle when folder leaves scope.
// FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a directory at all.
bool Win32DriveProbe::OpenDirectory(const std::string& path) {
  QuietErrorMode quiet;
  UniqueHandle folder(CreateFileW(Wide(path).c_str(), FILE_LIST_DIRECTORY,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return static_cast<bool>(folder);
}

bool Win32DriveProbe::FileExists(const std::string& path) {
  QuietErrorMode quiet;
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// A unique value of 0 makes GetTempFileNameW create the file itself, so on kCreated an empty file
// exists at name. Write-protected media are told apart from other failures through GetLastError.
TempFileResult Win32DriveProbe::CreateTempFile(const std::string& folder, const std::string& prefix,
                                               std::string& name) {
  QuietErrorMode quiet;
  wchar_t buffer[MAX_PATH + 1] = {};
  if (GetTempFileNameW(Wide(folder).c_str(), Wide(prefix).c_str(), 0, buffer) == 0) {
    return GetLastError() == ERROR_WRITE_PROTECT ? TempFileResult::kWriteProtected
                                                 : TempFileResult::kFailed;
  }
  name = Narrow(buffer);
  return TempFileResult::kCreated;
}

bool Win32DriveProbe::RemoveFile(const std::string& path) {
  QuietErrorMode quiet;
  return DeleteFileW(Wide(path).c_str()) != 0;
}

// The empty default makes a missing key yield "". A truncated read returns size-1, so n+1 < size
// means the value fit. With 1024 elements, n=1023 may be cut, so the buffer grows to 4096, then
// 16384, then 65536; at 65536 the text is returned as it stands.
std::string Win32DriveProbe::ReadIniValue(const std::string& file, const std::string& section,
                                          const std::string& key) {
  QuietErrorMode quiet;
  std::vector<wchar_t> buffer(1024);
  for (;;) {
    const DWORD n =
        GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), L"", buffer.data(),
                                 static_cast<DWORD>(buffer.size()), Wide(file).c_str());
    if (n + 1 < buffer.size() || buffer.size() >= 65536) {
      return Narrow(std::wstring_view(buffer.data(), n));
    }
    buffer.resize(buffer.size() * 4);
  }
}

// Icon index -1 makes ExtractIconW return a count in a handle-sized value rather than an icon; the
// casts recover that number.
int Win32DriveProbe::CountIcons(const std::string& file) {
  QuietErrorMode quiet;
  const HICON count = ExtractIconW(GetModuleHandleW(nullptr), Wide(file).c_str(), UINT(-1));
  return static_cast<int>(reinterpret_cast<intptr_t>(count));
}

}  // namespace dv
