/*
 * Supplies the Win32 file system to the shared tests and creates scratch folders under the Windows
 * temporary path. Paths are converted between the program's narrow strings and the wide strings
 * Windows takes, using Wide and Narrow.
 */
#include <windows.h>

#include <filesystem>

#include "platform/win32/wide.h"
#include "platform/win32/win32_file_system.h"
#include "real_file_system.h"

namespace dv::test {

std::unique_ptr<FileSystem> MakeRealFileSystem() {
  return std::make_unique<Win32FileSystem>();
}

std::string MakeScratchFolder(const std::string& tag) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::filesystem::path dir =
      std::filesystem::path(temp) /
      (L"dv-" + std::to_wstring(GetCurrentProcessId()) + L"-" + Wide(tag));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return Narrow(dir.wstring());
}

void RemoveScratchFolder(const std::string& folder) {
  std::error_code ignored;
  // Removal errors go into an error_code and are dropped, so a folder that cannot be removed does
  // not throw during teardown.
  std::filesystem::remove_all(Wide(folder), ignored);
}

}  // namespace dv::test
