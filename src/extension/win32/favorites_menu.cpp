/*
 * Implements Explorer's folder context-menu object. Initialize stores the single selected folder
 * in path_, and QueryContextMenu adds the owner-drawn entry only when that path is set.
 * HandleMenuMsg and HandleMenuMsg2 route the measure and draw messages to the menu art, and
 * InvokeCommand hands path_ to the running program. Each live object counts as one module use from
 * construction to destruction, and every interface method runs inside Guarded.
 */
#include "extension/win32/favorites_menu.h"

#include <shellapi.h>

#include "extension/menu_rules.h"
#include "extension/win32/hand_over_sender.h"
#include "extension/win32/menu_item_art.h"
#include "extension/win32/module_state.h"
#include "extension/win32/selected_folder.h"

namespace dv::extension {

FavoritesMenu::FavoritesMenu() {
  CountModuleUse();
}
FavoritesMenu::~FavoritesMenu() {
  UncountModuleUse();
}

STDMETHODIMP FavoritesMenu::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IContextMenu) ||
      IsEqualIID(iid, IID_IContextMenu2) || IsEqualIID(iid, IID_IContextMenu3)) {
    *object = static_cast<IContextMenu3*>(this);
  } else if (IsEqualIID(iid, IID_IShellExtInit)) {
    *object = static_cast<IShellExtInit*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) FavoritesMenu::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

STDMETHODIMP_(ULONG) FavoritesMenu::Release() {
  const LONG left = InterlockedDecrement(&references_);
  // references_ starts at 1, so the creator's first Release balances the construction.
  if (left == 0) delete this;  // a COM object owns itself
  return static_cast<ULONG>(left);
}

STDMETHODIMP FavoritesMenu::Initialize(PCIDLIST_ABSOLUTE, IDataObject* data, HKEY) {
  // ReadSelectedFolder clears path_ first, so a failed Initialize leaves it empty and the later
  // calls add and run nothing.
  return Guarded([&] { return ReadSelectedFolder(data, path_); });
}

STDMETHODIMP FavoritesMenu::QueryContextMenu(HMENU menu, UINT index, UINT firstId, UINT lastId,
                                             UINT flags) {
  return Guarded([&]() -> HRESULT {
    // Flags that OffersMenuEntry rejects make the call fail instead of leaving the menu untouched.
    if (!OffersMenuEntry(flags)) return E_FAIL;
    if (menu == nullptr) return E_INVALIDARG;
    // Without a folder, or without an id to use, the menu stays as it is.
    if (path_.empty() || firstId > lastId) return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0);
    // The entry sits between two separators: the first at index, the item at index + 1 and the
    // second at index + 2.
    InsertMenuA(menu, index, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    MENUITEMINFOA item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_ID | MIIM_TYPE;
    // The item carries no text: its size and look come from the WM_MEASUREITEM and WM_DRAWITEM
    // handling below.
    item.fType = MFT_OWNERDRAW;
    item.wID = firstId;
    if (!InsertMenuItemA(menu, index + 1, TRUE, &item)) {
      // Removes the separator just inserted, so a failed item leaves the menu as it was.
      DeleteMenu(menu, index, MF_BYPOSITION);
      return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0);
    }
    InsertMenuA(menu, index + 2, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1);  // one command id used
  });
}

STDMETHODIMP FavoritesMenu::InvokeCommand(CMINVOKECOMMANDINFO* command) {
  return Guarded([&]() -> HRESULT {
    // A structure smaller than CMINVOKECOMMANDINFO is refused before any field is read.
    if (command == nullptr || command->cbSize < sizeof(CMINVOKECOMMANDINFO)) return E_INVALIDARG;
    // A verb given as text is not ours: only our command offset is. All the
    // bits above the low word tell the two apart; a 64-bit text address may
    // have a zero second word.
    if (!IS_INTRESOURCE(command->lpVerb)) return E_FAIL;
    if (path_.empty()) return E_FAIL;
    // With CMIC_MASK_FLAG_NO_UI set, Execute shows no message box whatever the outcome.
    Execute((command->fMask & CMIC_MASK_FLAG_NO_UI) != 0);
    return S_OK;
  });
}

STDMETHODIMP FavoritesMenu::GetCommandString(UINT_PTR, UINT kind, UINT*, CHAR* buffer, UINT size) {
  return Guarded([&]() -> HRESULT {
    const std::string_view text = CommandString(kind);
    // Kinds without text succeed and leave the buffer untouched.
    if (text.empty()) return S_OK;
    if (buffer == nullptr) return size == 0 ? S_OK : E_INVALIDARG;
    // For the wide kinds the buffer really holds WCHARs and size counts wide characters. Each byte
    // is widened, and a size of 10 gets 9 characters plus a NUL.
    if (IsWideCommandString(kind)) {
      CopyBounded(text, reinterpret_cast<WCHAR*>(buffer), size);
    } else {
      CopyBounded(text, buffer, size);
    }
    return S_OK;
  });
}

STDMETHODIMP FavoritesMenu::HandleMenuMsg(UINT message, WPARAM, LPARAM lParam) {
  return Guarded([&] { return OnMenuMessage(message, lParam); });
}

STDMETHODIMP FavoritesMenu::HandleMenuMsg2(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
  return Guarded([&] {
    const HRESULT handled = OnMenuMessage(message, lParam);
    // *result is set to TRUE only for the two item messages, and only when they were handled.
    if (result != nullptr && SUCCEEDED(handled) &&
        (message == WM_MEASUREITEM || message == WM_DRAWITEM)) {
      *result = TRUE;
    }
    return handled;
  });
}

HRESULT FavoritesMenu::OnMenuMessage(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure == nullptr) return E_FAIL;
      const SIZE size = MeasureMenuItem();
      measure->itemWidth = static_cast<UINT>(size.cx);
      measure->itemHeight = static_cast<UINT>(size.cy);
      return S_OK;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (draw == nullptr) return E_FAIL;
      // ODS_SELECTED chooses the highlight colours.
      DrawMenuItem(draw->hDC, draw->rcItem, (draw->itemState & ODS_SELECTED) != 0);
      return S_OK;
    }
    default:
      // Other messages are left to Explorer and reported as handled without doing anything.
      return S_OK;
  }
}

void FavoritesMenu::Execute(bool quiet) {
  const HandOverResult result = SendToRunningProgram(path_);
  // A box appears only when the hand-over fails without the no-UI flag: information when the
  // program is not running, a warning when it did not answer.
  if (result == HandOverResult::kDelivered || quiet) return;
  if (result == HandOverResult::kNotRunning) {
    MessageBoxA(nullptr, kNotRunningText, kMessageCaption, MB_ICONINFORMATION);
  } else {
    MessageBoxA(nullptr, kNoAnswerText, kMessageCaption, MB_ICONWARNING);
  }
}

}  // namespace dv::extension
