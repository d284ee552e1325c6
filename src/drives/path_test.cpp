/*
 * Runs a bool test on a detached thread and waits for it for no longer than a time limit. The
 * test, its result and any exception it throws sit in one TestRun record inside a HandOver that
 * the caller and the thread both hold. The thread stores its outcome under the record's mutex and
 * signals done, and the caller waits on done and copies the outcome out. TestPath and
 * TestFolderOpens capture the probe and path by value, so the thread keeps them alive if it runs
 * past the caller.
 */
#include "drives/path_test.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>

#include "drives/detached_thread.h"
#include "drives/hand_over.h"

namespace dv {
namespace {

struct TestRun {
  explicit TestRun(std::function<bool()> body) : test(std::move(body)) {}
  std::function<bool()> test;
  std::mutex mutex;
  std::condition_variable done;
  // finished, result and error change only under mutex. finished is also the wait's predicate, so
  // a spurious wakeup does not end the wait early.
  bool finished = false;
  bool result = false;
  std::exception_ptr error;
};

void RunOnThread(void* argument) {
  HandOverShare<TestRun> run(static_cast<HandOver<TestRun>*>(argument));
  bool result = false;
  std::exception_ptr error;
  try {
    result = run->test();
  } catch (...) {
    error = std::current_exception();
  }
  // The test's own resources go now, whoever frees the record.
  run->test = nullptr;
  {
    std::lock_guard lock(run->mutex);
    run->result = result;
    run->error = error;
    // finished is set last, inside the same lock, so a waiter that sees it true also sees result
    // and error.
    run->finished = true;
  }
  run->done.notify_all();
}

}  // namespace

bool RunTimedTest(std::function<bool()> test, std::chrono::milliseconds limit) {
  HandOver<TestRun>* box = HandOver<TestRun>::Create(std::move(test));
  if (!StartDetachedThread(RunOnThread, box)) {
    box->Release();  // the thread's share: it never ran
    // This releases the caller's own share; together with the line above, the record is released
    // twice, once for each holder.
    box->Release();
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                            "Cannot start the path test");
  }
  bool result = false;
  std::exception_ptr error;
  {
    HandOverShare<TestRun> run(box);
    std::unique_lock lock(run->mutex);
    // On timeout the caller leaves, and the thread still holds its own share and finishes alone.
    if (!run->done.wait_for(lock, limit, [&] { return run->finished; })) return false;
    result = run->result;
    error = run->error;
  }
  // The rethrow happens after the lock and the share above are gone, so neither is held while the
  // exception unwinds.
  if (error) std::rethrow_exception(error);
  return result;
}

bool TestPath(const std::shared_ptr<DriveProbe>& probe, const std::string& path,
              std::chrono::milliseconds limit) {
  return RunTimedTest([probe, path] { return probe->DirectoryExists(path); }, limit);
}

bool TestFolderOpens(const std::shared_ptr<DriveProbe>& probe, const std::string& path,
                     std::chrono::milliseconds limit) {
  return RunTimedTest([probe, path] { return probe->OpenDirectory(path); }, limit);
}

}  // namespace dv
