// The catalog upkeep on a machine of real drive letters (scripts/wine-drives):
// E: is a fixed drive "DATA", N: a network drive on \\fileserver\projects.
// Each step waits for its own change (pumping messages) with a generous
// limit; nothing depends on how fast the system reports, and every folder
// change is a single one, spaced from the next.

#include "shell/win32/catalog_upkeep.h"

#include <gtest/gtest.h>
#include <windows.h>
// clang-format off
#include <dbt.h>
// clang-format on

#include <atomic>
#include <functional>
#include <thread>

#include "drives/win32/drive_image_list.h"
#include "monitor/feedback.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_file_system.h"
#include "search/drive_filter.h"
#include "search/folder_search.h"
#include "support/fake_registry.h"
#include "support/recording_dialogs.h"
#include "support/upkeep_computer.h"
#include "support/win32_folders.h"
#include "support/win32_pump.h"

namespace dv {
namespace {

constexpr int kE = 4;
constexpr int kN = 13;
constexpr DWORD kWaitMs = 20000;

using test::PumpFor;
using test::RemoveTree;

bool PumpUntil(const std::function<bool()>& done) {
  return test::PumpUntil(done, kWaitMs);
}

bool MakeFolder(const std::string& path) {
  return CreateDirectoryW(Wide(path).c_str(), nullptr) != FALSE;
}

std::string ReadText(const std::string& path) {
  Win32FileSystem fs;
  std::string text;
  IoError error;
  return fs.ReadWholeFile(path, text, error) ? text : std::string();
}

void WriteText(const std::string& path, const std::string& text) {
  Win32FileSystem fs;
  IoError error;
  if (fs.FileExists(path)) fs.RemoveFile(path, error);
  ASSERT_TRUE(fs.WriteNewFile(path, text, error)) << path << ": " << error.message;
}

// The main window as the upkeep sees it: counters.
class RecordingHooks final : public UpkeepHooks {
 public:
  void RerunSearch() override { ++searchReruns; }
  void ScheduleSearchRerun() override { ++scheduledReruns; }
  void ClearSearch() override { ++searchClears; }
  void FillDriveList() override { ++driveListFills; }
  void ResetDiskTree() override { ++treeResets; }
  void Trace(const std::string& line) override { traces.push_back(line); }
  void AddFolderMonitorRow(std::string_view action, std::string_view path1,
                           std::string_view) override {
    rows.push_back(std::string(action) + " " + std::string(path1));
  }

  int searchReruns = 0, scheduledReruns = 0, searchClears = 0, driveListFills = 0, treeResets = 0;
  std::vector<std::string> traces, rows;
};

// One computer, as the tests look at it.
class Computer : public test::UpkeepComputer<test::RecordingDialogs, RecordingHooks> {
 public:
  Computer(const std::string& commonAppData, const std::string& appData)
      : UpkeepComputer(commonAppData, appData, "tester") {}

  // The folders a search of text lists, as the result list shows them.
  std::vector<std::string> Find(std::string_view text) {
    const SearchOutcome out = Search(text);
    std::vector<std::string> found;
    for (const ResultRow& row : out.rows) {
      if (!row.IsMessage()) found.push_back(row.caption);
    }
    return found;
  }
  std::string CatalogFile(int drive) const { return app->catalogs->CatalogFilePath(drive); }
  const DriveSlot& Slot(int drive) const { return app->drives[drive]; }
  std::string Dialogs() const {
    std::string text;
    for (const auto& m : dialogs.shown) text += m.means + ": " + m.text + "; ";
    return text;
  }
};

using Found = std::vector<std::string>;

class CatalogUpkeepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    baseline_ = TdsFeedback::LiveCount();
    ASSERT_EQ(GetDriveTypeW(L"E:\\"), static_cast<UINT>(DRIVE_FIXED))
        << "run through scripts/wine-drives";
    RemoveTree(L"E:", true);
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    static int counter = 0;
    base_ = Narrow(temp) + "dvupkeep-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++counter);
    ASSERT_TRUE(MakeFolder(base_));
  }
  void TearDown() override {
    RemoveTree(L"E:", true);
    RemoveTree(Wide(base_));
    EXPECT_EQ(TdsFeedback::LiveCount(), baseline_) << "records leaked";
  }

