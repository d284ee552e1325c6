#pragma once
// The program's icon (tray and windows), drawn in code.

#include <windows.h>

namespace dv {

// A new icon of size x size pixels; the caller destroys it.
HICON CreateAppIcon(int size);

}  // namespace dv
