#pragma once
// Timed tests of paths that may sit on a server that does not answer: the
// test runs on a thread of its own and the caller waits a fixed time only.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/drive_probe.h"

namespace dv {

inline constexpr std::chrono::milliseconds kPathTestLimit{2000};

// Runs test on its own thread and waits at most limit. A test that takes
// longer counts as false: its thread is left to finish and frees what it
// holds. An exception thrown by the test is rethrown here, same type and
// message.
bool RunTimedTest(std::function<bool()> test, std::chrono::milliseconds limit);

// Whether path exists as a folder, asked with a time limit. The probe is
// shared with the test thread, which may outlive the call.
bool TestPath(const std::shared_ptr<DriveProbe>& probe, const std::string& path,
              std::chrono::milliseconds limit = kPathTestLimit);

// Whether the folder opens for listing, asked with a time limit (the test of
// the network sweep).
bool TestFolderOpens(const std::shared_ptr<DriveProbe>& probe, const std::string& path,
                     std::chrono::milliseconds limit = kPathTestLimit);

}  // namespace dv
