/*
 * Stub views that do nothing let the scan code run in a benchmark with no window or log attached.
 * Each call returns at once. Text is measured as a fixed 6 units per byte against a 251-unit line,
 * so any layout that depends on width is the same on every run.
 */
#pragma once
// A progress view and event log that show nothing, for the scan benchmarks.

#include <string>
#include <string_view>

#include "building/scan_progress.h"
#include "platform/event_log.h"

namespace dv::bench {

class NullView final : public ProgressView {
 public:
  void Create() override {}
  void Destroy() override {}
  void SetVisible(bool) override {}
  void SetLine1(std::string_view) override {}
  void SetLine2(std::string_view, bool) override {}
  void SetBar(int, int, int) override {}
  int LineWidth() override { return 251; }
  // The width is the byte count times 6, so "abc" measures 18 and a 42-byte line (252) is just
  // wider than LineWidth.
  int TextWidth(std::string_view t) override { return 6 * static_cast<int>(t.size()); }
  void PostWatchdogTimeOut() override {}
};

class NullLog final : public EventLog {
 public:
  bool LogEvent(const std::string&, const std::string&, bool) override { return true; }
  void RaiseNewWarnings() override {}
};

}  // namespace dv::bench
