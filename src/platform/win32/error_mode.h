#pragma once
// Keeps the system's critical-error dialogs ("There is no disk in the
// drive") away from this thread for the lifetime of a scope. Per thread, so
// the path test threads never change the main thread's mode.

#include <windows.h>

namespace dv {

class QuietErrorMode {
 public:
  QuietErrorMode() {
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous_);
  }
  ~QuietErrorMode() { SetThreadErrorMode(previous_, nullptr); }
  QuietErrorMode(const QuietErrorMode&) = delete;
  QuietErrorMode& operator=(const QuietErrorMode&) = delete;

 private:
  DWORD previous_ = 0;
};

}  // namespace dv
