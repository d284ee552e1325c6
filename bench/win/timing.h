#pragma once
// The clock and the figures of the Windows timing programs.

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "support/win32_pump.h"

namespace dv::bench {

// Milliseconds from the performance counter.
inline double NowMs() {
  static const double perMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / perMs;
}

// The value below which the share p of the times lie (p = 1: the largest).
inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Pumps until done() holds or limitMs has passed, looking every pollMs: the
// poll bounds how late an arrival is seen, so latency figures want it short.
inline bool PumpUntil(const std::function<bool()>& done, double limitMs, DWORD pollMs) {
  const double end = NowMs() + limitMs;
  while (!done()) {
    test::PumpMessages();
    if (NowMs() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, pollMs, QS_ALLINPUT);
  }
  return true;
}

}  // namespace dv::bench
