#pragma once
// Windows the running program shows only in passing (the progress window of
// a scan, the splash at start-up), made in the driver's own process and held open until a
// screenshot has been taken.

#include <windows.h>

#include <string>

namespace dv::e2e {

//   hold progress <letter> [seconds]   scans the drive with the real progress
//                                      window and holds it after the fifth
//                                      folder; prints "held" then
//   hold splash <hot key text> [seconds]
//                                      the splash with that hint, held;
//                                      prints "held" once it is painted
//   release                            ends the hold; a held scan then finishes
// The holder ends with 0 once released (and the scan is done), 1 when the
// hold was never reached or the time limit (default 60 s) ran out first.
// Returns the exit code, or -1 when the command is not one of them.
int RunHoldCommand(const std::wstring& command, int argc, wchar_t** argv);

}  // namespace dv::e2e
