#pragma once
// Explorer's side of the context-menu handler, for the tests: create the
// object through COM, hand it a selection, build its menu, invoke it.

#include <windows.h>
// after windows.h
#include <shlobj.h>

#include <string>
#include <vector>

#include "platform/win32/msxml_com.h"

namespace dv::test {

// Creates the registered handler as Explorer does.
HRESULT CreateMenuHandler(ComPtr<IContextMenu3>& menu);

// Initialize with a drop list of these names.
HRESULT InitializeWith(IContextMenu3* menu, const std::vector<std::wstring>& names);

// What a command did: its result and the message box it showed, if any.
struct InvokeOutcome {
  HRESULT result = E_FAIL;
  bool messageShown = false;
  std::string message;
};
InvokeOutcome InvokeOffset(IContextMenu3* menu, UINT offset, DWORD mask = 0);
HRESULT InvokeVerb(IContextMenu3* menu, const char* verb);

// The items of a menu: their type bits and ids, in order.
struct MenuEntry {
  UINT type = 0;
  UINT id = 0;
};
std::vector<MenuEntry> MenuEntries(HMENU menu);

}  // namespace dv::test