  std::unique_ptr<Computer> NewComputer(const std::string& name = "pc") {
    return std::make_unique<Computer>(base_ + "\\" + name + "-common",
                                      base_ + "\\" + name + "-user");
  }
  // E: catalogued by a scan of an earlier run, so the next start loads it.
  void CatalogueDrive(const std::string& name = "pc") {
    auto first = NewComputer(name);
    first->upkeep->Start();
    first->upkeep->RescanDrive(kE);
    ASSERT_EQ(first->Slot(kE).Status(), CatalogStatus::kMonitored) << first->Dialogs();
    first->upkeep->StopForExit();
    ASSERT_TRUE(first->fs.FileExists(first->CatalogFile(kE)));
  }

  int baseline_ = 0;
  std::string base_;
};

TEST_F(CatalogUpkeepTest, TheCatalogAndTheSearchFollowTheFoldersOfADriveLetter) {
  ASSERT_TRUE(MakeFolder("E:\\Docs"));
  CatalogueDrive();
  auto pc = NewComputer();
  ASSERT_EQ(pc->loaded, 1);
  pc->upkeep->Start();
  ASSERT_TRUE(pc->upkeep->IsMonitorRunning(kE)) << pc->Dialogs();
  EXPECT_EQ(pc->Slot(kE).Status(), CatalogStatus::kMonitored);
  EXPECT_TRUE(pc->app->driveFilter.HasDrive(kE)) << "searchable once monitored";
  EXPECT_EQ(pc->Find("docs"), Found{"E:\\Docs"});

  ASSERT_TRUE(MakeFolder("E:\\Project Alpha"));
  ASSERT_TRUE(PumpUntil([&] { return pc->Has("E:\\Project Alpha"); }));
  EXPECT_EQ(pc->Find("project alpha"), Found{"E:\\Project Alpha"});

  ASSERT_TRUE(MoveFileW(L"E:\\Project Alpha", L"E:\\Project Beta"));
  ASSERT_TRUE(PumpUntil([&] { return pc->Has("E:\\Project Beta"); }));
  EXPECT_FALSE(pc->Has("E:\\Project Alpha"));
  EXPECT_EQ(pc->Find("project beta"), Found{"E:\\Project Beta"});
  EXPECT_EQ(pc->Find("alpha"), Found{});

  ASSERT_TRUE(MakeFolder("E:\\Archive Box"));
  ASSERT_TRUE(PumpUntil([&] { return pc->Has("E:\\Archive Box"); }));
  ASSERT_TRUE(MoveFileW(L"E:\\Project Beta", L"E:\\Archive Box\\Project Beta"));
  ASSERT_TRUE(PumpUntil([&] { return pc->Has("E:\\Archive Box\\Project Beta"); }));
  EXPECT_FALSE(pc->Has("E:\\Project Beta"));
  EXPECT_EQ(pc->Find("project beta"), Found{"E:\\Archive Box\\Project Beta"});

  ASSERT_TRUE(RemoveDirectoryW(L"E:\\Archive Box\\Project Beta"));
  ASSERT_TRUE(PumpUntil([&] { return !pc->Has("E:\\Archive Box\\Project Beta"); }));
  EXPECT_EQ(pc->Find("project beta"), Found{});
  EXPECT_EQ(pc->Find("archive box"), Found{"E:\\Archive Box"});

  ASSERT_TRUE(MakeFolder("E:\\Kept Folder"));
  ASSERT_TRUE(PumpUntil([&] { return pc->Has("E:\\Kept Folder"); }));
  const std::vector<std::string> expectedRows = {"MkDir E:\\Project Alpha",
                                                 "RenameFolder E:\\Project Alpha",
                                                 "MkDir E:\\Archive Box",
                                                 "RenameFolder E:\\Project Beta",
                                                 "RmDir E:\\Archive Box\\Project Beta",
                                                 "MkDir E:\\Kept Folder"};
  EXPECT_EQ(pc->hooks.rows, expectedRows);

  pc->upkeep->StopForExit();
  EXPECT_FALSE(pc->upkeep->IsMonitorRunning(kE));
  const std::string file = ReadText(pc->CatalogFile(kE));
  EXPECT_NE(file.find("Kept Folder"), std::string::npos) << file;
  EXPECT_NE(file.find("Archive Box"), std::string::npos);
  EXPECT_EQ(file.find("Project"), std::string::npos);

  // The exit's own save that follows finds nothing left to write.
  pc->app->tree.AddFolderByPath("E:\\Only In Memory");
  pc->app->SaveOnExit();
  EXPECT_EQ(ReadText(pc->CatalogFile(kE)), file);
  EXPECT_TRUE(pc->dialogs.shown.empty()) << pc->Dialogs();
}

