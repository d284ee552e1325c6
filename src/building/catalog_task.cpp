#include "building/catalog_task.h"

namespace dv {

void CatalogTask::RunWhenIdle(std::function<void()> action) {
  if (!action) return;
  if (!Running()) {
    action();
    return;
  }
  deferred_.push_back(std::move(action));
}

CatalogTask::Scope::~Scope() {
  if (--task_.depth_ == 0) task_.RunDeferred();
}

void CatalogTask::RunDeferred() {
  // An action may start a task of its own; what it defers runs after it,
  // when that task's scope ends, or right here.
  while (!deferred_.empty() && !Running()) {
    std::function<void()> action = std::move(deferred_.front());
    deferred_.pop_front();
    try {
      action();
    } catch (...) {
      // One failing action must not cost the others their turn.
    }
  }
}

}  // namespace dv
