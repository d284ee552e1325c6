#include <process.h>
#include <windows.h>

#include <memory>

#include "drives/detached_thread.h"

namespace dv {
namespace {

struct Start {
  void (*body)(void*);
  void* argument;
};

unsigned __stdcall Run(void* raw) {
  const std::unique_ptr<Start> start(static_cast<Start*>(raw));
  start->body(start->argument);
  return 0;
}

}  // namespace

// Not std::thread: with MinGW's threads, detaching a thread that has already
// ended fails, and the std::thread left behind ends the program.
bool StartDetachedThread(void (*body)(void*), void* argument) {
  auto start = std::make_unique<Start>(Start{body, argument});
  const uintptr_t thread = _beginthreadex(nullptr, 0, Run, start.get(), 0, nullptr);
  if (thread == 0) return false;
  start.release();  // the thread owns it now
  CloseHandle(reinterpret_cast<HANDLE>(thread));
  return true;
}

}  // namespace dv
