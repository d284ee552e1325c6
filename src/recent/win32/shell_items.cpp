#include "recent/win32/shell_items.h"

#include <shellapi.h>
#include <shlwapi.h>

#include "platform/win32/error_mode.h"
#include "platform/win32/msxml_com.h"
#include "platform/win32/wide.h"
#include "recent/calendar.h"
#include "recent/win32/file_time.h"

namespace dv {
namespace {

std::string NameOf(IShellFolder* folder, PCUITEMID_CHILD child, SHGDNF kind) {
  STRRET name{};
  if (FAILED(folder->GetDisplayNameOf(child, kind, &name))) return {};
  wchar_t* text = nullptr;
  if (FAILED(StrRetToStrW(&name, child, &text)) || !text) return {};
  std::string result = Narrow(text);
  CoTaskMemFree(text);
  return result;
}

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

ItemDate ItemDateOf(const std::string& path) {
  const QuietErrorMode quiet;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() || !GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) {
    return ItemDate::Failed();
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return ItemDate::None();
  const auto local = LocalTimeOf(data.ftLastWriteTime);
  const auto when = local ? ToTwoSecondTime(*local) : std::nullopt;
  return when ? ItemDate::Found(*when) : ItemDate::None();
}

int IconIndexOf(const ShellItem& item) {
  if (!item.absolute) return 0;
  const QuietErrorMode quiet;
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(reinterpret_cast<LPCWSTR>(item.absolute.get()), 0, &info, sizeof info,
                      SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) {
    return 0;
  }
  return info.iIcon;
}

HIMAGELIST SystemSmallImages() {
  SHFILEINFOW info{};
  return reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

bool ReadShellFolder(const std::string& folderPath, std::vector<ShellItem>& items) {
  items.clear();
  const QuietErrorMode quiet;
  ComPtr<IShellFolder> desktop;
  if (FAILED(SHGetDesktopFolder(desktop.Put()))) return false;
  std::wstring wide = Wide(folderPath);
  ITEMIDLIST* rootList = nullptr;
  if (wide.empty() || FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr,
                                                       &rootList, nullptr))) {
    return false;
  }
  const UniqueIdList root(rootList);
  ComPtr<IShellFolder> folder;
  if (FAILED(desktop->BindToObject(root.get(), nullptr, IID_IShellFolder, folder.PutVoid()))) {
    return false;
  }
  ComPtr<IEnumIDList> enumerator;
  const SHCONTF kinds = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;
  // S_FALSE: an empty folder with no enumerator.
  if (folder->EnumObjects(nullptr, kinds, enumerator.Put()) != S_OK || !enumerator) {
    return true;
  }
  ITEMIDLIST* child = nullptr;
  while (enumerator->Next(1, &child, nullptr) == S_OK) {
    const UniqueIdList owned(child);
    ShellItem item;
    item.displayName = NameOf(folder.get(), owned.get(), SHGDN_INFOLDER);
    item.path = NameOf(folder.get(), owned.get(), SHGDN_FORPARSING);
    PCUITEMID_CHILD children[1] = {owned.get()};
    SFGAOF attributes = SFGAO_FOLDER | SFGAO_LINK;
    if (SUCCEEDED(folder->GetAttributesOf(1, children, &attributes))) {
      item.isFolder = (attributes & SFGAO_FOLDER) != 0 && (attributes & SFGAO_LINK) == 0;
    }
    item.absolute.reset(ILCombine(root.get(), owned.get()));
    item.date = ItemDateOf(item.path);
    if (item.date.lookup == ItemDate::Lookup::kFound)
      item.modifiedText = FormatLocal(item.date.when);
    items.push_back(std::move(item));
  }
  return true;
}

}  // namespace dv
