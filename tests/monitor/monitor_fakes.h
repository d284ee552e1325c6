/*
 * Test doubles that let monitor tests drive the system seams directly. FakeWatcher records each
 * thread start and stop instead of running a thread, and Report delivers a record under the
 * session of the last start, as that thread would. FakeWatcherFactory builds FakeWatchers that
 * share its existing-directory set and its alive set; each watcher removes itself from the alive
 * set when destroyed, so Find sees only live ones. FakeNotifier hands out rising root handles and
 * registrations derived from them, and counts every close and unregister per handle so tests can
 * spot doubles.
 */
#pragma once
// Fakes for the monitor's seams: a watcher whose thread is the test, a
// watcher factory, and a device notifier that counts every handle.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "monitor/device_notifier.h"
#include "monitor/dir_watch.h"
#include "monitor/drive_monitor.h"

namespace dv::test {

class FakeWatcher final : public DirectoryWatcher {
 public:
  FakeWatcher(std::string name, int tag, std::set<std::string>* existing = nullptr,
              std::set<FakeWatcher*>* alive = nullptr)
      : DirectoryWatcher(std::move(name), tag), existing_(existing), alive_(alive) {}
  ~FakeWatcher() override {
    // Stops before leaving the alive set, so Find never returns a watcher that is being destroyed.
    Stop();
    if (alive_) alive_->erase(this);
  }

  // Delivers a record as the thread of the current run would.
  void Report(int32_t value, std::string text) {
    // Carries the session stored by the last StartThread, so the record belongs to the current run
    // unless the test changes session first.
    Dispatch(std::make_unique<TdsFeedback>(std::move(text), value, session));
  }

  uint32_t session = 0;  // of the running thread
  int threadsStarted = 0;
  int threadsStopped = 0;
  bool failThreadStart = false;
  std::string startedDirectory;
  bool startedSubtree = false;

 protected:
  bool DirectoryExists(const std::string& d) override {
    // With no set given, every directory exists; otherwise only names that are in the set,
    // compared exactly.
    return existing_ == nullptr || existing_->count(d) > 0;
  }
  bool StartThread(const std::string& d, bool subtree, uint32_t s, std::string& error) override {
    // Fails before counting or storing anything, so threadsStarted and session keep their old
    // values.
    if (failThreadStart) {
      error = "no thread";
      return false;
    }
    ++threadsStarted;
    session = s;
    startedDirectory = d;
    startedSubtree = subtree;
    return true;
  }
  void StopThread() override { ++threadsStopped; }

 private:
  std::set<std::string>* existing_;
  std::set<FakeWatcher*>* alive_;
};

class FakeWatcherFactory final : public WatcherFactory {
 public:
  std::unique_ptr<DirectoryWatcher> CreateWatcher(const std::string& name, int tag) override {
    auto w = std::make_unique<FakeWatcher>(name, tag, &existingDirectories, &alive);
    alive.insert(w.get());
    ++createdCount;
    return w;
  }
  // The live watcher for a tag, or null.
  FakeWatcher* Find(int tag) {
    for (FakeWatcher* w : alive) {
      if (w->Tag() == tag) return w;
    }
    return nullptr;
  }

  std::set<std::string> existingDirectories;
  std::set<FakeWatcher*> alive;
  int createdCount = 0;
};

class FakeNotifier final : public DeviceNotifier {
 public:
  intptr_t OpenRoot(char letter) override {
    // A letter in failOpen gets the invalid handle and uses up no handle number.
    if (failOpen.count(letter)) return kInvalidRootHandle;
    const intptr_t h = nextHandle++;
    open.insert(h);
    return h;
  }
  void CloseRoot(intptr_t handle) override {
    // Counts closes even of handles that are not open, so closing one handle twice shows as 2.
    ++closes[handle];
    open.erase(handle);
  }
  intptr_t Register(intptr_t rootHandle) override {
    if (failRegister) return 0;
    // The root handle plus 1000, e.g. the first root 100 gives 1100, so tests can work out the
    // registration; 0 stands for failure.
    const intptr_t r = 1000 + rootHandle;
    registered.insert(r);
    return r;
  }
  bool Unregister(intptr_t registration) override {
    ++unregisters[registration];
    // Counts every call but returns true only for a live registration, so a second unregister
    // shows as count 2 and returns false.
    return registered.erase(registration) > 0;
  }

  std::set<char> failOpen;
  bool failRegister = false;
  intptr_t nextHandle = 100;
  std::set<intptr_t> open;
  std::set<intptr_t> registered;
  std::map<intptr_t, int> closes;
  std::map<intptr_t, int> unregisters;
};

}  // namespace dv::test
