// The one place where the ids of msxml_guids.h get their storage. The
// system headers come first: including them resets DEFINE_GUID to a mere
// declaration.
// clang-format off
#include <windows.h>
#include <msxml2.h>

#include <initguid.h>

#include "platform/win32/msxml_guids.h"
// clang-format on
