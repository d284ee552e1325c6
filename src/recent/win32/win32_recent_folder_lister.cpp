/*
 * Lists every entry of folder through FindFirstFileW, skipping no names, with each entry's name,
 * attributes and local last-write time. When the first lookup or the walk fails, the failed step
 * and the system's error text are returned.
 */
#include "recent/win32/win32_recent_folder_lister.h"

#include <windows.h>

#include "platform/win32/error_mode.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_handle.h"
#include "recent/win32/file_time.h"

namespace dv {

bool Win32RecentFolderLister::List(const std::string& folder, std::vector<RecentFileEntry>& entries,
                                   ListingFailure& failure) {
  entries.clear();
  const QuietErrorMode quiet;
  std::wstring pattern = Wide(folder);
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L"*.*";
  WIN32_FIND_DATAW data;
  const UniqueFindHandle find(FindFirstFileW(pattern.c_str(), &data));
  if (!find.valid()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return true;  // nothing matched
    failure = {ListingStep::kFirstLookup, SystemErrorText(error)};
    return false;
  }
  do {
    entries.push_back(
        {Narrow(data.cFileName), data.dwFileAttributes, LocalTimeOf(data.ftLastWriteTime)});
  } while (FindNextFileW(find.get(), &data));
  const DWORD error = GetLastError();
  // Any end of the walk other than ERROR_NO_MORE_FILES is a failure. The entries read before it
  // stay in entries even though false is returned.
  if (error != ERROR_NO_MORE_FILES) {
    failure = {ListingStep::kWalk, SystemErrorText(error)};
    return false;
  }
  return true;
}

}  // namespace dv
