/*
 * Tests CatalogTask, which counts nested Scope objects as one running task and holds RunWhenIdle
 * actions in a queue until the outermost scope closes. With no scope open, an action runs at once.
 * Queued actions run in arrival order. An action may open a scope of its own, and what it queues
 * then waits behind the actions already queued. An action that throws does not stop the ones after
 * it.
 */
#include "building/catalog_task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv {
namespace {

// Closing the inner scope runs nothing, because the outer scope still holds the task.
TEST(CatalogTask, ActionsWaitForTheOutermostTaskInOrder) {
  CatalogTask task;
  std::vector<std::string> ran;
  task.RunWhenIdle([&] { ran.push_back("now"); });
  {
    CatalogTask::Scope outer(task);
    {
      CatalogTask::Scope inner(task);
      task.RunWhenIdle([&] { ran.push_back("first"); });
    }
    EXPECT_TRUE(task.Running());
    task.RunWhenIdle([&] { ran.push_back("second"); });
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
  }
  EXPECT_FALSE(task.Running());
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "first", "second"}));
}

// "during reload" is queued while the reload scope is open, so it runs after "last", and the queue
// ends empty.
TEST(CatalogTask, AnActionThatStartsATaskDefersWhatArrivesMeanwhile) {
  CatalogTask task;
  std::vector<std::string> ran;
  {
    CatalogTask::Scope scan(task);
    task.RunWhenIdle([&] {
      CatalogTask::Scope reload(task);  // say, a drive arrival that loads a catalog
      task.RunWhenIdle([&] { ran.push_back("during reload"); });
      ran.push_back("reload");
    });
    task.RunWhenIdle([&] { ran.push_back("last"); });
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"reload", "last", "during reload"}));
  EXPECT_EQ(task.PendingActions(), 0u);
}

// The exception from the first action is contained, and the second action still runs.
TEST(CatalogTask, AFailingActionDoesNotStopTheOthers) {
  CatalogTask task;
  int ran = 0;
  {
    CatalogTask::Scope scan(task);
    task.RunWhenIdle([] { throw std::runtime_error("boom"); });
    task.RunWhenIdle([&] { ++ran; });
  }
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace dv
