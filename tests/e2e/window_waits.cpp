#include "window_waits.h"

#include <cstdio>
#include <cstdlib>

#include "driver_common.h"
#include "platform/win32/wide.h"
#include "shell/win32/single_instance.h"

namespace dv::e2e {
namespace {

// Polls until find() holds; false when the time ran out first.
template <class Find>
bool PollFor(int seconds, Find find) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  for (;;) {
    if (find()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(50);
  }
}

int Seconds(int argc, wchar_t** argv, int index) {
  return argc > index ? _wtoi(argv[index]) : 20;
}

int TimedOut(const char* what, const std::wstring& name, int seconds) {
  std::printf("timed out after %d s waiting for %s %s\n", seconds, what, Narrow(name).c_str());
  return 1;
}

// Sent messages are served before posted ones: the first answer can come
// while a posted message still waits; the second only after the loop has
// taken it.
void Drain(HWND window) {
  WaitIdle(window);
  WaitIdle(window);
}

}  // namespace

int RunWaitCommand(const std::wstring& command, int argc, wchar_t** argv) {
  if ((command == L"window" || command == L"nowindow") && argc > 2) {
    const std::wstring name = argv[2];
    const int seconds = Seconds(argc, argv, 3);
    const bool present = command == L"window";
    if (PollFor(seconds, [&] { return (VisibleTop(name) != nullptr) == present; })) return 0;
    return TimedOut(present ? "a visible window" : "no more window", name, seconds);
  }
  if (command == L"drain") {
    HWND main = FindRunningMainWindow();
    if (!main) {
      std::printf("no Dirvane window\n");
      return 1;
    }
    Drain(main);
    return 0;
  }
  if (command == L"painted") {
    const std::wstring name = argc > 2 ? argv[2] : L"";
    const int seconds = Seconds(argc, argv, 3);
    HWND window = nullptr;
    const bool shown = PollFor(seconds, [&] {
      window = name.empty() ? FindRunningMainWindow() : VisibleTop(name);
      return window && IsWindowVisible(window);
    });
    if (!shown)
      return TimedOut("the window to be shown:", name.empty() ? L"Dirvane" : name, seconds);
    Drain(window);
    // Paints what is due now, in the window's own thread, children too.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    WaitIdle(window);
    return 0;
  }
  return -1;
}

}  // namespace dv::e2e
