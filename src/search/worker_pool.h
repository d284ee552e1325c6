#pragma once
// A few threads kept for the search, so a keystroke does not pay for
// starting them. Workers only run the job they are handed and touch nothing
// else.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dv {

class WorkerPool {
 public:
  // Up to extraThreads threads besides the caller's, started on first use.
  explicit WorkerPool(unsigned extraThreads) : wanted_(extraThreads) {}
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Runs work(0) .. work(count - 1), work(0) on the caller's thread, and
  // returns when all are done; rethrows the first failure. Pieces without a
  // thread (none could start) run on the caller's thread.
  void Run(unsigned count, const std::function<void(unsigned)>& work);
  bool Started() const { return started_; }

 private:
  void Start();
  void Loop(unsigned worker);

  unsigned wanted_;
  bool started_ = false;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const std::function<void(unsigned)>* job_ = nullptr;
  unsigned jobParts_ = 0;
  uint64_t generation_ = 0;
  unsigned busy_ = 0;
  bool stop_ = false;
  std::vector<std::exception_ptr> failures_;
};

}  // namespace dv
