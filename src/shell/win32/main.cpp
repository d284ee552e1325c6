// Dirvane's entry: one instance per user; a second start hands its request
// to the running one and ends.
#include <windows.h>

#include "platform/win32/msxml_com.h"
#include "platform/win32/wide.h"
#include "shell/command_line.h"
#include "shell/win32/main_window.h"
#include "shell/win32/single_instance.h"
#include "shell/win32/splash_window.h"

namespace {

// A start that finds the mutex taken while the first instance is still
// creating its window waits this long for the window to appear.
constexpr int kFindWindowTries = 30;
constexpr DWORD kFindWindowPause = 100;
// The splash stays this long once every window is made.
constexpr DWORD kSplashMs = 1000;

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const dv::ParsedStart start = dv::ParseStart(dv::SplitCommandLine(dv::Narrow(GetCommandLineW())));

  // Owned until the process ends; never released explicitly.
  static dv::UniqueHandle mutex;
  if (!dv::AcquireInstanceMutex(mutex)) {
    for (int i = 0; i < kFindWindowTries; ++i) {
      if (HWND running = dv::FindRunningMainWindow()) {
        dv::HandOver(running, start);
        break;
      }
      Sleep(kFindWindowPause);
    }
    return 0;
  }

  // COM for the whole run on the main thread: MSXML and the shell need it.
  const dv::ComScope com;
  // Made before the main window, whose start-up writes the hot-key hint.
  dv::SplashWindow splash;
  splash.Open();
  const auto mainWindow = dv::MainWindow::Create(start, &splash);
  if (!mainWindow) return 0;
  splash.ShowFor(kSplashMs);
  return mainWindow->RunMessageLoop();
}
