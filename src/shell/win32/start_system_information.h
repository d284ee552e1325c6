#pragma once
// The system information the program starts with.
//
// Tests point the two application data folders and the Recent folder
// elsewhere with the environment variables DIRVANE_TEST_COMMON_APPDATA,
// DIRVANE_TEST_APPDATA and DIRVANE_TEST_RECENT (Windows paths); nothing else
// reads them.

#include "drives/system_info.h"

namespace dv {

SystemInformation ReadStartSystemInformation();

}  // namespace dv
