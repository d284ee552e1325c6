/*
 * Lists a folder's entries into a FolderListing, converting names from UTF-16 to Windows-1252 and
 * keeping four attribute bits. The first search asks for the basic level with large fetches. If
 * the system refuses with ERROR_INVALID_PARAMETER, basicInfo_ stays cleared for the object's
 * lifetime and every later search uses the standard level.
 */
#include "platform/win32/win32_folder_enumerator.h"

#include <windows.h>

#include "common/cp1252.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_handle.h"

namespace dv {
namespace {

// Only these bits reach the listing; read-only, archive and the rest are dropped.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

}  // namespace

// out is cleared first, so after false it is empty. "C:\dir" becomes the pattern "C:\dir\*", and a
// trailing backslash is not doubled.
bool Win32FolderEnumerator::List(const std::string& folder, FolderListing& out) {
  out.Clear();
  std::wstring pattern = Wide(folder);
  if (pattern.empty()) return false;
  if (pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW data;
  HANDLE first = INVALID_HANDLE_VALUE;
  if (basicInfo_) {
    first = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                             nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (first == INVALID_HANDLE_VALUE && GetLastError() == ERROR_INVALID_PARAMETER) {
      basicInfo_ = false;  // an older system: the standard level from now on
    }
  }
  if (!basicInfo_) {
    first = FindFirstFileExW(pattern.c_str(), FindExInfoStandard, &data, FindExSearchNameMatch,
                             nullptr, 0);
  }
  UniqueFindHandle find(first);
  if (!find.valid()) return false;
  do {
    // cFileName is bounded by MAX_PATH through wcsnlen. wchar_t and char16_t are both 16-bit on
    // Windows, so the reinterpretation keeps the code units.
    const std::u16string_view name(reinterpret_cast<const char16_t*>(data.cFileName),
                                   wcsnlen(data.cFileName, MAX_PATH));
    Utf16ToCp1252(name, name_);
    out.Add(name_, data.dwFileAttributes & kKeptAttributes);
  } while (FindNextFileW(find.get(), &data));
  return true;
}

}  // namespace dv
