#pragma once
// The computer and user names and the shell's special folders.
//
// Tests point the two application data folders elsewhere with the
// environment variables DIRVANE_TEST_COMMON_APPDATA and DIRVANE_TEST_APPDATA
// (Windows paths); nothing else reads them.

#include <string>

#include "shell/system_info.h"

namespace dv {

std::string ReadComputerName();
std::string ReadUserName();
// The file-system path of a shell special folder (a CSIDL number); empty
// when it has none.
std::string SpecialFolderPath(int csidl);

SystemInfo ReadSystemInfo();

// The environment variable's value, or empty.
std::string EnvironmentText(const wchar_t* name);

// The full path of the running program.
std::string ProgramPath();

}  // namespace dv
