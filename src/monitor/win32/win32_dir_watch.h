#pragma once
// The directory watcher on Windows: a message-only window on the main
// thread that receives the records of its monitor thread.

#include <memory>

#include "monitor/dir_watch.h"
#include "monitor/drive_monitor.h"
#include "monitor/win32/monitor_thread.h"
#include "platform/win32/message_window.h"

namespace dv {

class Win32DirectoryWatcher final : public DirectoryWatcher {
 public:
  Win32DirectoryWatcher(std::string name, int tag);
  // Stops the thread and frees the records still queued for the window.
  ~Win32DirectoryWatcher() override;

  HWND Window() const { return window_.hwnd(); }
  // Whether the last stop saw its thread end (false: it was given up).
  bool LastStopJoined() const { return lastStopJoined_; }

 protected:
  bool DirectoryExists(const std::string& directory) override;
  bool StartThread(const std::string& directory, bool subtree, uint32_t session,
                   std::string& error) override;
  void StopThread() override;

 private:
  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  MessageWindow window_;
  std::unique_ptr<MonitorThread> thread_;
  bool lastStopJoined_ = true;
};

class Win32WatcherFactory final : public WatcherFactory {
 public:
  std::unique_ptr<DirectoryWatcher> CreateWatcher(const std::string& name, int tag) override {
    return std::make_unique<Win32DirectoryWatcher>(name, tag);
  }
};

// Frees the records of message 1131 still queued for a window (on the
// window's thread, once nothing posts to it any more).
void DiscardQueuedFeedback(HWND window);

}  // namespace dv
