#pragma once
// The items of one shell folder, read through the shell namespace: item-ID
// lists, display names, parsing paths, the folder flag and the system image
// list's icon of each. Main thread, COM initialised.

#include <shlobj.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "recent/date_filter.h"

namespace dv {

struct IdListDeleter {
  void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};
// An absolute item-ID list owned by the shell's allocator.
using UniqueIdList = std::unique_ptr<ITEMIDLIST, IdListDeleter>;

struct ShellItem {
  UniqueIdList absolute;
  std::string displayName;  // as shown inside its folder
  std::string path;         // parsing name: the full path for file-system items
  bool isFolder = false;    // a folder of the namespace itself (not a link to one)
  // In the system image list; looked up when the row is first drawn, since
  // the shell reads each shortcut's target for it.
  mutable int iconIndex = -1;
  ItemDate date;             // the item's own last write
  std::string modifiedText;  // short date and long time, empty without a date
};

// Reads the items of folder (folders, other items and hidden ones). False
// when folder cannot be reached as a shell folder.
bool ReadShellFolder(const std::string& folder, std::vector<ShellItem>& items);

// The item's own last write, from a directory lookup; a directory has none.
ItemDate ItemDateOf(const std::string& path);

// The item's small icon in the system image list (0 when there is none).
int IconIndexOf(const ShellItem& item);

// The system image list of small icons (owned by the system, never freed).
HIMAGELIST SystemSmallImages();

}  // namespace dv
