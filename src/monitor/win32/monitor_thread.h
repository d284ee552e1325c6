#pragma once
// The monitor thread: waits for the system's folder-name change reports on
// one directory tree (ReadDirectoryChangesW on an I/O completion port) and
// posts each one to its watcher's window as a heap record.

#include <windows.h>

#include <memory>
#include <string>

#include "platform/win32/win32_handle.h"

namespace dv {

// The two system calls the thread's loop rests on; tests put failing ones
// in their place.
struct MonitorSystemCalls {
  BOOL(WINAPI* dequeue)
  (HANDLE, LPDWORD, PULONG_PTR, LPOVERLAPPED*, DWORD) = &GetQueuedCompletionStatus;
  BOOL(WINAPI* read)
  (HANDLE, LPVOID, DWORD, BOOL, DWORD, LPDWORD, LPOVERLAPPED,
   LPOVERLAPPED_COMPLETION_ROUTINE) = &ReadDirectoryChangesW;
};

inline constexpr DWORD kMonitorStopTimeoutMs = 5000;
inline constexpr DWORD kChangeBufferBytes = 8192;
inline constexpr DWORD kArmWaitMs = 2000;

class MonitorThread {
 public:
  // Starts the thread and returns once it watches (or has failed, or after
  // kArmWaitMs). directory gets a trailing "\" when it has none. Null (with
  // the reason) when the thread could not be started. The thread reports
  // "started" once its first read is issued.
  static std::unique_ptr<MonitorThread> Start(std::string directory, bool subtree, HWND window,
                                              uint32_t session, std::string& error,
                                              MonitorSystemCalls calls = {});
  ~MonitorThread() { Stop(); }
  MonitorThread(const MonitorThread&) = delete;
  MonitorThread& operator=(const MonitorThread&) = delete;

  // Stops posting at once, wakes the thread and waits for it at most
  // timeoutMs. Always returns: true when the thread has ended; false when
  // it was given up (it then frees what it holds when it ends). Repeated
  // calls return the first result.
  bool Stop(DWORD timeoutMs = kMonitorStopTimeoutMs);
  // The thread has left (after an error, or when its window went away).
  bool Ended() const;

  struct Shared;

 private:
  MonitorThread() = default;
  static unsigned __stdcall Main(void* context);

  std::shared_ptr<Shared> shared_;
  // A plain Win32 thread: one that is given up is let go by closing its
  // handle, which is safe whether it has ended meanwhile or not.
  UniqueHandle thread_;
  bool stopped_ = false;
  bool joined_ = true;
};

}  // namespace dv
