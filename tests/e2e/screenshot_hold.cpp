/*
 * Runs in the driver's own process and shows a window the program displays only briefly, either a
 * real scan's progress window or the splash, then keeps it on screen until another driver call
 * signals a named event or the time runs out. For a scan it builds a full scanner over a single
 * fake drive entry, with stub dialogs and a stub event log. The hook counts pump calls and blocks
 * inside the fifth one, pumping messages meanwhile so the window keeps painting. After release the
 * scan runs to its end and its catalog file is removed.
 */
#include "screenshot_hold.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "building/catalog_task.h"
#include "building/drive_scanner.h"
#include "building/scan_progress.h"
#include "building/win32/message_pump.h"
#include "building/win32/progress_window.h"
#include "catalog/catalog_files.h"
#include "catalog/drive_table.h"
#include "platform/win32/msxml_com.h"
#include "platform/win32/msxml_xml.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_folder_enumerator.h"
#include "platform/win32/win32_handle.h"
#include "shell/win32/splash_window.h"

namespace dv::e2e {

namespace {

// Between the holder and the driver call that releases it.
constexpr wchar_t kReleaseEvent[] = L"DirvaneE2eScreenshotRelease";

// A scan in a test never waits for a person: what would be shown is
// printed and answered with the first button.
class PrintedDialogs final : public UserDialogs {
 public:
  // Every question is answered yes.
  bool Ask(const std::string& text, const std::string&, const std::string&, int) override {
    std::printf("question: %s\n", text.c_str());
    return true;
  }
  void ShowPlainMessage(const std::string& text) override {
    std::printf("message: %s\n", text.c_str());
  }
  int ShowTypedMessage(const std::string& text, MessageType, MessageButtons) override {
    std::printf("message: %s\n", text.c_str());
    // Every typed message gets the OK result.
    return kResultOk;
  }
  void ShowSystemMessage(const std::string& text, const std::string&, unsigned) override {
    std::printf("message: %s\n", text.c_str());
  }
};

class UnwrittenEventLog final : public EventLog {
 public:
  // Nothing is written; success is reported every time.
  bool LogEvent(const std::string&, const std::string&, bool) override { return true; }
  void RaiseNewWarnings() override {}
};

// Serves the scan's windows and, at the fifth folder, holds until released.
class HoldingHooks final : public ScanHooks {
 public:
  HoldingHooks(HANDLE release, ULONGLONG limitMs) : release_(release), limitMs_(limitMs) {}

  void PumpMessages() override {
    pump_.PumpNow();
    // Only the fifth call holds. Later calls push the count past 5, so it never equals 5 again.
    if (++folders_ == 5) Hold();
  }

  // Set only when the event fires before the limit. HoldProgress turns it into the exit code.
  bool released = false;

 private:
  void Hold() {
    std::printf("held\n");
    std::fflush(stdout);
    const ULONGLONG end = GetTickCount64() + limitMs_;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
      HANDLE events[] = {release_};
      // Wakes on the release event or on any input for this thread. Input is pumped so the
      // progress window goes on painting. The remaining time is recomputed on each pass, and a
      // timeout ends the loop because now reaches end.
      const DWORD woke =
          MsgWaitForMultipleObjects(1, events, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
      if (woke == WAIT_OBJECT_0) {
        released = true;
        return;
      }
      pump_.PumpNow();
    }
  }

