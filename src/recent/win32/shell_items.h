#pragma once
// The items of one file-system folder as the shell shows them: display
// names, full paths, the folder flag, dates, and on demand the item-ID list
// and the system image list's icon of each. Main thread, COM initialised.

#include <shlobj.h>
#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "recent/date_filter.h"

namespace dv {

struct IdListDeleter {
  void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};
// An absolute item-ID list owned by the shell's allocator.
using UniqueIdList = std::unique_ptr<ITEMIDLIST, IdListDeleter>;

struct ShellItem {
  // Made on first use (IdListOf): a list fills without the shell.
  mutable UniqueIdList absolute;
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
// when folder cannot be reached.
bool ReadShellFolder(const std::string& folder, std::vector<ShellItem>& items);

// The item's own last write, from a directory lookup; a directory has none.
ItemDate ItemDateOf(const std::string& path);

// The item's absolute item-ID list, made from its path on first use; null
// when the shell cannot parse the path (the item has gone).
const ITEMIDLIST* IdListOf(const ShellItem& item);

// The item's small icon in the system image list (0 when there is none).
int IconIndexOf(const ShellItem& item);

// The small icons of types of target (see recent/shared_icon.h), each asked
// of the shell once, without touching any file.
class TypeIcons {
 public:
  int IconOf(const std::string& sharedIconKey);

 private:
  std::unordered_map<std::string, int> icons_;
};

// The system image list of small icons (owned by the system, never freed).
HIMAGELIST SystemSmallImages();

}  // namespace dv
