#pragma once
// The menu object Explorer creates for a folder's context menu: it takes the
// selection, adds the owner-drawn "Add folder to Dirvane Favorites" entry,
// draws it and hands the folder to the running program.

#include <windows.h>
// after windows.h
#include <shlobj.h>

#include <string>

namespace dv::extension {

class FavoritesMenu final : public IShellExtInit, public IContextMenu3 {
 public:
  FavoritesMenu();
  ~FavoritesMenu();
  FavoritesMenu(const FavoritesMenu&) = delete;
  FavoritesMenu& operator=(const FavoritesMenu&) = delete;

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // IShellExtInit
  STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data, HKEY programKey) override;

  // IContextMenu
  STDMETHODIMP QueryContextMenu(HMENU menu, UINT index, UINT firstId, UINT lastId,
                                UINT flags) override;
  STDMETHODIMP InvokeCommand(CMINVOKECOMMANDINFO* command) override;
  STDMETHODIMP GetCommandString(UINT_PTR commandId, UINT kind, UINT* reserved, CHAR* buffer,
                                UINT size) override;

  // IContextMenu2, IContextMenu3
  STDMETHODIMP HandleMenuMsg(UINT message, WPARAM wParam, LPARAM lParam) override;
  STDMETHODIMP HandleMenuMsg2(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  HRESULT OnMenuMessage(UINT message, LPARAM lParam);
  void Execute(bool quiet);

  LONG references_ = 1;
  std::string path_;  // the program's 8-bit text, at most 259 characters
};

}  // namespace dv::extension
