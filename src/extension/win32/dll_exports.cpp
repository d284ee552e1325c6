// The entry points of DVContxt.dll. Explorer calls them; nothing thrown may
// leave them.
#include <windows.h>

#include "extension/win32/class_factory.h"
#include "extension/win32/module_state.h"
#include "extension/win32/registration.h"

using dv::extension::Guarded;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  // Thread notifications stay on: the static runtime frees its per-thread
  // data through them.
  if (reason == DLL_PROCESS_ATTACH) dv::extension::SetThisModule(instance);
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
  return Guarded([&]() -> HRESULT {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(classId, dv::extension::kMenuClassId)) return CLASS_E_CLASSNOTAVAILABLE;
    return dv::extension::TheMenuClassFactory().QueryInterface(iid, object);
  });
}

STDAPI DllCanUnloadNow() {
  return dv::extension::ModuleInUse() ? S_FALSE : S_OK;
}

STDAPI DllRegisterServer() {
  return Guarded([] { return dv::extension::RegisterServer(); });
}

STDAPI DllUnregisterServer() {
  return Guarded([] { return dv::extension::UnregisterServer(); });
}
