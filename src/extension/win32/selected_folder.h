#pragma once
// The folder Explorer hands over in the drop list of its data object.

#include <windows.h>
// after windows.h
#include <objidl.h>

#include <string>

namespace dv::extension {

// S_OK with the path as the program's 8-bit text when the list holds exactly
// one name that the program can take whole; E_FAIL for several names, a
// path longer than the program reads or one it cannot spell; the data
// object's own error when it has no drop list.
HRESULT ReadSelectedFolder(IDataObject* data, std::string& path);

}  // namespace dv::extension
