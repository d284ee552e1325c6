/*
 * Plays Explorer's part toward the context-menu handler in tests: CreateMenuHandler makes the
 * in-process object by its class id, InitializeWith hands it a drop list of names, InvokeOffset
 * and InvokeVerb run a command through InvokeCommand, and MenuEntries reads back a built menu.
 */
#include "extension/menu_host.h"

#include "extension/drop_data_object.h"
#include "extension/menu_rules.h"
#include "extension/message_box_watch.h"
#include "extension/win32/class_factory.h"

namespace dv::test {

HRESULT CreateMenuHandler(ComPtr<IContextMenu3>& menu) {
  return CoCreateInstance(extension::kMenuClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IContextMenu3,
                          menu.PutVoid());
}

HRESULT InitializeWith(IContextMenu3* menu, const std::vector<std::wstring>& names) {
  ComPtr<IShellExtInit> init;
  const HRESULT asked = menu->QueryInterface(IID_IShellExtInit, init.PutVoid());
  if (FAILED(asked)) return asked;
  // The data object lives on this stack frame, so it exists only until this function returns.
  DropDataObject data(names);
  return init->Initialize(nullptr, &data, nullptr);
}

InvokeOutcome InvokeOffset(IContextMenu3* menu, UINT offset, DWORD mask) {
  CMINVOKECOMMANDINFO command{};
  command.cbSize = sizeof(command);
  command.fMask = mask;
  // MAKEINTRESOURCEA puts the offset in the verb's low word, so InvokeCommand takes it as an
  // offset from the handler's first id, not a verb string.
  command.lpVerb = MAKEINTRESOURCEA(offset);
  command.nShow = SW_SHOWNORMAL;
  // Started before InvokeCommand so that a message box shown during the call is read and
  // dismissed, letting the call return.
  MessageBoxWatch watch(extension::kMessageCaption);
  InvokeOutcome outcome;
  outcome.result = menu->InvokeCommand(&command);
  outcome.messageShown = watch.Seen();
  outcome.message = watch.Text();
  return outcome;
}

HRESULT InvokeVerb(IContextMenu3* menu, const char* verb) {
  CMINVOKECOMMANDINFO command{};
  command.cbSize = sizeof(command);
  command.lpVerb = verb;
  command.nShow = SW_SHOWNORMAL;
  return menu->InvokeCommand(&command);
}

std::vector<MenuEntry> MenuEntries(HMENU menu) {
  std::vector<MenuEntry> entries;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_FTYPE | MIIM_ID;
    // If GetMenuItemCount fails it returns -1 and the list stays empty; an item whose info cannot
    // be read is skipped.
    if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item)) {
      entries.push_back({item.fType, item.wID});
    }
  }
  return entries;
}

}  // namespace dv::test
