/*
 * Watches a folder through a change-notification handle that a worker thread waits on, alongside a
 * manual-reset stop event that the destructor signals before joining. Each wake on the change
 * handle posts at most one message until Taken clears posted_, and then re-arms the handle.
 */
#include "recent/win32/folder_change_notifier.h"

#include "platform/win32/wide.h"

namespace dv {
namespace {

class ChangeHandle {
 public:
  explicit ChangeHandle(HANDLE h) : h_(h) {}
  ~ChangeHandle() {
    if (h_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(h_);
  }
  ChangeHandle(const ChangeHandle&) = delete;
  ChangeHandle& operator=(const ChangeHandle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

}  // namespace

FolderChangeNotifier::FolderChangeNotifier(const std::string& folder, HWND target, UINT message)
    : target_(target), message_(message), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  const HANDLE change = FindFirstChangeNotificationW(
      Wide(folder).c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
  // If either the handle or the event failed, no thread starts and Watching stays false; the
  // handle is closed here because no ChangeHandle owns it yet.
  if (change == INVALID_HANDLE_VALUE || !stop_) {
    if (change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change);
    return;
  }
  watching_ = true;
  thread_ = std::thread([this, change] { Run(change); });
}

FolderChangeNotifier::~FolderChangeNotifier() {
  if (stop_) SetEvent(stop_.get());
  if (thread_.joinable()) thread_.join();
}

void FolderChangeNotifier::Run(HANDLE change) {
  const ChangeHandle owned(change);
  const HANDLE waits[2] = {stop_.get(), owned.get()};
  for (;;) {
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    // The stop event, or any wait result other than the change handle, ends the thread.
    if (woke != WAIT_OBJECT_0 + 1) return;
    if (!posted_.exchange(true)) PostMessageW(target_, message_, 0, 0);
    if (!FindNextChangeNotification(owned.get())) return;
  }
}

}  // namespace dv