// The scan's monitor pause used to stop the monitor for the whole walk, so
// a folder made after the walk had read its parent was lost until the next
// scan. The monitor now goes on and its reports reach the new catalog.
TEST_F(CatalogUpkeepTest, AFolderMadeWhileARescanWalksIsKept) {
  // Enough folders that the walk serves its messages more than once.
  for (int i = 0; i < 400; ++i) ASSERT_TRUE(MakeFolder("E:\\Folder " + std::to_string(i)));
  CatalogueDrive();
  auto pc = NewComputer();
  pc->upkeep->Start();
  ASSERT_TRUE(pc->upkeep->IsMonitorRunning(kE));

  // Served by the scan's message pump: once the walk has read the root,
  // a folder is made there behind the walk's back.
  bool made = false;
  bool madeDuringWalk = false;
  bool slowed = false;
  MessageWindow helper([&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m != WM_APP) return DefWindowProcW(h, m, w, l);
    if (made || !pc->upkeep->IsTaskRunning()) return 0;
    if (pc->upkeep->Progress().foldersScanned < 1) {
      // Before the root is read: make sure the pump comes again at the next folder.
      if (!slowed) Sleep(40);
      slowed = true;
      return 0;
    }
    made = MakeFolder("E:\\Made During Scan");
    madeDuringWalk = pc->upkeep->IsTaskRunning();
    return 0;
  });
  std::atomic<bool> stop{false};
  std::thread poster([&] {
    while (!stop) {
      PostMessageW(helper.hwnd(), WM_APP, 0, 0);
      Sleep(2);
    }
  });
  pc->hooks.searchClears = 0;
  pc->upkeep->RescanDrive(kE);
  stop = true;
  poster.join();
  ASSERT_TRUE(made);
  ASSERT_TRUE(madeDuringWalk);
  EXPECT_EQ(pc->Slot(kE).Status(), CatalogStatus::kMonitored);
  EXPECT_TRUE(pc->upkeep->IsMonitorRunning(kE));
  EXPECT_TRUE(pc->app->driveFilter.HasDrive(kE));
  EXPECT_EQ(pc->hooks.searchClears, 1) << "the user's scan empties the search";
  ASSERT_TRUE(PumpUntil([&] { return pc->Has("E:\\Made During Scan"); }))
      << "the folder made during the walk was lost";
  EXPECT_EQ(pc->Find("made during"), Found{"E:\\Made During Scan"});

  // And the monitor still follows what comes after.
  ASSERT_TRUE(MakeFolder("E:\\After The Scan"));
  ASSERT_TRUE(PumpUntil([&] { return pc->Has("E:\\After The Scan"); }));
  EXPECT_TRUE(pc->dialogs.shown.empty()) << pc->Dialogs();
}

