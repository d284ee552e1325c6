#pragma once
// What keeps the library loaded: live menu objects, references to the class
// factory and server locks. Explorer's threads change them at any time, so
// they are interlocked.

#include <windows.h>

#include <new>

namespace dv::extension {

void CountModuleUse();
void UncountModuleUse();
bool ModuleInUse();

// The library's own module, set when it loads.
HMODULE ThisModule();
void SetThisModule(HMODULE module);

// Runs body and turns any escaping exception into an error code: nothing
// thrown may reach Explorer.
template <class Body>
HRESULT Guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace dv::extension
