#include "monitor/win32/monitor_thread.h"

#include <process.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "monitor/feedback.h"
#include "monitor/notify_decoder.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_handle.h"

namespace dv {

// What the owner and the thread share; it outlives whichever lets go last,
// so a thread that is given up never touches freed memory.
struct MonitorThread::Shared {
  std::string directory;
  bool subtree = false;
  uint32_t session = 0;
  MonitorSystemCalls calls;
  UniqueHandle port;
  UniqueHandle ended;  // manual-reset, set as the thread leaves
  UniqueHandle armed;  // manual-reset, set once the first read is issued
  std::atomic<bool> stop{false};

  // The way to the window. Once closed nothing more is posted, so no report
  // reaches a watcher after its Stop has returned.
  std::mutex postLock;
  HWND window = nullptr;
  bool open = true;
};

namespace {

constexpr DWORD kCancelWaitMs = 2000;
constexpr DWORD kQueueFullRetryMs = 10;

// The request block: completion key, buffer and overlapped structure of the
// one outstanding read.
struct Request {
  UniqueHandle directory;
  alignas(DWORD) std::byte buffer[kChangeBufferBytes];
  OVERLAPPED overlapped{};
};

class Worker {
 public:
  explicit Worker(MonitorThread::Shared& s) : s_(s) {}

  void Run() {
    auto request = std::make_unique<Request>();
    request->directory = UniqueHandle(
        CreateFileW(Wide(s_.directory).c_str(), FILE_LIST_DIRECTORY,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr));
    if (!request->directory) return ReportLastError();
    if (!CreateIoCompletionPort(request->directory.get(), s_.port.get(),
                                reinterpret_cast<ULONG_PTR>(request.get()), 0)) {
      return ReportLastError();
    }
    if (!Arm(*request)) return ReportLastError();
    SetEvent(s_.armed.get());
    bool pending = true;
    if (!Report(s_.directory, kFeedbackStarted)) s_.stop = true;
    std::vector<DecodedChange> changes;
    while (!s_.stop) {
      DWORD bytes = 0;
      ULONG_PTR key = 0;
      OVERLAPPED* overlapped = nullptr;
      const BOOL ok = s_.calls.dequeue(s_.port.get(), &bytes, &key, &overlapped, INFINITE);
      const DWORD error = ok ? 0 : GetLastError();
      if (overlapped == nullptr) {  // the owner's wake-up (key 0), or the port failed
        if (!ok && !s_.stop) ReportError(error);
        break;
      }
      pending = false;
      if (s_.stop) break;
      if (!ok && error != ERROR_NOTIFY_ENUM_DIR) {
        // The share or the medium went away, or access was withdrawn: say so
        // and end, rather than re-arm a read that can only fail again.
        ReportError(error);
        break;
      }
      if (!ok || bytes == 0) {
        if (!Report(s_.directory, kFeedbackChangesLost)) break;
      } else if (!Deliver(*request, bytes, changes)) {
        break;
      }
      if (s_.stop) break;
      if (!Arm(*request)) {
        ReportLastError();
        break;
      }
      pending = true;
    }
    if (pending && !Drain(*request)) {
      // The system still owns the buffer and may yet write its status into
      // it: give the block up for good rather than free memory in use.
      (void)request.release();
    }
  }

 private:
  bool Arm(Request& r) {
    std::memset(&r.overlapped, 0, sizeof r.overlapped);
    return s_.calls.read(r.directory.get(), r.buffer, kChangeBufferBytes, s_.subtree,
                         FILE_NOTIFY_CHANGE_DIR_NAME, nullptr, &r.overlapped, nullptr) != 0;
  }

  // Cancels the outstanding read and waits until the system is done with it.
  bool Drain(Request& r) {
    CancelIoEx(r.directory.get(), &r.overlapped);
    for (;;) {
      DWORD bytes = 0;
      ULONG_PTR key = 0;
      OVERLAPPED* overlapped = nullptr;
      const BOOL ok =
          GetQueuedCompletionStatus(s_.port.get(), &bytes, &key, &overlapped, kCancelWaitMs);
      if (overlapped == &r.overlapped) return true;
      if (!ok && overlapped == nullptr) return false;  // timed out, or the port failed
    }
  }

