#pragma once
// The folders Windows tests and timing programs make, and their removal.

#include <windows.h>

#include <string>

#include "platform/win32/win32_handle.h"

namespace dv::test {

// Removes path and all below it. With keepRoot the folder itself stays, and
// so do the ".windows-" files at its top: the label and serial of a drive
// letter of Wine's.
inline void RemoveTree(const std::wstring& path, bool keepRoot = false) {
  WIN32_FIND_DATAW data;
  const UniqueFindHandle find(FindFirstFileW((path + L"\\*").c_str(), &data));
  if (find.valid()) {
    do {
      const std::wstring name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      if (keepRoot && name.rfind(L".windows-", 0) == 0) continue;
      const std::wstring child = path + L"\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(find.get(), &data));
  }
  if (!keepRoot) RemoveDirectoryW(path.c_str());
}

// An empty folder of this process's own in the temporary folder, named
// prefix + process id; whatever an earlier run left there is gone. Empty
// when it cannot be made.
inline std::wstring FreshTempFolder(const std::wstring& prefix) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + prefix + std::to_wstring(GetCurrentProcessId());
  RemoveTree(folder);
  return CreateDirectoryW(folder.c_str(), nullptr) ? folder : std::wstring();
}

}  // namespace dv::test
