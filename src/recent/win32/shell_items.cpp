/*
 * Reads a folder's items in one directory walk, giving each a display name, full path, folder
 * flag, a date from its last write and that date's text. Item-ID lists and icon indexes are made
 * later, when first asked for, and kept in the item's mutable fields. TypeIcons keeps one icon per
 * type key, asking the shell about a made-up name by attributes alone. Shell and file calls here
 * run under QuietErrorMode.
 */
#include "recent/win32/shell_items.h"

#include <shellapi.h>
#include <shlwapi.h>

#include "platform/win32/error_mode.h"
#include "platform/win32/msxml_com.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_handle.h"
#include "recent/calendar.h"
#include "recent/shared_icon.h"
#include "recent/win32/file_time.h"

namespace dv {
namespace {

// Both parts use the user's locale: the short date, a space, then the time in its default format.
std::string FormatLocal(const LocalDateTime& when) {
  SYSTEMTIME parts{};
  parts.wYear = static_cast<WORD>(when.year);
  parts.wMonth = static_cast<WORD>(when.month);
  parts.wDay = static_cast<WORD>(when.day);
  parts.wHour = static_cast<WORD>(when.hour);
  parts.wMinute = static_cast<WORD>(when.minute);
  parts.wSecond = static_cast<WORD>(when.second);
  wchar_t date[80] = {}, time[80] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &parts, nullptr, date, 80);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &parts, nullptr, time, 80);
  return Narrow(date) + " " + Narrow(time);
}

}  // namespace

namespace {

// Directories get None. A failure to convert to local time or to two-second time also gives None.
ItemDate DateFrom(DWORD attributes, const FILETIME& lastWrite) {
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ItemDate::None();
  const auto local = LocalTimeOf(lastWrite);
  const auto when = local ? ToTwoSecondTime(*local) : std::nullopt;
  return when ? ItemDate::Found(*when) : ItemDate::None();
}

bool EndsWithNoCase(const std::wstring& text, const wchar_t* tail) {
  const size_t n = wcslen(tail);
  // The name must be longer than the tail, so a name that is only ".lnk" is not cut down to an
  // empty string.
  return text.size() > n && _wcsicmp(text.c_str() + text.size() - n, tail) == 0;
}

// The name the shell shows inside the folder. Shortcuts, nearly every item
// of a Recent folder, always lose their extension; the shell is asked about
// the rest, which depends on its settings.
std::string DisplayNameOf(const std::wstring& name, const std::wstring& path) {
  // "Report.lnk" is shown as "Report".
  if (EndsWithNoCase(name, L".lnk")) return Narrow(name.substr(0, name.size() - 4));
  SHFILEINFOW info{};
  if (SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME) &&
      info.szDisplayName[0] != L'\0') {
    return Narrow(info.szDisplayName);
  }
  return Narrow(name);
}

}  // namespace

ItemDate ItemDateOf(const std::string& path) {
  const QuietErrorMode quiet;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // An empty path or a failed lookup gives Failed, which is kept apart from a directory's None.
  if (path.empty() || !GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) {
    return ItemDate::Failed();
  }
  return DateFrom(data.dwFileAttributes, data.ftLastWriteTime);
}

const ITEMIDLIST* IdListOf(const ShellItem& item) {
  if (!item.absolute && !item.path.empty()) {
    const QuietErrorMode quiet;
    ITEMIDLIST* list = nullptr;
    // On failure absolute stays null, so each later call tries to parse again.
    if (SUCCEEDED(SHParseDisplayName(Wide(item.path).c_str(), nullptr, &list, 0, nullptr))) {
      item.absolute.reset(list);
    }
  }
  return item.absolute.get();
}

int IconIndexOf(const ShellItem& item) {
  const ITEMIDLIST* list = IdListOf(item);
  // 0 is returned when there is no item-ID list or when the shell fails.
  if (!list) return 0;
  const QuietErrorMode quiet;
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(reinterpret_cast<LPCWSTR>(list), 0, &info, sizeof info,
                      SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) {
    return 0;
  }
  return info.iIcon;
}

int TypeIcons::IconOf(const std::string& sharedIconKey) {
  const auto known = icons_.find(sharedIconKey);
  if (known != icons_.end()) return known->second;
  const bool folder = sharedIconKey == kFolderIconKey;
  // The folder key asks about a directory named "folder". Any other key is appended to "file" and
  // asked about as a normal file; with SHGFI_USEFILEATTRIBUTES no file is opened.
  const std::wstring name = folder ? L"folder" : L"file" + Wide(sharedIconKey);
  SHFILEINFOW info{};
  const int icon =
      SHGetFileInfoW(name.c_str(), folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info,
                     sizeof info, SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON)
          ? info.iIcon
          : 0;
  // A failed lookup is stored as 0 too, so it is never asked again.
  icons_.emplace(sharedIconKey, icon);
  return icon;
}

HIMAGELIST SystemSmallImages() {
  SHFILEINFOW info{};
  // With SHGFI_SYSICONINDEX the call's result is the system image list's handle.
  return reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

bool ReadShellFolder(const std::string& folderPath, std::vector<ShellItem>& items) {
  // items is cleared first, so any false return leaves it empty.
  items.clear();
  const QuietErrorMode quiet;
  const std::wstring folder = Wide(folderPath);
  if (folder.empty()) return false;
  const DWORD folderAttributes = GetFileAttributesW(folder.c_str());
  if (folderAttributes == INVALID_FILE_ATTRIBUTES ||
      !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return false;
  }
  // One directory walk gives names, kinds and dates at once; the shell's
  // own enumeration took a second for 5,000 shortcuts. Item-ID lists are
  // made when an item is used.
  const std::wstring prefix = folder.back() == L'\\' ? folder : folder + L'\\';
  WIN32_FIND_DATAW data{};
  const UniqueFindHandle find(FindFirstFileExW((prefix + L"*").c_str(), FindExInfoBasic, &data,
                                               FindExSearchNameMatch, nullptr,
                                               FIND_FIRST_EX_LARGE_FETCH));
  // A walk that matches nothing counts as a reached, empty folder.
  if (!find.valid()) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    // Hidden items are listed, as the shell lists them; hidden system files
    // (desktop.ini) are not, as it does not either.
    constexpr DWORD kSuperHidden = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    // Only items that are both hidden and system are dropped; items that are only hidden stay.
    if ((data.dwFileAttributes & kSuperHidden) == kSuperHidden) continue;
    ShellItem item;
    const std::wstring path = prefix + name;
    item.path = Narrow(path);
    item.displayName = DisplayNameOf(name, path);
    item.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    item.date = DateFrom(data.dwFileAttributes, data.ftLastWriteTime);
    // modifiedText stays empty unless a date was found.
    if (item.date.lookup == ItemDate::Lookup::kFound)
      item.modifiedText = FormatLocal(item.date.when);
    items.push_back(std::move(item));
  } while (FindNextFileW(find.get(), &data));
  return true;
}

}  // namespace dv
