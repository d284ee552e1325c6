/*
 * Test fixture for FolderActions that wires it to a fake file system, a fake launcher, recording
 * dialogs and recording hooks, all owned by the fixture. Drives C: and D: are fixed, and N: is a
 * network drive marked unreachable. Hooks append one text line per call in call order, and flags
 * on them choose what the catalog, monitoring and timed path test return. Tests then compare the
 * calls list and Shown() with the expected strings.
 */
#pragma once
// A small machine for the folder actions: C: fixed, D: fixed, N: a network
// drive, the folders that exist, the paths that answer, and hooks that write
// what they were asked into one list.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "actions/folder_actions.h"
#include "support/fake_file_system.h"
#include "support/fake_launcher.h"
#include "support/recording_dialogs.h"

namespace dv::test {

// Drive N's index in the table, counting A as 0, which gives 13.
inline constexpr int kN = 'N' - 'A';

class RecordingActionHooks final : public ActionHooks {
 public:
  // Each entry is the hook's name followed by its arguments, separated by spaces, so tests can
  // match a whole call exactly.
  std::vector<std::string> calls;   // in order, e.g. "DriveOffline 13"
  std::set<std::string> answering;  // paths the timed test finds
  bool shift = false;
  bool catalogExists = true, catalogLoads = true, monitorStarts = true;
  int busy = 0, quiet = 0;  // scopes held now

  bool TestPath(const std::string& path, int timeoutMs) override {
    calls.push_back("TestPath " + path + " " + std::to_string(timeoutMs));
    // A path answers only if the test put it in answering; the timeout is recorded but never
    // waited for.
    return answering.count(path) > 0;
  }
  void DriveOnline(int i) override { calls.push_back("DriveOnline " + std::to_string(i)); }
  void DriveOffline(int i) override { calls.push_back("DriveOffline " + std::to_string(i)); }
  void RefreshDriveList() override { calls.push_back("RefreshDriveList"); }
  bool IsShiftHeld() override { return shift; }
  void HideMain() override { calls.push_back("HideMain"); }
  void Wait(int ms) override { calls.push_back("Wait " + std::to_string(ms)); }
  void RaiseBrowserWindows(const std::string& title) override { calls.push_back("Raise " + title); }
  std::unique_ptr<ActionScope> BusyCursor() override {
    calls.push_back("Busy");
    // Busy is recorded and counted, while the quiet scope is only counted; a test can check that
    // both drop back to 0.
    return std::make_unique<Counted>(busy);
  }
  std::unique_ptr<ActionScope> QuietCriticalErrors() override {
    return std::make_unique<Counted>(quiet);
  }
  bool CatalogFileExists(int) override { return catalogExists; }
  bool LoadCatalog(int i) override {
    calls.push_back("LoadCatalog " + std::to_string(i));
    return catalogLoads;
  }
  void ShowInvalidCatalogMessage(int i) override {
    calls.push_back("InvalidCatalog " + std::to_string(i));
  }
  bool StartMonitoring(int i) override {
    calls.push_back("StartMonitoring " + std::to_string(i));
    return monitorStarts;
  }
  void RebuildDriveFilter() override { calls.push_back("RebuildDriveFilter"); }

  bool Called(const std::string& call) const {
    for (const auto& c : calls) {
      if (c == call) return true;
    }
    return false;
  }
  bool CalledStartingWith(const std::string& prefix) const {
    for (const auto& c : calls) {
      if (c.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

 private:
  class Counted final : public ActionScope {
   public:
    // Each scope holds one count for its lifetime, so the count shows how many are alive now.
    explicit Counted(int& count) : count_(count) { ++count_; }
    ~Counted() override { --count_; }

   private:
    int& count_;
  };
};

// A folder a test may touch through the fake file system.
inline void MakeFolder(FakeFileSystem& fs, const std::string& path) {
  IoError error;
  fs.CreateDirectories(path, error);
}

class ActionsTest : public ::testing::Test {
 protected:
  // The table is reset and then only C:, D: and N: are filled in, so every other slot stays as
  // InitDriveTable leaves it.
  ActionsTest() {
    drives.InitDriveTable();
    auto slot = [&](char letter, DriveKind kind) {
      DriveSlot& d = drives[letter - 'A'];
      d.letter = std::string(1, letter);
      d.kind = kind;
    };
    slot('C', DriveKind::kFixed);
    slot('D', DriveKind::kFixed);
    slot('N', DriveKind::kNetwork);
    // N: starts out unreachable, so actions on it go through the offline path unless a test
    // changes this.
    drives[kN].reachability = Reachability::kUnreachable;
    options.FileExplorer = "C:\\Windows\\explorer.exe /e";
    options.FileExplorerRunMaximized = 1;
    options.FileSearchApp = "WS";
    options.FileSearchAppRunMaximized = 0;
    options.CommandShell = "C:\\Windows\\system32\\cmd.exe  /k cd ";
    options.CommandShellRunMaximized = 0;
    options.AutoHideOnExploreOpenSearch = true;
    // Only these two folders exist, so any other path is missing to the actions.
    MakeFolder(fs, "C:\\Data");
    MakeFolder(fs, "D:\\Music");
  }

  // What the user was shown, one "means: text" per message.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& m : dialogs.shown) out.push_back(m.means + ": " + m.text);
    return out;
  }

  DriveTable drives;
  Options options;
  RecordingDialogs dialogs;
  FakeLauncher launcher;
  FakeFileSystem fs;
  RecordingActionHooks hooks;
  // Declared last so that every member it refers to is already built when it is constructed.
  FolderActions actions{drives, options, dialogs, launcher, fs, hooks, "C:\\Windows"};
};

inline std::string AccessMessage(const std::string& path) {
  // The expected text of the plain message for an unreachable folder, with the path in quotes
  // after a carriage return.
  return "Plain: Could Not Access to Folder: \r\"" + path + "\"";
}

}  // namespace dv::test
