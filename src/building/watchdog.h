#pragma once
// The scan watchdog: a thread that wakes once per period and, when the
// progress window showed a scheduled scan and saw no update during the whole
// period, asks the main thread to cancel it. It never touches the catalog or
// a window; it only reads two shared words and calls onTimeOut, which must
// do no more than post a message to the main thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace dv {

class Watchdog {
 public:
  explicit Watchdog(std::function<void()> onTimeOut);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // Starts watching with the given period, unless a watchdog already runs
  // (it then keeps running with its own period). A thread that ended is
  // joined before a new one starts. False when no thread could be made.
  bool Arm(std::chrono::milliseconds period);
  // Asks the thread to end; wakes it at once. Does not wait.
  void Stop();
  // Stop, then wait for the thread to end.
  void StopAndJoin();
  bool Running() const;

  // Written by the main thread, read by the watchdog.
  void SetUpdateCount(int count) { updates_.store(count, std::memory_order_relaxed); }
  void SetWindowOpen(bool open) { windowOpen_.store(open, std::memory_order_relaxed); }
  void SetJudging(bool judging) { judging_.store(judging, std::memory_order_relaxed); }
  // The last seen update count, as OpenProgress resets it.
  void ResetLastSeen(int count);

  // One judgement as the thread makes it after a period: true when it timed
  // out (onTimeOut was called and the watchdog stops itself). For tests.
  bool JudgeOnce();
  // The message of an error that ended the thread, empty when none.
  std::string LastError() const;

 private:
  void Loop(std::chrono::milliseconds period);

  std::function<void()> onTimeOut_;
  std::atomic<int> updates_{0};
  std::atomic<bool> windowOpen_{false};
  std::atomic<bool> judging_{false};

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool running_ = false;
  int lastSeen_ = 0;
  std::string lastError_;
  std::thread thread_;
};

}  // namespace dv
