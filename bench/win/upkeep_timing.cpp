// Timing of the catalog upkeep on a drive letter (run by hand under Wine,
// on the machine of scripts/wine-drives, which has the fixed drive E:):
//   scripts/wine-drives wine build/windows/bench/win/upkeep_timing.exe [rounds] [folders]
// 1. mkdir on E: until the folder is in the catalog and a search lists it;
// 2. a rescan of E: (folders below the root) while another thread keeps
//    making folders: how many were made during the walk and whether all of
//    them are in the catalog afterwards;
// 3. the exit's stop during a burst of creations;
// 4. applying the most held creations there can be (all in one folder, the
//    costliest case) to a catalog.

#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "drives/win32/drive_image_list.h"
#include "monitor/folder_change_applier.h"
#include "platform/win32/msxml_xml.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_file_system.h"
#include "search/folder_search.h"
#include "settings/options.h"
#include "shell/win32/catalog_upkeep.h"
#include "support/upkeep_computer.h"
#include "support/win32_folders.h"
#include "timing.h"

namespace dv {
namespace {

constexpr int kE = 4;

using bench::NowMs;
using bench::Percentile;
using test::RemoveTree;

// Answers the questions a scan could ask with their first button, quietly.
class QuietDialogs final : public UserDialogs {
 public:
  bool Ask(const std::string& text, const std::string&, const std::string&, int) override {
    std::printf("  (dialog) %s\n", text.c_str());
    return true;
  }
  void ShowPlainMessage(const std::string& text) override {
    std::printf("  (message) %s\n", text.c_str());
  }
  int ShowTypedMessage(const std::string& text, MessageType, MessageButtons) override {
    std::printf("  (message) %s\n", text.c_str());
    return kResultOk;
  }
  void ShowSystemMessage(const std::string& text, const std::string&, unsigned) override {
    std::printf("  (message) %s\n", text.c_str());
  }
};

struct Computer : test::UpkeepComputer<QuietDialogs, UpkeepHooks> {
  explicit Computer(const std::string& base)
      : UpkeepComputer(base + "\\common", base + "\\user", "timing") {}
  size_t Found(std::string_view text) { return Search(text).foundCount; }
};

int Run(int rounds, int folders) {
  if (GetDriveTypeW(L"E:\\") != DRIVE_FIXED) {
    std::printf("no fixed drive E: (run through scripts/wine-drives)\n");
    return 1;
  }
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::string base = Narrow(temp) + "dv-upkeep-timing";
  RemoveTree(Wide(base), false);
  CreateDirectoryW(Wide(base).c_str(), nullptr);
  RemoveTree(L"E:", true);
  for (int i = 0; i < folders; ++i) {
    CreateDirectoryW((L"E:\\Folder " + std::to_wstring(i)).c_str(), nullptr);
  }
  {
    Computer first(base);
    first.upkeep->Start();
    first.upkeep->RescanDrive(kE);
    first.upkeep->StopForExit();
  }
  Computer pc(base);
  pc.upkeep->Start();
  if (!pc.upkeep->IsMonitorRunning(kE)) {
    std::printf("E: is not monitored\n");
    return 1;
  }

  // 1. mkdir until the search lists the folder.
  std::vector<double> latency;
  for (int i = 0; i < rounds; ++i) {
    const std::string name = "Latency Probe " + std::to_string(i);
    const double start = NowMs();
    CreateDirectoryW(Wide("E:\\" + name).c_str(), nullptr);
    if (!bench::PumpUntil([&] { return pc.Has("E:\\" + name); }, 10000, 2)) {
      std::printf("round %d: not seen\n", i);
      continue;
    }
    const bool found = pc.Found(name) == 1;
    latency.push_back(NowMs() - start);
    if (!found) std::printf("round %d: the search did not list it\n", i);
  }
  std::printf(
      "mkdir to catalog and search (%zu rounds, %d folders): median %.1f ms, p90 %.1f ms, "
      "max %.1f ms\n",
      latency.size(), folders, Percentile(latency, 0.5), Percentile(latency, 0.9),
      Percentile(latency, 1.0));

  // 2. A rescan while folders keep coming.
  std::atomic<bool> stop{false};
  std::atomic<int> made{0};
  std::atomic<int> madeDuringWalk{0};
  std::atomic<bool> walking{false};
  std::thread maker([&] {
    for (int i = 0; !stop; ++i) {
      if (CreateDirectoryW((L"E:\\During Scan " + std::to_wstring(i)).c_str(), nullptr)) {
        ++made;
        if (walking) ++madeDuringWalk;
      }
      Sleep(1);
    }
  });
  Sleep(20);
  walking = true;
  const double scanStart = NowMs();
  pc.upkeep->RescanDrive(kE);
  const double scanMs = NowMs() - scanStart;
  walking = false;
  stop = true;
  maker.join();
  int missing = 0;
  bench::PumpUntil([&] { return pc.Found("During Scan") == static_cast<size_t>(made.load()); },
                   10000, 2);
  for (int i = 0; i < made; ++i) {
    if (!pc.Has("E:\\During Scan " + std::to_string(i))) ++missing;
  }
  std::printf(
      "rescan of %d folders: %.0f ms; %d folders made meanwhile (%d during the walk), "
      "%d missing from the catalog afterwards\n",
      folders, scanMs, made.load(), madeDuringWalk.load(), missing);

  // 3. The exit during a burst.
  stop = false;
  std::thread burst([&] {
    for (int i = 0; i < 3000 && !stop; ++i) {
      CreateDirectoryW((L"E:\\Burst " + std::to_wstring(i)).c_str(), nullptr);
    }
  });
  Sleep(50);
  const double exitStart = NowMs();
  pc.upkeep->StopForExit();
  const double exitMs = NowMs() - exitStart;
  stop = true;
  burst.join();
  std::printf("StopForExit during a burst of creations: %.1f ms\n", exitMs);

  // 4. Applying held changes.
  {
    CatalogTree tree;
    DriveSlot slot;
    slot.letter = "E";
    tree.GetDriveNode(kE, slot);
    class NoRows final : public FolderMonitorView {
     public:
      void AddFolderMonitorRow(std::string_view, std::string_view, std::string_view) override {}
    } rows;
    class NoLog final : public EventLog {
     public:
      bool LogEvent(const std::string&, const std::string&, bool) override { return true; }
      void RaiseNewWarnings() override {}
    } log;
    FolderChangeHooks hooks;
    FolderChangeApplier applier(tree, rows, log, hooks);
    HeldFolderChanges held(applier);
    class Watcher final : public DirectoryWatcher {
     public:
      Watcher() : DirectoryWatcher("DVDirMon04", kE) {}

     protected:
      bool DirectoryExists(const std::string&) override { return true; }
      bool StartThread(const std::string&, bool, uint32_t, std::string&) override { return true; }
      void StopThread() override {}
    } watcher;
    held.Hold(kE);
    for (size_t i = 0; i < kMaxHeldChanges; ++i)
      held.OnNewFileCreated(watcher, "E:\\Held " + std::to_string(i));
    const double start = NowMs();
    held.Release(kE, watcher, tree);
    std::printf("applying %zu held creations: %.1f ms (%zu nodes)\n", kMaxHeldChanges,
                NowMs() - start, tree.NodeCount());
  }
  RemoveTree(L"E:", true);
  RemoveTree(Wide(base), false);
  return 0;
}

}  // namespace
}  // namespace dv

int main(int argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
  const int folders = argc > 2 ? std::atoi(argv[2]) : 2000;
  const int rc = dv::Run(rounds, folders);
  CoUninitialize();
  return rc;
}
