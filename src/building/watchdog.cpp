#include "building/watchdog.h"

#include <exception>

namespace dv {

Watchdog::Watchdog(std::function<void()> onTimeOut) : onTimeOut_(std::move(onTimeOut)) {}

Watchdog::~Watchdog() {
  StopAndJoin();
}

bool Watchdog::Arm(std::chrono::milliseconds period) {
  std::unique_lock lock(mutex_);
  if (running_) {
    // The thread has not decided to end yet (it decides under this lock):
    // it serves the new drive too.
    stop_ = false;
    return true;
  }
  lock.unlock();
  if (thread_.joinable()) thread_.join();  // an ended thread, released first
  lock.lock();
  stop_ = false;
  running_ = true;
  lastError_.clear();
  try {
    thread_ = std::thread(&Watchdog::Loop, this, period);
  } catch (const std::exception&) {
    running_ = false;  // the scan goes on unwatched
    return false;
  }
  return true;
}

void Watchdog::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    lastSeen_ = 0;
  }
  wake_.notify_all();
}

void Watchdog::StopAndJoin() {
  Stop();
  if (thread_.joinable()) thread_.join();
}

bool Watchdog::Running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

void Watchdog::ResetLastSeen(int count) {
  std::lock_guard lock(mutex_);
  lastSeen_ = count;
}

std::string Watchdog::LastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

bool Watchdog::JudgeOnce() {
  std::unique_lock lock(mutex_);
  if (stop_ || !judging_.load(std::memory_order_relaxed)) return false;
  const int count = updates_.load(std::memory_order_relaxed);
  if (count != lastSeen_) {
    lastSeen_ = count;
    return false;
  }
  // One time-out per arming: the main thread's cancel stops us anyway, and
  // a second request queued behind the first would log the cancel twice.
  stop_ = true;
  lock.unlock();
  if (onTimeOut_) onTimeOut_();
  return true;
}

void Watchdog::Loop(std::chrono::milliseconds period) {
  // The running flag is cleared however the loop ends.
  struct ClearRunning {
    Watchdog& w;
    ~ClearRunning() {
      std::lock_guard lock(w.mutex_);
      w.running_ = false;
    }
  } clearRunning{*this};
  try {
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        if (!windowOpen_.load(std::memory_order_relaxed)) {
          stop_ = true;
          lastSeen_ = 0;
        }
        if (stop_) {
          running_ = false;
          return;
        }
        if (wake_.wait_for(lock, period, [this] { return stop_; })) continue;
      }
      JudgeOnce();
    }
  } catch (const std::exception& e) {
    std::lock_guard lock(mutex_);
    lastError_ = e.what();
  } catch (...) {
    std::lock_guard lock(mutex_);
    lastError_ = "unknown error";
  }
}

}  // namespace dv
