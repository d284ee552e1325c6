// Timing of the change monitor on the real system (run under Wine by hand):
//   monitor_timing [latency rounds] [burst size]
// 1. latency from mkdir to the folder being in the catalog;
// 2. a burst of folder creations: how many reports arrive, whether the
//    system dropped some, and whether the catalog ends up as a rescan of the
//    folder gives it (through the overflow path when reports were lost).

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "catalog/catalog_tree.h"
#include "monitor/folder_change_applier.h"
#include "monitor/win32/win32_dir_watch.h"
#include "platform/win32/wide.h"
#include "support/catalogued_path.h"
#include "support/win32_folders.h"
#include "timing.h"

namespace dv {
namespace {

using bench::NowMs;
using test::RemoveTree;

std::set<std::string> DiskFolders(const std::wstring& path) {
  std::set<std::string> names;
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L".." && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      names.insert(Narrow(name));
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

class CountingView final : public FolderMonitorView {
 public:
  void AddFolderMonitorRow(std::string_view action, std::string_view, std::string_view) override {
    if (action == "MkDir") ++created;
    if (action == "Overflow") ++lost;
    if (action == "Error") ++errors;
    lastRowMs = NowMs();
  }
  int created = 0, lost = 0, errors = 0;
  double lastRowMs = 0;
};

// A temporary folder catalogued down to itself, watched, applied to a tree.
class Rig : public FolderChangeHooks {
 public:
  explicit Rig(const wchar_t* tag) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    wroot_ =
        std::wstring(temp) + L"dvmon-bench-" + tag + L"-" + std::to_wstring(GetCurrentProcessId());
    RemoveTree(wroot_);
    CreateDirectoryW(wroot_.c_str(), nullptr);
    root_ = Narrow(wroot_);
    rootNode_ = test::CatalogueDownTo(tree_, root_, "Bench");
    watcher_.SetEvents(&applier_);
    std::string error;
    watcher_.SetDirectoryToWatch(root_ + "\\", error);
    watcher_.SetWatchSubDirectories(true, error);
    if (!watcher_.Start(error)) std::printf("cannot watch %s: %s\n", root_.c_str(), error.c_str());
  }
  ~Rig() override {
    watcher_.Stop();
    RemoveTree(wroot_);
  }

  // The overflow path: a rescan of the folder. The watcher runs again
  // before the folder is listed, so that nothing made meanwhile is missed;
  // reports of folders the listing found already change nothing.
  void ScheduleRescanCheck() override { rescanAsked_ = true; }
  void RescanDrive(int) override {
    ++rescans;
    watcher_.Stop();
    std::string error;
    watcher_.Start(error);
    tree_.DeleteDescendants(rootNode_);
    for (const std::string& name : DiskFolders(wroot_)) tree_.AddFolderNode(rootNode_, name);
  }
  void ServiceRescans() {
    if (rescanAsked_) {
      rescanAsked_ = false;
      applier_.RunPendingRescans();
    }
  }

  bool Has(const std::string& name) const {
    return tree_.FindNodeByPath(root_ + "\\" + name) != kNoNode;
  }
  std::set<std::string> CatalogFolders() const {
    std::set<std::string> names;
    for (NodeId c = tree_.FirstChild(rootNode_); c != kNoNode; c = tree_.NextSibling(c)) {
      names.insert(std::string(tree_.Text(c)));
    }
    return names;
  }
  // Stops watching for a while, as when the system drops reports, then says
  // so the way the monitor thread does.
  void Pause() { watcher_.Stop(); }
  void ResumeAfterLoss() {
    std::string error;
    watcher_.Start(error);
    watcher_.Dispatch(
        std::make_unique<TdsFeedback>(root_ + "\\", kFeedbackChangesLost, watcher_.Session()));
  }
  size_t CatalogCount() const { return tree_.ChildCount(rootNode_); }
  std::wstring Path(const std::wstring& name) const { return wroot_ + L"\\" + name; }
  const std::wstring& WRoot() const { return wroot_; }

  CountingView view;
  int rescans = 0;

 private:
  std::wstring wroot_;
  std::string root_;
  CatalogTree tree_;
  NodeId rootNode_ = kNoNode;
  struct NoLog final : EventLog {
    bool LogEvent(const std::string&, const std::string&, bool) override { return true; }
    void RaiseNewWarnings() override {}
  } log_;
  FolderChangeApplier applier_{tree_, view, log_, *this};
  Win32DirectoryWatcher watcher_{"DVDirMon02", 2};
  bool rescanAsked_ = false;
};

void Latency(int rounds) {
  Rig rig(L"latency");
  std::vector<double> ms;
  int missed = 0;
  for (int i = 0; i < rounds; ++i) {
    const std::wstring name = L"lat" + std::to_wstring(i);
    const double t0 = NowMs();
    CreateDirectoryW(rig.Path(name).c_str(), nullptr);
    if (bench::PumpUntil([&] { return rig.Has(Narrow(name)); }, 5000, 5)) {
      ms.push_back(NowMs() - t0);
    } else {
      ++missed;
    }
    Sleep(10);
  }
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) {
    std::printf("latency: no folder arrived in %d rounds\n", rounds);
    return;
  }
  std::printf(
      "latency mkdir -> in catalog, %zu rounds (%d missed): median %.2f ms, p90 %.2f ms, "
      "max %.2f ms, min %.2f ms\n",
      ms.size(), missed, bench::Percentile(ms, 0.5), bench::Percentile(ms, 0.9), ms.back(),
      ms.front());
}

enum class BurstMode { kPumping, kBusy, kLosing };

void Burst(int count, BurstMode mode) {
  const bool pumpDuringBurst = mode != BurstMode::kBusy;
  Rig rig(mode == BurstMode::kPumping ? L"burst" : mode == BurstMode::kBusy ? L"busy" : L"lose");
  std::atomic<int> made{0};
  std::atomic<bool> done{false};
  const double t0 = NowMs();
  double createdMs = 0;
  std::thread maker([&] {
    for (int i = 0; i < count; ++i) {
      CreateDirectoryW(rig.Path(L"b" + std::to_wstring(i)).c_str(), nullptr);
      made = i + 1;
    }
    createdMs = NowMs() - t0;
    done = true;
  });
  bool paused = false, resumed = false;
  if (pumpDuringBurst) {
    while (!done) {
      if (mode == BurstMode::kLosing && !paused && made > count * 3 / 10) {
        rig.Pause();
        paused = true;
      }
      if (mode == BurstMode::kLosing && paused && !resumed && made > count * 6 / 10) {
        rig.ResumeAfterLoss();
        resumed = true;
      }
      test::PumpMessages();
      rig.ServiceRescans();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  } else {
    while (!done) Sleep(5);  // the main thread is busy elsewhere meanwhile
  }
  maker.join();
  // Then work through what came, until nothing more comes for 2 s.
  rig.view.lastRowMs = NowMs();
  while (NowMs() - rig.view.lastRowMs < 2000) {
    test::PumpMessages();
    rig.ServiceRescans();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  const double settledMs = NowMs() - t0;
  const std::set<std::string> disk = DiskFolders(rig.WRoot());
  const bool same = disk == rig.CatalogFolders();
  std::printf(
      "burst of %d creations (%s): made in %.0f ms, settled after %.0f ms; MkDir reports %d "
      "(%.1f%%), lost-report notices %d, errors %d, rescans %d; catalog %zu folders, disk %zu: "
      "%s\n",
      count,
      mode == BurstMode::kPumping ? "main thread pumping"
      : mode == BurstMode::kBusy  ? "main thread busy until the end"
                                  : "30% to 60% of the reports lost",
      createdMs, settledMs, rig.view.created, 100.0 * rig.view.created / count, rig.view.lost,
      rig.view.errors, rig.rescans, rig.CatalogCount(), disk.size(),
      same ? "catalog equals a rescan" : "CATALOG DIFFERS FROM A RESCAN");
}

}  // namespace
}  // namespace dv

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  const int burst = argc > 2 ? std::atoi(argv[2]) : 10000;
  dv::Latency(rounds);
  dv::Burst(burst, dv::BurstMode::kPumping);
  dv::Burst(burst, dv::BurstMode::kBusy);
  dv::Burst(burst, dv::BurstMode::kLosing);
  return 0;
}
