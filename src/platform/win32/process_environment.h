#pragma once
// What the running process is told by its environment and where it lives.

#include <string>

namespace dv {

// The environment variable's value, or empty.
std::string EnvironmentText(const wchar_t* name);

// The full path of the running program.
std::string ProgramPath();

}  // namespace dv
