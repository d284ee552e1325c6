/*
 * Tests each network drive's root on a worker thread, one drive at a time with a pause between.
 * Results go to an atomic per-slot table and to the slot's reachability. Start seeds the table and
 * position and launches Run. The destructor sets stop_ under the mutex and notifies, so a pending
 * Pause returns early before the join.
 */
#include "drives/network_sweep.h"

#include <exception>

#include "drives/path_test.h"

namespace dv {

NetworkSweep::NetworkSweep(DriveTable& drives, std::shared_ptr<DriveProbe> probe,
                           SweepTiming timing)
    : drives_(drives), probe_(std::move(probe)), timing_(timing) {
  // Every slot reads as not tested before any Start.
  for (SharedInt32& entry : table_) entry = kSweepNotTested;
}

NetworkSweep::~NetworkSweep() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool NetworkSweep::Start() {
  bool any = false;
  for (int i = 0; i < kDriveCount; ++i) any = any || drives_[i].kind == DriveKind::kNetwork;
  if (!any || state_ == kSweepRunning) return false;
  // The thread must be joined before thread_ is reassigned, since assigning to a joinable
  // std::thread calls std::terminate.
  if (thread_.joinable()) thread_.join();  // an earlier sweep has ended

  for (int i = 0; i < kDriveCount; ++i) {
    table_[static_cast<size_t>(i)] =
        drives_[i].kind == DriveKind::kNetwork ? kSweepPending : kSweepNotTested;
  }
  position_ = NextPending(-1);
  state_ = kSweepRunning;
  try {
    thread_ = std::thread(&NetworkSweep::Run, this);
  } catch (const std::exception&) {
    state_ = kSweepNotStarted;
  }
  return true;
}

int NetworkSweep::NextPending(int after) const {
  for (int i = after + 1; i < kDriveCount; ++i) {
    if (TestState(i) == kSweepPending) return i;
  }
  return -1;
}

bool NetworkSweep::Pause() {
  std::unique_lock lock(mutex_);
  // wait_for returns stop_ at its end. A timeout with no stop request gives true, and the sweep
  // continues.
  return !wake_.wait_for(lock, timing_.pause, [this] { return stop_; });
}

void NetworkSweep::Run() {
  try {
    for (int index = Position(); index >= 0;) {
      const std::string root = DriveLetter(index) + ":\\";
      const bool answered = TestFolderOpens(probe_, root, timing_.limit);
      table_[static_cast<size_t>(index)] = answered ? kSweepAnswered : kSweepSilent;
      drives_[index].reachability =
          answered ? Reachability::kReachable : Reachability::kUnreachable;
      if (!Pause()) return;
      index = NextPending(index);
      if (index < 0) {
        // Finished is set only after the last pending drive was tested and its pause passed;
        // position_ keeps the last tested index.
        state_ = kSweepFinished;
        return;
      }
      position_ = index;
    }
  } catch (const std::exception&) {
    // The sweep ends here; its state stays "running", so the results are
    // never taken as complete.
  }
}

}  // namespace dv
