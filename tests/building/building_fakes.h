#pragma once
// Fakes for the scanner's seams: a folder enumerator holding a tree in
// memory, hooks that record, and a progress view that records.

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "building/progress_view.h"
#include "building/scan_hooks.h"
#include "catalog/drive_table.h"
#include "common/ascii.h"
#include "platform/folder_enumerator.h"
#include "search/drive_filter.h"
#include "support/tree_notation.h"

namespace dv::test {

// Folders in memory. Names in the tree notation ("A(B,C(D)),E") may carry
// markers after '#': h hidden, s system, r reparse point, f plain file.
// A reparse point lists as the folder its link names (SetLink), so a link
// to an ancestor is a cycle for a walk that descends into it.
class FakeFolderEnumerator final : public FolderEnumerator {
 public:
  void AddTree(const std::string& folder, const std::string& text) {
    Folder(folder);
    std::vector<std::string> paths;
    for (const NotedFolder& noted : ParseTreeNotation(text)) {
      uint32_t attributes = kEntryDirectory;
      for (char m : noted.markers) {
        if (m == 'h') attributes |= kEntryHidden;
        if (m == 's') attributes |= kEntrySystem;
        if (m == 'r') attributes |= kEntryReparsePoint;
        if (m == 'f') attributes &= ~kEntryDirectory;
      }
      const std::string& parent = noted.parent < 0 ? folder : paths[noted.parent];
      Folder(parent).push_back({noted.name, attributes});
      paths.push_back(Join(parent, noted.name));
      if (attributes & kEntryDirectory) Folder(paths.back());
    }
  }
  void SetLink(const std::string& link, const std::string& target) { links_[Key(link)] = target; }
  void Remove(const std::string& folder) { folders_.erase(Key(folder)); }
  void Clear() { folders_.clear(); }

  bool List(const std::string& folder, FolderListing& out) override {
    out.Clear();
    listed.push_back(folder);
    std::string path = folder;
    for (int hops = 0; hops < 64; ++hops) {  // a link resolves to its target's listing
      auto link = links_.find(Key(path));
      if (link == links_.end()) break;
      path = link->second;
    }
    auto it = folders_.find(Key(path));
    if (it == folders_.end()) return false;
    out.Add(".", kEntryDirectory);
    out.Add("..", kEntryDirectory);
    for (const Entry& e : it->second) out.Add(e.name, e.attributes);
    return true;
  }

  static std::string Join(const std::string& folder, const std::string& name) {
    return folder.back() == '\\' ? folder + name : folder + "\\" + name;
  }

  std::vector<std::string> listed;

 private:
  struct Entry {
    std::string name;
    uint32_t attributes;
  };
  static std::string Key(std::string path) {
    for (char& c : path) c = AsciiUpper(c);
    return path;
  }
  std::vector<Entry>& Folder(const std::string& path) { return folders_[Key(path)]; }

  std::map<std::string, std::vector<Entry>> folders_;
  std::map<std::string, std::string> links_;
};

// Records what the scanner asked for; the monitor hooks follow the contract
// (stop: loaded, start: monitored); the drive filter follows the table.
class RecordingScanHooks : public ScanHooks {
 public:
  explicit RecordingScanHooks(DriveTable& drives) : drives_(drives) {
    drives_.AddObserver(&filter);
  }
  ~RecordingScanHooks() override { drives_.RemoveObserver(&filter); }

  void PumpMessages() override {
    ++pumps;
    if (onPump) onPump(pumps);
  }
  bool StopMonitor(int i) override {
    calls.push_back("stop " + DriveLetter(i));
    if (failStop.count(i)) return false;
    monitored.erase(i);
    if (drives_[i].Status() == CatalogStatus::kMonitored)
      drives_.SetCatalogStatus(i, CatalogStatus::kLoaded);
    return true;
  }
  bool StartMonitor(int i) override {
    calls.push_back("start " + DriveLetter(i));
    if (failStart.count(i)) return false;
    monitored.insert(i);
    drives_.SetCatalogStatus(i, CatalogStatus::kMonitored);
    return true;
  }
  bool IsMonitorRunning(int i) override { return monitored.count(i) > 0; }
  void RebuildDriveFilter() override { calls.push_back("rebuild filter"); }
  void RefreshDriveList() override { calls.push_back("refresh drives"); }
  void ClearSearch() override { calls.push_back("clear search"); }
  void RerunSearch() override { calls.push_back("search"); }
  void ExpandTreeRoot() override { calls.push_back("expand"); }
  void OpenDriveCatalogDialog() override { calls.push_back("catalog dialog"); }
  void BeginBusy() override { ++busy; }
  void EndBusy() override { --busy; }
  bool PathReachable(const std::string& path, int timeoutMs) override {
    calls.push_back("path test " + path + " " + std::to_string(timeoutMs));
    return reachable.count(path) > 0;
  }
  void DriveOffline(int i) override {
    calls.push_back("offline " + DriveLetter(i));
    if (monitored.erase(i)) drives_.SetCatalogStatus(i, CatalogStatus::kLoaded);
  }

  std::function<void(int)> onPump;
  int pumps = 0;
  int busy = 0;
  std::vector<std::string> calls;
  std::set<int> monitored, failStop, failStart;
  DriveFilter filter;
  std::set<std::string> reachable;

 private:
  DriveTable& drives_;
};

class RecordingProgressView final : public ProgressView {
 public:
  void Create() override { ++created; }
  void Destroy() override { ++destroyed; }
  void SetVisible(bool v) override { visible = v; }
  void SetLine1(std::string_view text) override { line1.emplace_back(text); }
  void SetLine2(std::string_view text, bool v) override {
    line2 = text;
    line2Visible = v;
  }
  void SetBar(int, int, int position) override { bar = position; }
  // Every character is 6 pixels wide, the line 251.
  int LineWidth() override { return 251; }
  int TextWidth(std::string_view text) override { return 6 * static_cast<int>(text.size()); }
  void PostWatchdogTimeOut() override { ++posts; }

  int created = 0, destroyed = 0, bar = 0;
  std::atomic<int> posts{0};
  bool visible = false, line2Visible = false;
  std::vector<std::string> line1;
  std::string line2;
};

}  // namespace dv::test
