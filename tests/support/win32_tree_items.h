#pragma once
// Reading a tree control's items the way a user sees them.

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <string>

#include "platform/win32/wide.h"

namespace dv::test {

inline std::string TreeItemText(HWND tree, HTREEITEM item) {
  wchar_t buffer[300] = {};
  TVITEMW data{};
  data.mask = TVIF_TEXT | TVIF_HANDLE;
  data.hItem = item;
  data.pszText = buffer;
  data.cchTextMax = 300;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
  return Narrow(buffer);
}

}  // namespace dv::test