TEST_F(CatalogUpkeepTest, LostReportsRescanTheDriveOnceNoOtherTaskRuns) {
  ASSERT_TRUE(MakeFolder("E:\\Docs"));
  ASSERT_TRUE(MakeFolder("E:\\Music"));
  CatalogueDrive();
  auto pc = NewComputer();
  pc->upkeep->Start();
  // The catalog drifted from the disk, and the system says reports were lost.
  pc->app->tree.DeleteFolderByPath("E:\\Docs");
  auto* watcher = dynamic_cast<Win32DirectoryWatcher*>(pc->upkeep->Monitor().FindWatcher(kE));
  ASSERT_NE(watcher, nullptr);
  {
    CatalogTask::Scope otherTask(pc->upkeep->Task());
    auto record = std::make_unique<TdsFeedback>("E:\\", kFeedbackChangesLost, watcher->Session());
    ASSERT_TRUE(PostMessageW(watcher->Window(), kFeedbackMessage, 0,
                             reinterpret_cast<LPARAM>(record.release())));
    PumpFor(1500);
    EXPECT_FALSE(pc->Has("E:\\Docs")) << "no rescan while another task runs";
  }
  const int reruns = pc->hooks.searchReruns;
  ASSERT_TRUE(PumpUntil([&] { return pc->Has("E:\\Docs"); }));
  EXPECT_TRUE(pc->Has("E:\\Music"));
  EXPECT_TRUE(pc->upkeep->IsMonitorRunning(kE));
  EXPECT_EQ(pc->Slot(kE).Status(), CatalogStatus::kMonitored);
  EXPECT_EQ(pc->hooks.searchClears, 0) << "an unattended rescan leaves the search box alone";
  EXPECT_GT(pc->hooks.searchReruns, reruns);
  EXPECT_TRUE(pc->dialogs.shown.empty()) << pc->Dialogs();
}

TEST_F(CatalogUpkeepTest, StopForExitReturnsDuringABurstOfChanges) {
  CatalogueDrive();
  auto pc = NewComputer();
  pc->upkeep->Start();
  ASSERT_TRUE(pc->upkeep->IsMonitorRunning(kE));
  std::atomic<bool> done{false};
  std::thread burst([&] {
    for (int i = 0; i < 1500 && !done; ++i) {
      CreateDirectoryW((L"E:\\burst " + std::to_wstring(i)).c_str(), nullptr);
    }
  });
  ASSERT_TRUE(PumpUntil([&] { return pc->hooks.rows.size() >= 20; }));
  const ULONGLONG before = GetTickCount64();
  pc->upkeep->StopForExit();
  const ULONGLONG took = GetTickCount64() - before;
  done = true;
  burst.join();
  EXPECT_FALSE(pc->upkeep->IsMonitorRunning(kE));
  EXPECT_EQ(pc->upkeep->Monitor().FindWatcher(kE), nullptr) << "destroyed at exit";
  EXPECT_TRUE(pc->dialogs.shown.empty()) << pc->Dialogs() << " (stop took " << took << " ms)";
  // What had been applied reached the file.
  const std::string file = ReadText(pc->CatalogFile(kE));
  EXPECT_NE(file.find("burst 0"), std::string::npos);
  const size_t rows = pc->hooks.rows.size();
  PumpFor(300);
  EXPECT_EQ(pc->hooks.rows.size(), rows) << "changes applied after the exit's stop";
}

TEST_F(CatalogUpkeepTest, VolumeNotificationsWaitForARunningTaskAndMoveTheDrive) {
  ASSERT_TRUE(MakeFolder("E:\\Docs"));
  CatalogueDrive();
  auto pc = NewComputer();
  pc->upkeep->Start();
  const std::string catalogFile = pc->CatalogFile(kE);  // the emptied slot has no name
  DEV_BROADCAST_VOLUME volume{};
  volume.dbcv_size = sizeof volume;
  volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  volume.dbcv_unitmask = 1u << kE;
  {
    CatalogTask::Scope otherTask(pc->upkeep->Task());
    pc->upkeep->OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, reinterpret_cast<LPARAM>(&volume));
    EXPECT_TRUE(pc->Has("E:\\Docs")) << "no drive leaves the tree during a task";
    ASSERT_TRUE(MakeFolder("E:\\Made Before Removal"));
    ASSERT_TRUE(PumpUntil([&] { return pc->Has("E:\\Made Before Removal"); }));
  }
  // The removal ran as the task ended: saved first, then out of the tree.
  EXPECT_FALSE(pc->Has("E:\\Docs"));
  EXPECT_FALSE(pc->upkeep->IsMonitorRunning(kE));
  EXPECT_FALSE(pc->app->driveFilter.HasDrive(kE));
  EXPECT_TRUE(pc->Slot(kE).letter.empty());
  EXPECT_NE(ReadText(catalogFile).find("Made Before Removal"), std::string::npos);

  // The same letter arrives again: refreshed, loaded, monitored, and the
  // search runs again a second later.
  const int scheduled = pc->hooks.scheduledReruns;
  pc->upkeep->OnDeviceChange(DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&volume));
  EXPECT_TRUE(pc->Has("E:\\Made Before Removal")) << pc->Dialogs();
  EXPECT_TRUE(pc->upkeep->IsMonitorRunning(kE));
  EXPECT_EQ(pc->Slot(kE).Status(), CatalogStatus::kMonitored);
  EXPECT_TRUE(pc->app->driveFilter.HasDrive(kE));
  EXPECT_EQ(pc->hooks.scheduledReruns, scheduled + 1);
  ASSERT_TRUE(MakeFolder("E:\\After Arrival"));
  ASSERT_TRUE(PumpUntil([&] { return pc->Has("E:\\After Arrival"); }));

  // A notification that names no drive only beeps; one with a foreign
  // event changes nothing.
  volume.dbcv_unitmask = 0;
  pc->upkeep->OnDeviceChange(DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&volume));
  pc->upkeep->OnDeviceChange(0x0007 /* DBT_DEVNODES_CHANGED */, 0);
  EXPECT_TRUE(pc->upkeep->IsMonitorRunning(kE));
  EXPECT_TRUE(pc->dialogs.shown.empty()) << pc->Dialogs();
}

