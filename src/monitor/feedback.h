#pragma once
// What a monitor thread tells its watcher: one heap record per report,
// handed to the main thread with the message and freed there.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace dv {

// The message that carries a record (WM_USER + 107).
inline constexpr unsigned kFeedbackMessage = 1131;

// Record values: 1 to 5 are the system's change actions.
enum : int32_t {
  kFeedbackNothing = 0,
  kFeedbackAdded = 1,
  kFeedbackRemoved = 2,
  kFeedbackModified = 3,
  kFeedbackRenamedOldName = 4,
  kFeedbackRenamedNewName = 5,
  kFeedbackError = -1,    // the thread has ended; text is the error
  kFeedbackStarted = -2,  // text is the directory
  kFeedbackStopped = -3,
  // The system could not keep up and dropped reports; text is the directory.
  // The watched tree has to be read again to be trusted.
  kFeedbackChangesLost = -4,
};

struct TdsFeedback {
  TdsFeedback(std::string t, int32_t v, uint32_t s = 0) : text(std::move(t)), value(v), session(s) {
    live_.fetch_add(1, std::memory_order_relaxed);
  }
  ~TdsFeedback() { live_.fetch_sub(1, std::memory_order_relaxed); }
  TdsFeedback(const TdsFeedback&) = delete;
  TdsFeedback& operator=(const TdsFeedback&) = delete;

  std::string text;
  int32_t value;
  // Which run of the watcher's thread sent it: reports of an earlier run
  // that are still queued when the watcher stops are dropped unread.
  uint32_t session;

  // Records alive in the process; tests use it to prove none leaks.
  static int LiveCount() { return live_.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<int> live_{0};
};

using FeedbackPtr = std::unique_ptr<TdsFeedback>;

}  // namespace dv
