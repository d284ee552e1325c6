#pragma once
// The shell's context menu for one item of a shell folder list, shown at the
// cursor. Renaming is never offered (the recent lists are read-only).

#include <shlobj.h>
#include <windows.h>

#include <string>

namespace dv {

enum class ContextMenuOutcome {
  kNothing,      // closed without a choice, or the menu could not be made
  kRan,          // a command ran
  kListChanged,  // "delete" or "paste" ran: the list wants a refresh
};

// item: the absolute item-ID list; folder: the item's own folder, the
// current directory while "open" runs.
ContextMenuOutcome ShowItemContextMenu(HWND owner, PCIDLIST_ABSOLUTE item,
                                       const std::wstring& folder, POINT at);

}  // namespace dv