// Safe removal of a monitored drive: the query lets go of the drive at once,
// also while a scan of another drive runs; a veto starts the monitor again.
TEST_F(CatalogUpkeepTest, AQueryToRemoveLetsGoOfTheDriveAtOnce) {
  ASSERT_TRUE(MakeFolder("E:\\Docs"));
  CatalogueDrive();
  auto pc = NewComputer();
  pc->upkeep->Start();
  const intptr_t root = pc->Slot(kE).rootHandle;
  const intptr_t registration = pc->Slot(kE).notifyHandle;
  if (registration == 0) GTEST_SKIP() << "no device notification on this system";
  ASSERT_NE(root, kInvalidRootHandle);
  DEV_BROADCAST_HANDLE handle{};
  handle.dbch_size = sizeof handle;
  handle.dbch_devicetype = DBT_DEVTYP_HANDLE;
  handle.dbch_handle = reinterpret_cast<HANDLE>(root);
  handle.dbch_hdevnotify = reinterpret_cast<HDEVNOTIFY>(registration);
  {
    CatalogTask::Scope otherTask(pc->upkeep->Task());
    pc->upkeep->OnDeviceChange(DBT_DEVICEQUERYREMOVE, reinterpret_cast<LPARAM>(&handle));
    EXPECT_FALSE(pc->upkeep->IsMonitorRunning(kE));
    EXPECT_EQ(pc->Slot(kE).rootHandle, kInvalidRootHandle) << "closed for the removal";
    EXPECT_TRUE(pc->Has("E:\\Docs")) << "the drive leaves the tree when it is gone";
  }
  pc->upkeep->OnDeviceChange(DBT_DEVICEQUERYREMOVEFAILED, reinterpret_cast<LPARAM>(&handle));
  EXPECT_TRUE(pc->upkeep->IsMonitorRunning(kE)) << pc->Dialogs();
  EXPECT_NE(pc->Slot(kE).rootHandle, kInvalidRootHandle) << "registered again";
  ASSERT_TRUE(MakeFolder("E:\\After The Veto"));
  ASSERT_TRUE(PumpUntil([&] { return pc->Has("E:\\After The Veto"); }));
  EXPECT_TRUE(pc->dialogs.shown.empty()) << pc->Dialogs();
}

// A drive that leaves the tree takes its result rows along: the search
// runs again, and "My PC" never stands empty.
TEST_F(CatalogUpkeepTest, ADriveLeavingTheTreeSearchesAgainAndShowsThePlaceholder) {
  ASSERT_TRUE(MakeFolder("E:\\Docs"));
  CatalogueDrive();
  auto pc = NewComputer();
  pc->upkeep->Start();
  DEV_BROADCAST_VOLUME volume{};
  volume.dbcv_size = sizeof volume;
  volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  volume.dbcv_unitmask = 1u << kE;
  const int reruns = pc->hooks.searchReruns;
  pc->upkeep->OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, reinterpret_cast<LPARAM>(&volume));
  ASSERT_TRUE(PumpUntil([&] { return pc->hooks.searchReruns > reruns; }));
  const CatalogTree& tree = pc->app->tree;
  const NodeId only = tree.FirstChild(tree.Root());
  ASSERT_NE(only, kNoNode);
  EXPECT_EQ(tree.Text(only), kNoCatalogText);
  EXPECT_EQ(tree.NextSibling(only), kNoNode);
  EXPECT_EQ(pc->Find("docs"), Found{});
  EXPECT_TRUE(pc->dialogs.shown.empty()) << pc->Dialogs();
}

