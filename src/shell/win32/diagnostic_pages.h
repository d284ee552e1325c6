#pragma once
// The two pages of diagnostic mode. "Folder Monitor" lists every folder
// change the monitors applied, and below them the monitors' and device
// notifications' trace lines, newest last, never cleared while the program
// runs. "SysInfo" shows the system information read at
// start-up. Both are hidden in normal use.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {

// A debugger is attached, or DIRVANE_DIAGNOSTIC is "1" (support and tests).
bool DiagnosticMode();

class FolderMonitorPage final : private Window {
 public:
  explicit FolderMonitorPage(HWND parent);
  ~FolderMonitorPage() override;

  using Window::Handle;
  // A row stamped with the local date and time in the system's short date
  // and long time formats.
  void AddRow(std::string_view action, std::string_view path1, std::string_view path2);
  void AddTrace(std::string_view line);
  HWND List() const { return list_; }
  HWND TraceList() const { return trace_; }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Layout();

  UniqueFont font_;
  HWND list_ = nullptr;
  HWND trace_ = nullptr;
};

class SysInfoPage final : private Window {
 public:
  SysInfoPage(HWND parent, const std::vector<std::string>& lines);
  ~SysInfoPage() override;

  using Window::Handle;
  HWND List() const { return list_; }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  UniqueFont font_;
  UniqueBrush sky_;
  HWND list_ = nullptr;
};

}  // namespace dv
