#pragma once
// The directory watcher: watches one directory tree through a monitor
// thread and raises the thread's reports as events on the main thread. This
// is its portable half (properties, start/stop rules, the dispatcher); the
// platform half supplies the thread and the message window.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "monitor/feedback.h"

namespace dv {

class DirectoryWatcher;

// Raised on the main thread, the watcher being the sender. A handler may
// stop or start its watcher, but must not destroy it.
class DirWatchEvents {
 public:
  virtual ~DirWatchEvents() = default;
  virtual void OnDirWatchStarted(DirectoryWatcher& /*sender*/, const std::string& /*dirName*/,
                                 bool /*watchSubFolders*/) {}
  virtual void OnDirWatchStopped(DirectoryWatcher& /*sender*/) {}
  virtual void OnNewFileCreated(DirectoryWatcher& /*sender*/, const std::string& /*fileName*/) {}
  virtual void OnFileChanged(DirectoryWatcher& /*sender*/, const std::string& /*fileName*/) {}
  virtual void OnFileDeleted(DirectoryWatcher& /*sender*/, const std::string& /*fileName*/) {}
  virtual void OnFileRenamed(DirectoryWatcher& /*sender*/, const std::string& /*oldFileName*/,
                             const std::string& /*newFileName*/) {}
  // The thread has ended; the watcher is inactive again and can be started.
  virtual void OnFileError(DirectoryWatcher& /*sender*/, const std::string& /*errorMessage*/) {}
  // The system dropped reports: the tree below dirName may differ from
  // what the events told.
  virtual void OnChangesLost(DirectoryWatcher& /*sender*/, const std::string& /*dirName*/) {}
};

inline constexpr std::string_view kUnknownOldName = "unknown";

class DirectoryWatcher {
 public:
  DirectoryWatcher(std::string name, int tag) : name_(std::move(name)), tag_(tag) {}
  virtual ~DirectoryWatcher() = default;  // the platform half stops the thread
  DirectoryWatcher(const DirectoryWatcher&) = delete;
  DirectoryWatcher& operator=(const DirectoryWatcher&) = delete;

  const std::string& Name() const { return name_; }
  int Tag() const { return tag_; }
  void SetEvents(DirWatchEvents* events) { events_ = events; }

  const std::string& DirectoryToWatch() const { return directory_; }
  bool WatchSubDirectories() const { return subtree_; }
  bool Active() const { return active_; }
  // The run whose reports are taken; 0 while inactive.
  uint32_t Session() const { return session_; }

  // Changing a property of an active watcher restarts it; false (with the
  // reason) when that restart failed.
  bool SetDirectoryToWatch(std::string_view value, std::string& error);
  bool SetWatchSubDirectories(bool value, std::string& error);

  // Nothing when already active. False with the reason when the directory
  // is missing or the thread cannot start.
  bool Start(std::string& error);
  // Always returns; no event of the stopped run is raised afterwards.
  void Stop();

  // One record from the thread, on the main thread. Frees it.
  void Dispatch(FeedbackPtr record);

 protected:
  virtual bool DirectoryExists(const std::string& directory) = 0;
  virtual bool StartThread(const std::string& directory, bool subtree, uint32_t session,
                           std::string& error) = 0;
  // Ends the thread, or gives it up when it does not end in time.
  virtual void StopThread() = 0;

 private:
  std::string name_;
  int tag_;
  DirWatchEvents* events_ = nullptr;
  std::string directory_;
  bool subtree_ = false;
  bool active_ = false;
  uint32_t session_ = 0;      // of the running thread; 0 when none
  uint32_t lastSession_ = 0;  // sessions are never reused
  std::string pendingOldName_{kUnknownOldName};
};

}  // namespace dv