// Removing a catalog used to end at "loaded" once the held drive settled,
// and unplugging the drive afterwards said "Could not Delete Volume from
// Disk Tree".
TEST_F(CatalogUpkeepTest, RemovingACatalogLeavesTheDriveWithoutOneAndThePlaceholderShown) {
  ASSERT_TRUE(MakeFolder("E:\\Docs"));
  CatalogueDrive();
  auto pc = NewComputer();
  pc->upkeep->Start();
  ASSERT_TRUE(pc->upkeep->IsMonitorRunning(kE));
  const std::string file = pc->CatalogFile(kE);
  const int reruns = pc->hooks.searchReruns;
  const int resets = pc->hooks.treeResets;
  pc->upkeep->RemoveCatalogs({{kE, pc->Slot(kE).catalogFile}});
  PumpFor(300);  // whatever the end of the task left to do
  EXPECT_EQ(pc->Slot(kE).Status(), CatalogStatus::kNone);
  EXPECT_FALSE(pc->upkeep->IsMonitorRunning(kE));
  EXPECT_FALSE(pc->app->driveFilter.HasDrive(kE));
  EXPECT_EQ(pc->Slot(kE).rootHandle, kInvalidRootHandle) << "nothing holds the drive any more";
  EXPECT_FALSE(pc->fs.FileExists(file));
  const CatalogTree& tree = pc->app->tree;
  ASSERT_NE(tree.FirstChild(tree.Root()), kNoNode);
  EXPECT_EQ(tree.Text(tree.FirstChild(tree.Root())), kNoCatalogText);
  EXPECT_GT(pc->hooks.searchReruns, reruns);
  EXPECT_GT(pc->hooks.treeResets, resets);
  // A folder made now changes nothing: the drive is no longer followed.
  ASSERT_TRUE(MakeFolder("E:\\After Removal"));
  PumpFor(500);
  EXPECT_FALSE(pc->Has("E:\\After Removal"));

  DEV_BROADCAST_VOLUME volume{};
  volume.dbcv_size = sizeof volume;
  volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  volume.dbcv_unitmask = 1u << kE;
  pc->upkeep->OnDeviceChange(DBT_DEVICEREMOVECOMPLETE, reinterpret_cast<LPARAM>(&volume));
  EXPECT_TRUE(pc->dialogs.shown.empty()) << pc->Dialogs();
}

// "Reload drive catalogs" used to read monitored catalogs back from their
// files, throwing away every folder change applied since the last save.
TEST_F(CatalogUpkeepTest, ReloadingCatalogsKeepsAppliedFolderChangesAndSearchesAgain) {
  ASSERT_TRUE(MakeFolder("E:\\Docs"));
  CatalogueDrive();
  auto pc = NewComputer();
  pc->upkeep->Start();
  ASSERT_TRUE(MakeFolder("E:\\Made Since Start"));
  ASSERT_TRUE(PumpUntil([&] { return pc->Has("E:\\Made Since Start"); }));
  const int reruns = pc->hooks.searchReruns;
  pc->upkeep->ReloadCatalogs();
  EXPECT_TRUE(pc->Has("E:\\Made Since Start"));
  EXPECT_TRUE(pc->Has("E:\\Docs"));
  EXPECT_EQ(pc->Slot(kE).Status(), CatalogStatus::kMonitored);
  EXPECT_GT(pc->hooks.searchReruns, reruns) << "the counter follows the reloaded catalogs";
  EXPECT_TRUE(pc->dialogs.shown.empty()) << pc->Dialogs();
}

