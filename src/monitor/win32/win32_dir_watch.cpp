/*
 * Runs the Windows side of a directory watcher. A message window on the owning thread receives the
 * records that the monitor thread posts as kFeedbackMessage, and hands each one to Dispatch.
 * StartThread and StopThread replace or end that single monitor thread. The destructor ends the
 * thread before it empties the queue, so no record is left behind unfreed.
 */
#include "monitor/win32/win32_dir_watch.h"

#include "monitor/feedback.h"
#include "platform/win32/wide.h"

namespace dv {

void DiscardQueuedFeedback(HWND window) {
  if (!window) return;
  MSG msg;
  // Only kFeedbackMessage is removed from the queue. Other messages for the window stay queued.
  while (PeekMessageW(&msg, window, kFeedbackMessage, kFeedbackMessage, PM_REMOVE | PM_NOYIELD)) {
    // The temporary FeedbackPtr takes each record and is destroyed at once, which frees it.
    FeedbackPtr(reinterpret_cast<TdsFeedback*>(msg.lParam));
  }
}

Win32DirectoryWatcher::Win32DirectoryWatcher(std::string name, int tag)
    : DirectoryWatcher(std::move(name), tag),
      window_([this](HWND h, UINT m, WPARAM w, LPARAM l) { return OnMessage(h, m, w, l); }) {}

Win32DirectoryWatcher::~Win32DirectoryWatcher() {
  Stop();
  StopThread();  // a thread that ended by itself is collected too
  // This runs after the thread is gone, so nothing can post a new record once the queue has been
  // emptied.
  DiscardQueuedFeedback(window_.hwnd());
}

LRESULT Win32DirectoryWatcher::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A nonzero answer lets the session end without this window objecting.
  if (message == WM_QUERYENDSESSION) return 1;
  if (message == kFeedbackMessage) {
    // From here FeedbackPtr owns the record that the monitor thread posted.
    Dispatch(FeedbackPtr(reinterpret_cast<TdsFeedback*>(lParam)));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool Win32DirectoryWatcher::DirectoryExists(const std::string& directory) {
  // An empty disc drive must not bring up the system's "insert a disk" box.
  DWORD oldMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
  const DWORD attributes = GetFileAttributesW(Wide(directory).c_str());
  // The earlier mode is restored, so later calls on this thread behave as before.
  SetThreadErrorMode(oldMode, nullptr);
  // A path that names a file, not a folder, also gives false.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32DirectoryWatcher::StartThread(const std::string& directory, bool subtree,
                                        uint32_t session, std::string& error) {
  if (!window_.hwnd()) {
    error = "The watcher has no message window.";
    return false;
  }
  // Any earlier thread is ended first, so at most one thread posts to the window.
  StopThread();
  thread_ = MonitorThread::Start(directory, subtree, window_.hwnd(), session, error);
  return thread_ != nullptr;
}

void Win32DirectoryWatcher::StopThread() {
  if (!thread_) return;
  // Kept for LastStopJoined.
  lastStopJoined_ = thread_->Stop();
  thread_.reset();
}

}  // namespace dv
