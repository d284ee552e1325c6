#pragma once
// The COM class registration of the library under HKEY_CLASSES_ROOT. It
// does not attach the class to the folders' context menu: the installer
// does that.

#include <windows.h>

namespace dv::extension {

inline constexpr wchar_t kClassIdText[] = L"{D5349BA9-F49E-4050-8DBB-4D009D314C59}";
inline constexpr wchar_t kProgramId[] = L"DVContxt.OwnerDrawPlugin";

// S_OK once every key and value is written, E_FAIL otherwise.
HRESULT RegisterServer();
// Removes exactly the keys RegisterServer writes; keys already gone are no
// error. S_OK, or E_FAIL when a key stays.
HRESULT UnregisterServer();

}  // namespace dv::extension
