#pragma once
// Hands a folder to the running Dirvane: the add-favorite WM_COPYDATA record
// sent to its main window. The library never starts the program.

#include <string>

namespace dv::extension {

enum class HandOverResult {
  kDelivered,
  kNotRunning,  // no main window of the program
  kNoAnswer,    // the window did not take the record in time
};

// How long Explorer's thread may wait; the program only copies the text and
// queues the work, so a longer wait means it hangs.
inline constexpr unsigned kHandOverTimeoutMs = 5000;

HandOverResult SendToRunningProgram(const std::string& path,
                                    unsigned timeoutMs = kHandOverTimeoutMs);

}  // namespace dv::extension
