#pragma once
// The platform file browser's windows.

#include <string>

namespace dv {

// Every top-level window of the class "CabinetWClass" whose title equals
// title exactly is restored when minimised and brought to the foreground.
// Returns how many there were.
int RaiseBrowserWindows(const std::string& title);

}  // namespace dv
