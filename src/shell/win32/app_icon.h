#pragma once
// The program's icon (tray and windows), drawn in code.

#include <windows.h>

#include "platform/win32/gdi_objects.h"

namespace dv {

// A new icon of size x size pixels; null when it could not be made.
UniqueIcon CreateAppIcon(int size);

}  // namespace dv
