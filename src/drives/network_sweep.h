#pragma once
// The start-up sweep: tests the root of every network drive in turn on a
// thread of its own, so start-up never waits for a server.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "catalog/drive_table.h"
#include "platform/drive_probe.h"

namespace dv {

// A 32-bit value that the sweep's thread writes while the main thread reads
// it.
class SharedInt32 {
 public:
  SharedInt32(int32_t value = 0) : value_(value) {}
  SharedInt32(const SharedInt32& other) : value_(other.Get()) {}
  SharedInt32& operator=(const SharedInt32& other) { return *this = other.Get(); }
  SharedInt32& operator=(int32_t value) {
    value_.store(value, std::memory_order_relaxed);
    return *this;
  }
  int32_t Get() const { return value_.load(std::memory_order_relaxed); }
  operator int32_t() const { return Get(); }

 private:
  std::atomic<int32_t> value_;
};

// States of a slot in the sweep table.
enum : int32_t {
  kSweepNotTested = -3,  // not a network drive
  kSweepPending = -2,
  kSweepSilent = 0,
  kSweepAnswered = 1,
};

enum : int32_t {
  kSweepNotStarted = 0,
  kSweepRunning = 1,
  kSweepFinished = 2,
  kSweepHandled = 3,  // set by whoever applied the results
};

struct SweepTiming {
  std::chrono::milliseconds pause{2200};  // between two drives
  std::chrono::milliseconds limit{2000};  // for one drive's test
};

class NetworkSweep {
 public:
  NetworkSweep(DriveTable& drives, std::shared_ptr<DriveProbe> probe, SweepTiming timing = {});
  // Stops the thread at its next step and waits for it (at most one test's
  // limit).
  ~NetworkSweep();
  NetworkSweep(const NetworkSweep&) = delete;
  NetworkSweep& operator=(const NetworkSweep&) = delete;

  // Starts testing the network drives, unless there are none or a sweep
  // runs. True when the caller should start its status timer.
  bool Start();

  // Read from the main thread while the sweep runs.
  int32_t State() const { return state_.Get(); }
  int32_t Position() const { return position_.Get(); }
  int32_t TestState(int index) const { return table_[static_cast<size_t>(index)].Get(); }
  void MarkHandled() { state_ = kSweepHandled; }

 private:
  void Run();
  // Sleeps for the pause; false when asked to stop meanwhile.
  bool Pause();
  int NextPending(int after) const;

  DriveTable& drives_;
  std::shared_ptr<DriveProbe> probe_;
  SweepTiming timing_;
  std::array<SharedInt32, kDriveCount> table_{};
  SharedInt32 position_ = 0;
  SharedInt32 state_ = kSweepNotStarted;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace dv
