/*
 * Builds the shell's context menu for one item by binding to its parent folder and asking that
 * folder for an IContextMenu. It fills a popup with the menu's commands, strips any rename entry
 * and runs the command the user picks. Command IDs are offsets from kFirstCommand, which is how
 * verbs are looked up and commands invoked. The outcome tells the caller whether the list needs a
 * refresh.
 */
#include "recent/win32/item_context_menu.h"

#include <string>

#include "platform/win32/error_mode.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/msxml_com.h"

namespace dv {
namespace {

constexpr UINT kFirstCommand = 1;
constexpr UINT kLastCommand = 0x7FFF;

// Asks for the wide verb of a command offset and gives an empty string when the handler has none;
// the last slot is forced to a terminator in case the handler filled all 64.
std::wstring VerbOf(IContextMenu* menu, UINT offset) {
  wchar_t verb[64] = {};
  if (FAILED(
          menu->GetCommandString(offset, GCS_VERBW, nullptr, reinterpret_cast<LPSTR>(verb), 64))) {
    return {};
  }
  verb[63] = L'\0';
  return verb;
}

// Compares the caption with its access-key ampersands removed, ignoring case, so "&Rename" and
// "Re&name" both match.
bool IsRenameCaption(HMENU menu, int position) {
  wchar_t text[64] = {};
  GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
  std::wstring plain;
  for (const wchar_t* c = text; *c; ++c) {
    if (*c != L'&') plain += *c;
  }
  return _wcsicmp(plain.c_str(), L"Rename") == 0;
}

// Sets the process's current directory for its lifetime and puts the old one
// back.
class CurrentDirectoryScope {
 public:
  explicit CurrentDirectoryScope(const std::wstring& folder) {
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, previous_);
    saved_ = length > 0 && length < MAX_PATH && SetCurrentDirectoryW(folder.c_str());
  }
  ~CurrentDirectoryScope() {
    if (saved_) SetCurrentDirectoryW(previous_);
  }
  CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
  CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

 private:
  wchar_t previous_[MAX_PATH] = {};
  bool saved_ = false;
};

}  // namespace

ContextMenuOutcome ShowItemContextMenu(HWND owner, PCIDLIST_ABSOLUTE item,
                                       const std::wstring& folder, POINT at) {
  const QuietErrorMode quiet;
  ComPtr<IShellFolder> parent;
  PCUITEMID_CHILD child = nullptr;
  if (!item || FAILED(SHBindToParent(item, IID_IShellFolder, parent.PutVoid(), &child))) {
    return ContextMenuOutcome::kNothing;
  }
  ComPtr<IContextMenu> menu;
  if (FAILED(parent->GetUIObjectOf(owner, 1, &child, IID_IContextMenu, nullptr, menu.PutVoid()))) {
    return ContextMenuOutcome::kNothing;
  }
  const UniqueMenu popup(CreatePopupMenu());
  if (!popup ||
      FAILED(menu->QueryContextMenu(popup.get(), 0, kFirstCommand, kLastCommand, CMF_NORMAL))) {
    return ContextMenuOutcome::kNothing;
  }
  // Some shells offer renaming even when not asked to, and without naming
  // its verb; the list is read-only.
  for (int position = GetMenuItemCount(popup.get()) - 1; position >= 0; --position) {
    const UINT id = GetMenuItemID(popup.get(), position);
    // Separators and submenus report -1 and are skipped; walking backwards keeps the positions of
    // items not yet visited valid after a DeleteMenu.
    if (id == static_cast<UINT>(-1) || id < kFirstCommand) continue;
    if (_wcsicmp(VerbOf(menu.get(), id - kFirstCommand).c_str(), L"rename") == 0 ||
        IsRenameCaption(popup.get(), position)) {
      DeleteMenu(popup.get(), position, MF_BYPOSITION);
    }
  }
  const UINT chosen =
      TrackPopupMenu(popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
  // TrackPopupMenu returns 0 when the menu closes without a choice.
  if (chosen < kFirstCommand) return ContextMenuOutcome::kNothing;
  const UINT offset = chosen - kFirstCommand;
  const std::wstring verb = VerbOf(menu.get(), offset);
  if (_wcsicmp(verb.c_str(), L"rename") == 0) return ContextMenuOutcome::kNothing;

  CMINVOKECOMMANDINFO invoke{};
  invoke.cbSize = sizeof invoke;
  invoke.hwnd = owner;
  // The command is invoked by its offset, not by a verb string, so commands that have no verb
  // still run.
  invoke.lpVerb = MAKEINTRESOURCEA(offset);
  invoke.nShow = SW_SHOWNORMAL;
  HRESULT hr;
  // Only "open" runs with the item's folder as the current directory, and the old directory is
  // restored when the scope ends.
  if (_wcsicmp(verb.c_str(), L"open") == 0) {
    const CurrentDirectoryScope inFolder(folder);
    hr = menu->InvokeCommand(&invoke);
  } else {
    hr = menu->InvokeCommand(&invoke);
  }
  if (FAILED(hr)) return ContextMenuOutcome::kNothing;
  if (_wcsicmp(verb.c_str(), L"delete") == 0 || _wcsicmp(verb.c_str(), L"paste") == 0) {
    return ContextMenuOutcome::kListChanged;
  }
  return ContextMenuOutcome::kRan;
}

}  // namespace dv
