// Timing of the folder actions on the real system (run under Wine by hand):
//   actions_timing [rounds]
// 1. the clipboard copy of a long path;
// 2. starting a command line (cmd.exe /c exit) until the program has ended;
// 3. raising browser windows among many top-level windows;
// 4. Explore on a network drive whose server never answers: the action
//    must come back after one timed test, with nothing started.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actions/folder_actions.h"
#include "actions/win32/browser_windows.h"
#include "drives/path_test.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_launcher.h"
#include "platform/win32/window_base.h"
#include "timing.h"

namespace dv {
namespace {

using bench::NowMs;

// Runs step `rounds` times and returns the wall times in ms, sorted ascending so that Print can
// read the median and the maximum by position.
template <typename F>
std::vector<double> Times(int rounds, F&& step) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    const double start = NowMs();
    step();
    times.push_back(NowMs() - start);
  }
  std::sort(times.begin(), times.end());
  return times;
}

// Because the input is sorted, index size/2 is the median and back() is the maximum: with 200
// rounds these are elements 100 and 199. An empty vector has no element to read.
void Print(const char* what, const std::vector<double>& sorted) {
  std::printf("%-44s median %8.3f ms   max %8.3f ms   (%zu rounds)\n", what,
              sorted[sorted.size() / 2], sorted.back(), sorted.size());
}

// Everything answers at once except the timed test, which asks a server
// that never answers.
class SilentServerHooks final : public ActionHooks {
 public:
  // The probe handed to RunTimedTest sleeps 10 s and then answers true. The caller's timeoutMs
  // decides how long the action waits for it.
  bool TestPath(const std::string&, int timeoutMs) override {
    return RunTimedTest(
        [] {
          Sleep(10000);
          return true;
        },
        std::chrono::milliseconds(timeoutMs));
  }
  void DriveOnline(int) override {}
  // Counts the calls that take the drive offline. The total is printed after the Explore timing.
  void DriveOffline(int) override { ++offline; }
  void RefreshDriveList() override {}
  bool IsShiftHeld() override { return false; }
  void HideMain() override {}
  void Wait(int) override {}
  void RaiseBrowserWindows(const std::string&) override {}
  bool CatalogFileExists(int) override { return false; }
  bool LoadCatalog(int) override { return false; }
  void ShowInvalidCatalogMessage(int) override {}
  bool StartMonitoring(int) override { return false; }
  void RebuildDriveFilter() override {}
  int offline = 0;
};

// Says yes to every question and OK to every typed message. It counts plain and typed messages in
// `shown`, so nothing blocks on a dialog.
class QuietDialogs final : public UserDialogs {
 public:
  bool Ask(const std::string&, const std::string&, const std::string&, int) override {
    return true;
  }
  void ShowPlainMessage(const std::string&) override { ++shown; }
  int ShowTypedMessage(const std::string&, MessageType, MessageButtons) override {
    ++shown;
    return kResultOk;
  }
  void ShowSystemMessage(const std::string&, const std::string&, unsigned) override {}
  int shown = 0;
};

// Every launch call reports success without starting anything and adds one to `calls`. The
// "programs started" figure is therefore the number of launcher calls the actions made.
class CountingLauncher final : public Launcher {
 public:
  bool ShellOpen(const std::string&, const std::string&, bool) override { return ++calls, true; }
  bool ShellFind(const std::string&) override { return ++calls, true; }
  bool StartProgram(const std::string&, const std::string&, bool) override { return ++calls, true; }
  bool SetClipboardText(const std::string&) override { return ++calls, true; }
  int calls = 0;
};

// The clipboard and command-line timings use the real launcher. The Explore timing uses the
// counting launcher, so nothing is opened on the silent drive.
int Run(int rounds) {
  Win32Launcher launcher;
  // Segments of 17 bytes, each with accented bytes and an ampersand, are added until the path
  // reaches at least 240 bytes: 7 + 14 × 17 = 245.
  std::string longPath = "C:\\Data";
  while (longPath.size() < 240) longPath += "\\Folder \xE9t\xE9 (a&b)";
  Print("clipboard: copy a 240-character path", Times(rounds, [&] {
          if (!launcher.SetClipboardText(longPath)) std::printf("  clipboard refused\n");
        }));

  // Starting a process is slow, so this uses a tenth of the rounds but at least 3. The default 200
  // gives 20.
  Print("cmd.exe /c exit: start until ended", Times(std::max(3, rounds / 10), [&] {
          UniqueHandle process;
          // Each round waits up to 30 s for cmd.exe to end. If the start fails, the round times
          // only the failed start.
          if (StartCommandLine("cmd.exe /c exit", "", false, &process)) {
            WaitForSingleObject(process.get(), 30000);
          }
        }));

  // Ownerless windows of the browser's class: the default handling.
  RegisterWindowClass(WindowClass{.name = L"CabinetWClass", .cursor = nullptr});
  // These are 300 top-level windows of that class, titled C:\Other\0 to C:\Other\299. None of them
  // carries the path that is raised below.
  std::vector<HWND> windows;
  for (int i = 0; i < 300; ++i) {
    const std::wstring title = L"C:\\Other\\" + std::to_wstring(i);
    windows.push_back(CreateWindowExW(0, L"CabinetWClass", title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0,
                                      100, 100, nullptr, nullptr, GetModuleHandleW(nullptr),
                                      nullptr));
  }
  Print("raise browser windows among 300 of them",
        Times(rounds, [] { RaiseBrowserWindows("C:\\Nowhere"); }));
  // The windows are destroyed before the network timing, so they do not linger during it.
  for (const HWND w : windows) DestroyWindow(w);

  // After the table is set up, only the letter of slot 13 ('N' - 'A') is set, which gives N:\Docs
  // a drive to resolve to.
  DriveTable drives;
  drives.InitDriveTable();
  drives['N' - 'A'].letter = "N";
  Options options;
  options.FileExplorer = "C:\\windows\\explorer.exe /e";
  QuietDialogs dialogs;
  CountingLauncher counting;
  Win32FileSystem fs;
  SilentServerHooks hooks;
  // The actions get the quiet dialogs, the counting launcher, the real file system and the hooks
  // whose path test never answers in time.
  FolderActions actions(drives, options, dialogs, counting, fs, hooks, "C:\\windows");
  // Only 3 rounds are run, because each round can last as long as a path-test timeout.
  Print("Explore on a silent network drive", Times(3, [&] { actions.ExploreFolder("N:\\Docs"); }));
  std::printf("  programs started: %d, messages: %d, drive taken offline: %d times\n",
              counting.calls, dialogs.shown, hooks.offline);
  return 0;
}

}  // namespace
}  // namespace dv

int main(int argc, char** argv) {
  // The first argument gives the number of rounds; the default is 200.
  return dv::Run(argc > 1 ? std::atoi(argv[1]) : 200);
}
