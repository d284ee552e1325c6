/*
 * Runs one job split into numbered parts across worker threads and the calling thread. Run
 * publishes the job under the mutex and bumps generation_; each worker wakes once per generation,
 * runs part worker + 1 and counts busy_ down. The caller runs part 0 and every part beyond the
 * workers' share, waits until busy_ is 0, then rethrows its own failure or else the first worker
 * failure by part order.
 */
#include "search/worker_pool.h"

#include <algorithm>
#include <system_error>

namespace dv {

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::Start() {
  // Set even when no thread starts, so later runs do not retry and the caller then runs every
  // part.
  started_ = true;
  for (unsigned i = 0; i < wanted_; ++i) {
    try {
      threads_.emplace_back(&WorkerPool::Loop, this, i);
    } catch (const std::system_error&) {
      break;  // fewer threads; their parts run on the caller's
    }
  }
}

void WorkerPool::Loop(unsigned worker) {
  // Each worker runs at most one part per generation.
  uint64_t seen = 0;
  for (;;) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
    if (stop_) return;
    seen = generation_;
    const unsigned part = worker + 1;
    // This worker has no part this round and leaves busy_ alone, since busy_ counted only the
    // workers that got one.
    if (part >= jobParts_) continue;
    const std::function<void(unsigned)>& job = *job_;
    lock.unlock();
    std::exception_ptr failure;
    try {
      job(part);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    failures_[part] = failure;
    if (--busy_ == 0) finished_.notify_one();
  }
}

void WorkerPool::Run(unsigned count, const std::function<void(unsigned)>& work) {
  if (count == 0) return;
  if (count > 1 && !started_) Start();
  // With count 5 and 2 threads, workers run parts 1 and 2 and the caller runs 0, 3 and 4.
  const unsigned onWorkers =
      count > 1 ? std::min<unsigned>(count - 1, static_cast<unsigned>(threads_.size())) : 0;
  {
    std::lock_guard lock(mutex_);
    failures_.assign(count, nullptr);
    job_ = &work;
    jobParts_ = onWorkers + 1;
    busy_ = onWorkers;
    ++generation_;
  }
  if (onWorkers > 0) wake_.notify_all();
  std::exception_ptr mine;
  try {
    work(0);
    for (unsigned part = onWorkers + 1; part < count; ++part) work(part);
  } catch (...) {
    mine = std::current_exception();
  }
  std::unique_lock lock(mutex_);
  // Waits even when the caller's part threw, so no worker still holds the job reference when Run
  // returns.
  finished_.wait(lock, [&] { return busy_ == 0; });
  job_ = nullptr;
  if (mine) std::rethrow_exception(mine);
  for (const std::exception_ptr& f : failures_) {
    if (f) std::rethrow_exception(f);
  }
}

}  // namespace dv
