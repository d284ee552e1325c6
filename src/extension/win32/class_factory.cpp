/*
 * Serves the library's single class factory. References and server locks on it only move the
 * shared module-use count, and each CreateInstance makes a fresh FavoritesMenu and hands it over
 * through QueryInterface. The factory is a function-local static, so no Release ever frees it.
 */
#include "extension/win32/class_factory.h"

#include <memory>
#include <new>

#include "extension/win32/favorites_menu.h"
#include "extension/win32/module_state.h"

namespace dv::extension {

STDMETHODIMP MenuClassFactory::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) MenuClassFactory::AddRef() {
  CountModuleUse();
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

STDMETHODIMP_(ULONG) MenuClassFactory::Release() {
  const LONG left = InterlockedDecrement(&references_);
  UncountModuleUse();
  return static_cast<ULONG>(left);
}

STDMETHODIMP MenuClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  return Guarded([&]() -> HRESULT {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // Aggregation is refused, so the menu is always its own outer object.
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    std::unique_ptr<FavoritesMenu> menu(new (std::nothrow) FavoritesMenu);
    if (!menu) return E_OUTOFMEMORY;
    // The menu owns itself from here: the caller's reference, if any, keeps it.
    FavoritesMenu* const created = menu.release();
    const HRESULT result = created->QueryInterface(iid, object);
    // The menu starts with one reference and QueryInterface adds the caller's. Dropping the
    // starting one here leaves zero when the interface is refused, and the menu then deletes
    // itself.
    created->Release();
    return result;
  });
}

STDMETHODIMP MenuClassFactory::LockServer(BOOL lock) {
  if (lock) {
    CountModuleUse();
  } else {
    UncountModuleUse();
  }
  return S_OK;
}

MenuClassFactory& TheMenuClassFactory() {
  static MenuClassFactory factory;
  return factory;
}

}  // namespace dv::extension