  bool Deliver(Request& r, DWORD bytes, std::vector<DecodedChange>& changes) {
    changes.clear();
    const DecodeResult result =
        DecodeNotifyBuffer(std::span<const std::byte>(r.buffer, bytes), s_.directory, changes);
    for (auto& c : changes) {
      if (s_.stop) return false;
      if (!Report(std::move(c.path), c.action)) return false;
    }
    if (result.status != DecodeStatus::kOk) return Report(s_.directory, kFeedbackChangesLost);
    return true;
  }

  void ReportLastError() { ReportError(GetLastError()); }
  void ReportError(DWORD error) {
    Report("An error occured in FileMonitorThread.  Message : " + SystemErrorText(error),
           kFeedbackError);
  }

  // False when the record could not be handed over (stopped, or the window
  // is gone): it is freed here and the thread has no one left to talk to.
  bool Report(std::string text, int32_t value) {
    auto record = std::make_unique<TdsFeedback>(std::move(text), value, s_.session);
    for (;;) {
      DWORD error = 0;
      {
        std::lock_guard lock(s_.postLock);
        if (!s_.open) return false;
        if (PostMessageW(s_.window, kFeedbackMessage, 0, reinterpret_cast<LPARAM>(record.get()))) {
          (void)record.release();  // the window's owner frees it
          return true;
        }
        error = GetLastError();
      }
      // A full message queue drains as the main thread works through it.
      if (error != ERROR_NOT_ENOUGH_QUOTA || s_.stop) return false;
      Sleep(kQueueFullRetryMs);
    }
  }

  MonitorThread::Shared& s_;
};

}  // namespace

std::unique_ptr<MonitorThread> MonitorThread::Start(std::string directory, bool subtree,
                                                    HWND window, uint32_t session,
                                                    std::string& error, MonitorSystemCalls calls) {
  auto shared = std::make_shared<Shared>();
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  shared->directory = std::move(directory);
  shared->subtree = subtree;
  shared->session = session;
  shared->calls = calls;
  shared->window = window;
  shared->port = UniqueHandle(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1));
  shared->ended = UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  shared->armed = UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!shared->port || !shared->ended || !shared->armed) {
    error = SystemErrorText(GetLastError());
    return nullptr;
  }
  std::unique_ptr<MonitorThread> t(new MonitorThread());
  t->shared_ = shared;
  // The thread owns one reference of its own, released as it leaves.
  auto own = std::make_unique<std::shared_ptr<Shared>>(shared);
  const uintptr_t h = _beginthreadex(nullptr, 0, &MonitorThread::Main, own.get(), 0, nullptr);
  if (h == 0) {
    error = SystemErrorText(GetLastError());
    return nullptr;
  }
  (void)own.release();  // the thread's now
  t->thread_ = UniqueHandle(reinterpret_cast<HANDLE>(h));
  t->joined_ = false;
  // Changes made before the first read is issued are never reported, and
  // callers (a rescan that restarts monitoring) go on right after Start: wait
  // until watching has begun, but only briefly, as a slow network drive may
  // take long to open and the main thread must not hang on it.
  const HANDLE ready[] = {shared->armed.get(), shared->ended.get()};
  WaitForMultipleObjects(2, ready, FALSE, kArmWaitMs);
  return t;
}

unsigned __stdcall MonitorThread::Main(void* context) {
  const std::unique_ptr<std::shared_ptr<Shared>> own(
      static_cast<std::shared_ptr<Shared>*>(context));
  const std::shared_ptr<Shared> shared = *own;
  Worker(*shared).Run();
  SetEvent(shared->ended.get());
  return 0;
}

bool MonitorThread::Ended() const {
  return !shared_ || WaitForSingleObject(shared_->ended.get(), 0) == WAIT_OBJECT_0;
}

bool MonitorThread::Stop(DWORD timeoutMs) {
  if (stopped_) return joined_;
  stopped_ = true;
  if (!thread_) return joined_;
  shared_->stop = true;
  {
    std::lock_guard lock(shared_->postLock);
    shared_->open = false;
  }
  PostQueuedCompletionStatus(shared_->port.get(), 0, 0, nullptr);
  joined_ = WaitForSingleObject(thread_.get(), timeoutMs) == WAIT_OBJECT_0;
  // Given up or not, the handle goes; a thread still running keeps its own
  // reference to what it uses and frees it when it ends.
  thread_.Reset();
  return joined_;
}

}  // namespace dv