  HANDLE release_;
  ULONGLONG limitMs_;
  MessagePump pump_;
  int folders_ = 0;
};

// The process id keeps concurrent holders from sharing a folder. The trailing backslash is trimmed
// so the separator is not doubled.
std::string TempFolder() {
  wchar_t buffer[MAX_PATH];
  GetTempPathW(MAX_PATH, buffer);
  std::string path = Narrow(buffer);
  if (path.back() == '\\') path.pop_back();
  return path + "\\dv_hold" + std::to_string(GetCurrentProcessId());
}

int HoldProgress(std::string letter, int seconds) {
  // The letter is upper-cased before it is looked up.
  for (char& c : letter) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const int index = DriveIndex(letter);
  if (!DriveTable::ValidIndex(index)) {
    std::printf("no drive %s\n", letter.c_str());
    // 2 marks bad input, as distinct from 1 for a hold that was never released.
    return 2;
  }
  // Manual reset, initially clear, and named so that "release" can open it from another process.
  // Once set, it stays set.
  const UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, kReleaseEvent));
  const ComScope com;
  Win32FileSystem fs;
  MsxmlFactory xml;
  PrintedDialogs dialogs;
  UnwrittenEventLog log;
  HoldingHooks hooks(release.get(), static_cast<ULONGLONG>(seconds) * 1000);
  const std::string dataFolder = TempFolder();
  IoError error;
  fs.CreateDirectories(dataFolder, error);

  DriveTable drives;
  drives.InitDriveTable();
  // The slot is marked fixed and reachable so the scanner accepts it.
  DriveSlot& slot = drives[index];
  slot.letter = DriveLetter(index);
  slot.kind = DriveKind::kFixed;
  slot.label = "Shot";
  slot.serial = 0x5407;
  slot.reachability = Reachability::kReachable;
  CatalogTree tree;
  tree.ShowNoCatalogNode(kNoCatalogText);
  CatalogFiles files({drives, tree, fs, xml, dialogs, log, hooks, dataFolder, "C:\\Dirvane.exe"});
  Win32ProgressWindow window(GetModuleHandleW(nullptr));
  ScanProgress progress({window, log, [] { return true; }, [] { return 0; }});
  window.Attach(&progress);
  CatalogTask task;
  ScanOptions options;
  Win32FolderEnumerator enumerator;
  DriveScanner scanner({drives, tree, files, fs, enumerator, dialogs, log, hooks, progress, task,
                        options, dataFolder});
  scanner.scanList = {slot.letter};
  // Blocks until the scan finishes; the hold happens inside it through the hooks.
  scanner.ScanDrives(ScanMode::kInteractive);

  fs.RemoveFile(dataFolder + "\\" + CatalogFileName(slot), error);
  // RemoveDirectoryW fails if anything else is still left in the folder.
  RemoveDirectoryW(Wide(dataFolder).c_str());
  if (!hooks.released) std::printf("not released: fewer than five folders, or out of time\n");
  return hooks.released ? 0 : 1;
}

// The splash as the program shows it, held until released.
int HoldSplash(const std::string& hotKeyText, int seconds) {
  const UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, kReleaseEvent));
  SplashWindow splash;
  if (!splash.Open()) return 1;
  splash.SetHotKeyText(hotKeyText);
  splash.Show();
  std::printf("held\n");
  std::fflush(stdout);
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    HANDLE events[] = {release.get()};
    const DWORD woke =
        MsgWaitForMultipleObjects(1, events, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    // Between waits, messages are dispatched directly so the splash stays painted.
    if (woke == WAIT_OBJECT_0) return 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  std::printf("not released: out of time\n");
  return 1;
}

}  // namespace

int RunHoldCommand(const std::wstring& command, int argc, wchar_t** argv) {
  if (command == L"release") {
    const UniqueHandle release(OpenEventW(EVENT_MODIFY_STATE, FALSE, kReleaseEvent));
    // OpenEventW fails when no holder has created the event, which gives 1.
    return release && SetEvent(release.get()) ? 0 : 1;
  }
  if (command != L"hold") return -1;
  // argv[2] is the kind and argv[3] its argument; both are required.
  if (argc < 4) return 2;
  // Defaults to 60 s. A non-numeric value gives 0, so the deadline has already passed: a progress
  // hold then never pauses and ends with 1.
  const int seconds = argc > 4 ? _wtoi(argv[4]) : 60;
  if (std::wstring(argv[2]) == L"progress") return HoldProgress(Narrow(argv[3]), seconds);
  if (std::wstring(argv[2]) == L"splash") return HoldSplash(Narrow(argv[3]), seconds);
  return 2;
}

}  // namespace dv::e2e
