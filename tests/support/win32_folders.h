#pragma once
// Removal of the folders Windows tests and timing programs make.

#include <windows.h>

#include <memory>
#include <string>

namespace dv::test {

struct FindCloser {
  void operator()(HANDLE h) const { FindClose(h); }
};
using FindHandle = std::unique_ptr<void, FindCloser>;

// Removes path and all below it. With keepRoot the folder itself stays, and
// so do the ".windows-" files at its top: the label and serial of a drive
// letter of Wine's.
inline void RemoveTree(const std::wstring& path, bool keepRoot = false) {
  WIN32_FIND_DATAW data;
  const HANDLE first = FindFirstFileW((path + L"\\*").c_str(), &data);
  const FindHandle find(first == INVALID_HANDLE_VALUE ? nullptr : first);
  if (find) {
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

}  // namespace dv::test
