#pragma once
// The registry value that starts the program when the user logs on.

#include <functional>
#include <string>

#include "platform/registry.h"

namespace dv {

inline constexpr char kRunValueName[] = "Dirvane";

// The value's data: the program's path in double quotes, so that a path with
// blanks still names the program and not a shorter one.
std::string RunValueData(const std::string& programPath);

bool SetRunAtStartup(Registry& registry, const std::string& programPath);
// Deletes the value (nothing to do when it is absent), then beeps.
void ClearRunAtStartup(Registry& registry, const std::function<void()>& beep);

}  // namespace dv