TEST_F(CatalogUpkeepTest, RefreshFolderReadsOneFolderAgainAndRerunsTheSearch) {
  ASSERT_TRUE(MakeFolder("E:\\Docs"));
  CatalogueDrive();
  // Made while the program did not run: the catalog does not know them.
  ASSERT_TRUE(MakeFolder("E:\\Docs\\Letters"));
  ASSERT_TRUE(MakeFolder("E:\\Docs\\Letters\\2026"));
  auto pc = NewComputer();
  pc->upkeep->Start();
  ASSERT_FALSE(pc->Has("E:\\Docs\\Letters"));
  const int reruns = pc->hooks.searchReruns;
  pc->upkeep->RefreshFolder("E:\\Docs");
  EXPECT_TRUE(pc->Has("E:\\Docs\\Letters\\2026"));
  EXPECT_GT(pc->hooks.searchReruns, reruns);
  EXPECT_TRUE(pc->upkeep->IsMonitorRunning(kE));
  EXPECT_EQ(pc->Slot(kE).Status(), CatalogStatus::kMonitored);
  EXPECT_EQ(pc->Find("2026"), Found{"E:\\Docs\\Letters\\2026"});
  // A path that is not catalogued changes nothing.
  pc->upkeep->RefreshFolder("E:\\Nowhere");
  EXPECT_FALSE(pc->upkeep->IsTaskRunning());
  EXPECT_TRUE(pc->dialogs.shown.empty()) << pc->Dialogs();
}

TEST_F(CatalogUpkeepTest, AutoScanRunsFromTheSettingsTimersAndSkipsWhileATaskRuns) {
  ASSERT_TRUE(MakeFolder("E:\\Docs"));
  CatalogueDrive();
  ASSERT_TRUE(MakeFolder("E:\\Docs\\Unnoticed"));  // while the program was not running
  auto pc = NewComputer();
  pc->upkeep->Start();
  WriteText(pc->app->folders.user + "\\DV_Options.INI",
            "[COMMON]\r\nAutoScanDriveList=E\r\nAutoScanInterval=1\r\nAutoScanTimeOut=60\r\n"
            "[SERVER]\r\nServerCatalogUpdateInterval=0\r\n[CLIENT]\r\n"
            "RemoteCatalogUpdateInterval=0\r\n");
  pc->upkeep->OnFirstActivation();
  ASSERT_TRUE(pc->upkeep->Services().AutoScanTimer().Enabled());
  EXPECT_FALSE(pc->upkeep->Services().ServerSaveTimer().Enabled());
  const std::string log = pc->app->folders.eventLog + "\\DV_EVENTS.TXT";

  int64_t now = static_cast<int64_t>(GetTickCount64());
  {
    CatalogTask::Scope otherTask(pc->upkeep->Task());
    now += 61000;
    pc->upkeep->RunServiceTimers(now);
  }
  EXPECT_NE(ReadText(log).find("Another Task still running"), std::string::npos);
  EXPECT_FALSE(pc->Has("E:\\Docs\\Unnoticed"));

  now += 61000;
  pc->upkeep->RunServiceTimers(now);
  EXPECT_TRUE(pc->Has("E:\\Docs\\Unnoticed"));
  EXPECT_NE(ReadText(log).find("[AutoScan]: Task finished for drive E: successfully."),
            std::string::npos)
      << ReadText(log);
  EXPECT_TRUE(pc->upkeep->IsMonitorRunning(kE));
  EXPECT_TRUE(pc->app->driveFilter.HasDrive(kE));
  EXPECT_NE(ReadText(pc->CatalogFile(kE)).find("Unnoticed"), std::string::npos);
  EXPECT_TRUE(pc->dialogs.shown.empty()) << pc->Dialogs();
}

