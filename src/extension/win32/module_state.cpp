/*
 * Holds the module-use count read by DllCanUnloadNow and the module handle used to load resources.
 */
#include "extension/win32/module_state.h"

namespace dv::extension {

namespace {
LONG moduleUses = 0;
HMODULE thisModule = nullptr;
}  // namespace

void CountModuleUse() {
  InterlockedIncrement(&moduleUses);
}
void UncountModuleUse() {
  InterlockedDecrement(&moduleUses);
}
bool ModuleInUse() {
  // Exchanging 0 for 0 reads the count atomically without changing it.
  return InterlockedCompareExchange(&moduleUses, 0, 0) != 0;
}

HMODULE ThisModule() {
  return thisModule;
}
void SetThisModule(HMODULE module) {
  thisModule = module;
}

}  // namespace dv::extension
