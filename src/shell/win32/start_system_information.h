#pragma once
// The system information the program starts with.
//
// Tests point the two application data folders elsewhere with the
// environment variables DIRVANE_TEST_COMMON_APPDATA and DIRVANE_TEST_APPDATA
// (Windows paths); nothing else reads them.

#include "drives/system_info.h"

namespace dv {

SystemInformation ReadStartSystemInformation();

}  // namespace dv
