#pragma once
// Serves the window messages that are waiting, for work that runs on the
// main thread (a scan calls it once per folder). Asking the system whether
// anything waits is itself a round trip (under Wine, one to its server), so
// the queue is looked at no more than once per interval; in between a call
// costs a tick-count read.

#include <windows.h>

namespace dv {

class MessagePump {
 public:
  explicit MessagePump(ULONGLONG intervalMs = 15) : interval_(intervalMs) {}
  // Dispatches what waits; a quit request is put back for the main loop.
  void PumpPending();
  // The same, now, whatever the interval.
  void PumpNow();

 private:
  ULONGLONG interval_;
  ULONGLONG last_ = 0;
};

}  // namespace dv