// A server computer keeps E:'s catalog current in its common data folder,
// which lies on the share \\fileserver\projects; a client has the share as
// N: and takes that file as N:'s catalog.
TEST_F(CatalogUpkeepTest, TheClientLoadsTheServersCatalogThroughTheShare) {
  ASSERT_EQ(GetDriveTypeW(L"N:\\"), static_cast<UINT>(DRIVE_REMOTE));
  RemoveTree(L"N:\\srv");
  ASSERT_TRUE(MakeFolder("N:\\srv"));
  ASSERT_TRUE(MakeFolder("E:\\Shared Plans"));
  auto server = std::make_unique<Computer>("N:\\srv", base_ + "\\server-user");
  server->upkeep->Start();
  server->upkeep->RescanDrive(kE);
  ASSERT_TRUE(server->upkeep->IsMonitorRunning(kE)) << server->Dialogs();
  const std::string serverFile = server->CatalogFile(kE);
  const std::string name = serverFile.substr(serverFile.rfind('\\') + 1);
  WriteText(server->app->folders.user + "\\DV_Options.INI",
            "[SERVER]\r\nServerCatalogUpdateInterval=1\r\n[CLIENT]\r\n"
            "RemoteCatalogUpdateInterval=0\r\n");
  server->upkeep->OnFirstActivation();
  ASSERT_TRUE(server->upkeep->Services().ServerSaveTimer().Enabled());

  auto client = NewComputer("client");
  const std::string remotePath = "\\\\fileserver\\projects\\srv\\Halvorn\\Dirvane\\" + name;
  WriteText(client->app->folders.user + "\\DV_Options.INI",
            "[SERVER]\r\nServerCatalogUpdateInterval=0\r\n[CLIENT]\r\n"
            "RemoteCatalogUpdateInterval=1\r\n"
            "RemoteCatalog_Drive_1_Name=\\\\fileserver\\projects\r\n"
            "RemoteCatalog_Drive_1_CatalogPath=" +
                remotePath + "\r\n");
  client->upkeep->Start();
  client->upkeep->OnFirstActivation();
  EXPECT_EQ(client->Slot(kN).remoteCatalogPath, remotePath);
  // The start-up sweep finds N: answering; the status check then loads it.
  ASSERT_TRUE(PumpUntil([&] { return client->Has("N:\\Shared Plans"); }))
      << client->Dialogs() << " status " << static_cast<int>(client->Slot(kN).Status());
  EXPECT_TRUE(client->app->driveFilter.HasDrive(kN));
  EXPECT_EQ(client->Find("shared plans"), Found{"N:\\Shared Plans"});
  const std::string localCopy = client->CatalogFile(kN);
  EXPECT_EQ(localCopy.substr(localCopy.rfind('\\') + 1), "DV_NET[fileserver][projects].XML");

  // A folder made on the server reaches the client at the next two ticks.
  int64_t now = static_cast<int64_t>(GetTickCount64());
  ASSERT_TRUE(MakeFolder("E:\\Second Plan"));
  ASSERT_TRUE(PumpUntil([&] { return server->Has("E:\\Second Plan"); }));
  now += 61000;
  server->upkeep->RunServiceTimers(now);
  EXPECT_NE(ReadText(serverFile).find("Second Plan"), std::string::npos);
  client->upkeep->RunServiceTimers(now);
  EXPECT_TRUE(client->Has("N:\\Second Plan"));
  EXPECT_EQ(client->Find("second plan"), Found{"N:\\Second Plan"});
  const std::string goodCopy = ReadText(localCopy);
  ASSERT_NE(goodCopy.find("Second Plan"), std::string::npos);

  // The server's file is caught half written, then broken: the client
  // keeps its good copy and its catalog.
  const std::string whole = ReadText(serverFile);
  for (const std::string& bad : {whole.substr(0, whole.size() / 2), std::string("<not xml")}) {
    WriteText(serverFile, bad);
    now += 61000;
    client->upkeep->RunServiceTimers(now);
    EXPECT_EQ(ReadText(localCopy), goodCopy);
    EXPECT_TRUE(client->Has("N:\\Second Plan"));
    EXPECT_TRUE(client->Has("N:\\Shared Plans"));
  }
  // The server comes back with its next save, and the client follows.
  ASSERT_TRUE(MakeFolder("E:\\Third Plan"));
  ASSERT_TRUE(PumpUntil([&] { return server->Has("E:\\Third Plan"); }));
  now += 61000;
  server->upkeep->RunServiceTimers(now);
  client->upkeep->RunServiceTimers(now);
  EXPECT_TRUE(client->Has("N:\\Third Plan"));
  EXPECT_TRUE(client->dialogs.shown.empty()) << client->Dialogs();
  EXPECT_TRUE(server->dialogs.shown.empty()) << server->Dialogs();
  client.reset();
  server.reset();
  RemoveTree(L"N:\\srv");
}

}  // namespace
}  // namespace dv
