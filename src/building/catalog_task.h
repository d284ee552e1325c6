#pragma once
// Whether a catalog task (drive scan, folder refresh, catalog removal) runs.
// A task serves window messages while it runs, so anything arriving then
// that would free catalog nodes or start another task must either be refused
// (commands: ask Running()) or wait (device and drive-offline handling:
// RunWhenIdle), and runs once the task has ended.

#include <deque>
#include <functional>

namespace dv {

class CatalogTask {
 public:
  bool Running() const { return depth_ > 0; }

  // Runs action now when no task runs, else right after the task ends, in
  // the order the actions arrived.
  void RunWhenIdle(std::function<void()> action);
  size_t PendingActions() const { return deferred_.size(); }

  // Marks a task as running for its lifetime; the outermost scope runs the
  // deferred actions when it ends.
  class Scope {
   public:
    explicit Scope(CatalogTask& task) : task_(task) { ++task_.depth_; }
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    CatalogTask& task_;
  };

 private:
  void RunDeferred();

  int depth_ = 0;
  std::deque<std::function<void()>> deferred_;
};

}  // namespace dv
