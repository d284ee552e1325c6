// The four folder actions against a made-up machine.

#include "actions/folder_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "action_fixture.h"

namespace dv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// --- Explore ------------------------------------------------------------

TEST_F(ActionsTest, ExploreStartsTheBrowserWithItsPrefixAndTheQuotedPath) {
  // The expected file and parameters show the browser option split at its first "/": the text
  // before it is the program, and the text from it on is a prefix that gets a comma and the quoted
  // path, so "C:\\Data" becomes /e,"C:\\Data". LastExploredPath keeps the folder after a
  // successful start.
  EXPECT_TRUE(actions.ExploreFolder("C:\\Data"));
  ASSERT_EQ(launcher.opened.size(), 1u);
  EXPECT_EQ(launcher.opened[0].file, "C:\\Windows\\explorer.exe");
  EXPECT_EQ(launcher.opened[0].parameters, "/e,\"C:\\Data\"");
  EXPECT_TRUE(launcher.opened[0].maximized);
  EXPECT_EQ(actions.LastExploredPath(), "C:\\Data");
  // Local folders are checked on the disk, not with the timed test, with
  // the critical-error boxes kept away.
  EXPECT_FALSE(hooks.CalledStartingWith("TestPath"));
  EXPECT_THAT(Shown(), IsEmpty());
  // The order matters. Busy comes first, then Wait, then HideMain, and the raise of matching
  // browser windows comes last. Both counters back at zero show that every busy and quiet scope
  // taken during the action was given back.
  EXPECT_THAT(hooks.calls, ElementsAre("Busy", "Wait 250", "HideMain", "Raise C:\\Data"));
  EXPECT_EQ(hooks.busy, 0);
  EXPECT_EQ(hooks.quiet, 0);
}

// Each runMax value goes into all three run-maximized options at once. Only 1 gives a maximized
// window, so 0 and 2 both expect false. The browser and the search program go through the shell
// (opened), and the prompt goes through a command line (started).
TEST_F(ActionsTest, RunMaxOptionsChooseTheWindowState) {
  struct Case {
    int runMax;
    bool maximized;
  };
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
    options.FileExplorerRunMaximized = c.runMax;
    options.FileSearchApp = "C:\\Tools\\seek.exe";
    options.FileSearchAppRunMaximized = c.runMax;
    options.CommandShellRunMaximized = c.runMax;
    // A fresh launcher each round makes indexes 0 and 1 refer to this round's two shell starts.
    launcher = FakeLauncher();
    ASSERT_TRUE(actions.ExploreFolder("C:\\Data"));
    ASSERT_TRUE(actions.SearchFilesInFolder("C:\\Data"));
    ASSERT_TRUE(actions.OpenCommandPrompt("C:\\Data"));
    EXPECT_EQ(launcher.opened.at(0).maximized, c.maximized) << c.runMax;
    EXPECT_EQ(launcher.opened.at(1).maximized, c.maximized) << c.runMax;
    EXPECT_EQ(launcher.started.at(0).maximized, c.maximized) << c.runMax;
  }
}

// The window hides exactly when the auto-hide option and the shift state differ. For example,
// auto-hide on with shift held gives false, and auto-hide off with shift held gives true.
TEST_F(ActionsTest, AutoHideRuleWithShiftInvertingIt) {
  struct Case {
    bool autoHide, shift, hides;
  };
  const Case cases[] = {
      {true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}};
  for (const Case& c : cases) {
    options.AutoHideOnExploreOpenSearch = c.autoHide;
    hooks.shift = c.shift;
    for (int action = 0; action < 3; ++action) {
      hooks.calls.clear();
      // Action 0 also sets "WS", so action 1 searches with the platform search still selected, and
      // action 2 with a program. The three routes are explore, platform search and program search.
      if (action == 0) {
        options.FileSearchApp = "WS";
        ASSERT_TRUE(actions.ExploreFolder("C:\\Data"));
      } else if (action == 1) {
        ASSERT_TRUE(actions.SearchFilesInFolder("C:\\Data"));
      } else {
        options.FileSearchApp = "C:\\Tools\\seek.exe";
        ASSERT_TRUE(actions.SearchFilesInFolder("C:\\Data"));
      }
      EXPECT_EQ(hooks.Called("HideMain"), c.hides)
          << "auto-hide " << c.autoHide << " shift " << c.shift << " action " << action;
    }
    // The command prompt and the copy never hide the window.
    hooks.calls.clear();
    ASSERT_TRUE(actions.OpenCommandPrompt("C:\\Data"));
    ASSERT_TRUE(actions.CopyPathToClipboard("C:\\Data"));
    EXPECT_FALSE(hooks.Called("HideMain"));
  }
}

// A raise happens only when the option's program, with its prefix dropped, is the full browser
// path, compared without case. A bare "explorer.exe" or another browser never raises windows.
TEST_F(ActionsTest, BrowserWindowsAreRaisedOnlyForThePlatformBrowser) {
  struct Case {
    const char* fileExplorer;
    bool raises;
  };
  const Case cases[] = {
      {"C:\\Windows\\explorer.exe /e", true},
      {"c:\\windows\\EXPLORER.EXE", true},  // Windows paths ignore case
      {"C:\\Tools\\Commander\\tc.exe /o", false},
      {"explorer.exe /e", false},
  };
  for (const Case& c : cases) {
    options.FileExplorer = c.fileExplorer;
    hooks.calls.clear();
    ASSERT_TRUE(actions.ExploreFolder("D:\\Music"));
    EXPECT_EQ(hooks.Called("Raise D:\\Music"), c.raises) << c.fileExplorer;
  }
}

// A first good explore sets the last path. A failed shell start then shows a warning naming the
// program alone, keeps the earlier path, and records only the Busy call, whose scope is released
// again.
TEST_F(ActionsTest, ExploreFailureKeepsTheWindowAndTheLastPath) {
  ASSERT_TRUE(actions.ExploreFolder("C:\\Data"));
  hooks.calls.clear();
  launcher.succeed = false;
  EXPECT_FALSE(actions.ExploreFolder("D:\\Music"));
  EXPECT_THAT(Shown(),
              ElementsAre("Typed: Could Not Start File Browser : C:\\Windows\\explorer.exe"));
  EXPECT_EQ(dialogs.shown[0].detail, static_cast<int>(MessageType::kWarning));
  EXPECT_EQ(actions.LastExploredPath(), "C:\\Data");
  // No older browser window comes up for a folder the user did not ask for.
  EXPECT_THAT(hooks.calls, ElementsAre("Busy"));
  EXPECT_EQ(hooks.busy, 0);
}

// An option holding only blanks and a prefix leaves an empty program. The action fails before any
// launcher call, and the message ends with an empty program name.
TEST_F(ActionsTest, EmptyBrowserOptionIsAFailureWithoutAskingTheShell) {
  options.FileExplorer = "  /e";
  EXPECT_FALSE(actions.ExploreFolder("C:\\Data"));
  EXPECT_EQ(launcher.Calls(), 0);
  EXPECT_THAT(Shown(), ElementsAre("Typed: Could Not Start File Browser : "));
}

// --- Which paths reach what -------------------------------------------

TEST_F(ActionsTest, PathKindsDecideTheTestAndTheDriveHandling) {
  // One flag drives both the fake disk (MakeFolder) and the timed test's answering set, so each
  // kind of path sees the same existence whichever check it gets.
  struct Case {
    const char* path;
    bool answers;  // the folder exists / the timed test answers
    std::vector<std::string> tests;
    bool started;
  };
  const Case cases[] = {
      // Lower-case letter: slot D, checked on the disk.
      {"d:\\music", true, {}, true},
      {"d:\\gone", false, {}, false},
      // UNC: the timed test, no slot, no online or offline handling.
      {"\\\\srv\\share", true, {"TestPath \\\\srv\\share 2000"}, true},
      {"\\\\srv\\share", false, {"TestPath \\\\srv\\share 2000"}, false},
      // Not full paths: never handed to a program.
      {"C:", true, {}, false},
      {"1:\\x", true, {}, false},
      {"C:\\a\"b", true, {}, false},
  };
  // Each path goes through explore, program search and command prompt, with every fake rebuilt so
  // no call or message carries over.
  for (const Case& c : cases) {
    for (int action = 0; action < 3; ++action) {
      SCOPED_TRACE(std::string(c.path) + " action " + std::to_string(action));
      fs = FakeFileSystem();
      hooks.calls.clear();
      hooks.answering.clear();
      launcher = FakeLauncher();
      dialogs.shown.clear();
      if (c.answers) {
        MakeFolder(fs, c.path);
        hooks.answering.insert(c.path);
      }
      options.FileSearchApp = "C:\\Tools\\seek.exe";
      const bool done = action == 0   ? actions.ExploreFolder(c.path)
                        : action == 1 ? actions.SearchFilesInFolder(c.path)
                                      : actions.OpenCommandPrompt(c.path);
      EXPECT_EQ(done, c.started);
      EXPECT_EQ(launcher.Calls(), c.started ? 1 : 0);
      std::vector<std::string> tests;
      for (const auto& call : hooks.calls) {
        if (call.rfind("TestPath", 0) == 0) tests.push_back(call);
        // No call naming a drive or a catalog may appear: local letters and UNC paths get no
        // online, offline, drive-list or catalog handling.
        EXPECT_EQ(call.find("Drive"), std::string::npos) << call;  // no online, offline, list
        EXPECT_EQ(call.find("Catalog"), std::string::npos) << call;
      }
      // Only the UNC paths reach TestPath, always with the 2000 limit. Drive-letter paths here go
      // to the disk, and invalid ones are never tested at all.
      EXPECT_EQ(tests, c.tests);
      if (c.started) {
        EXPECT_THAT(Shown(), IsEmpty());
      } else {
        // Every failure, including a path rejected as not full, shows the same access message for
        // that path.
        EXPECT_THAT(Shown(), ElementsAre(AccessMessage(c.path)));
      }
    }
  }
}

// An empty path stops all four actions before anything else, even the busy cursor, so no hook
// call, launch or message appears.
TEST_F(ActionsTest, EmptyPathDoesNothingAtAll) {
  EXPECT_FALSE(actions.ExploreFolder(""));
  EXPECT_FALSE(actions.SearchFilesInFolder(""));
  EXPECT_FALSE(actions.OpenCommandPrompt(""));
  EXPECT_FALSE(actions.CopyPathToClipboard(""));
  EXPECT_EQ(launcher.Calls(), 0);
  EXPECT_THAT(hooks.calls, IsEmpty());
  EXPECT_THAT(Shown(), IsEmpty());
}

// --- Network drives -----------------------------------------------------

TEST_F(ActionsTest, ExploreOnANetworkDrive) {
  struct Case {
    const char* name;
    std::set<std::string> answering;
    std::vector<std::string> calls;
    bool started;
  };
  // On the lower-case "n:" path, the root is tested as "N:\\" first. The drive index 13 comes from
  // 'N' - 'A'.
  const std::string path = "n:\\Projects\\Dirvane";
  // The online call needs both tests to answer. A dead root takes the drive offline and skips the
  // folder test. A live root with a missing folder changes nothing about the drive, but the action
  // still fails.
  const Case cases[] = {
      {"both answer",
       {"N:\\", path},
       {"Busy", "TestPath N:\\ 2000", "TestPath " + path + " 2000", "DriveOnline 13",
        "RefreshDriveList", "Wait 250", "HideMain", "Raise " + path},
       true},
      {"root down: the drive goes offline",
       {path},
       {"Busy", "TestPath N:\\ 2000", "DriveOffline 13", "RefreshDriveList"},
       false},
      {"root answers, folder gone: the drive stays",
       {"N:\\"},
       {"Busy", "TestPath N:\\ 2000", "TestPath " + path + " 2000"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks.calls.clear();
    hooks.answering = c.answering;
    dialogs.shown.clear();
    launcher = FakeLauncher();
    EXPECT_EQ(actions.ExploreFolder(path), c.started);
    EXPECT_EQ(hooks.calls, c.calls);
    EXPECT_EQ(launcher.Calls(), c.started ? 1 : 0);
    if (c.started) {
      EXPECT_THAT(Shown(), IsEmpty());
    } else {
      EXPECT_THAT(Shown(), ElementsAre(AccessMessage(path)));
    }
  }
}

// When the folder is the root itself, the second test would repeat the first, so a single TestPath
// is made before the drive goes online.
TEST_F(ActionsTest, NetworkRootIsTestedOnce) {
  hooks.answering = {"N:\\"};
  EXPECT_TRUE(actions.ExploreFolder("N:\\"));
  EXPECT_THAT(hooks.calls, ElementsAre("Busy", "TestPath N:\\ 2000", "DriveOnline 13",
                                       "RefreshDriveList", "Wait 250", "HideMain", "Raise N:\\"));
}

// A program search on a network drive does its own catalog handling after both path tests, instead
// of the explore route's DriveOnline call. The drive list is refreshed in every case.
TEST_F(ActionsTest, SearchWithAProgramOnANetworkDrive) {
  options.FileSearchApp = "C:\\Tools\\seek.exe /in";
  const std::string path = "N:\\Docs";
  struct Case {
    const char* name;
    bool exists, loads, starts;
    CatalogStatus status;
    std::vector<std::string> calls;  // after the two path tests
    std::vector<std::string> shown;
    CatalogStatus statusAfter;
  };
  // A catalog that loads ends in kNotInTree whether or not monitoring starts; only a failed start
  // adds a plain message. An invalid catalog reports and skips monitoring. With no catalog file,
  // or when the drive is already monitored, only the refresh happens.
  const Case cases[] = {
      {"catalog loads and is monitored",
       true,
       true,
       true,
       CatalogStatus::kNone,
       {"LoadCatalog 13", "StartMonitoring 13", "RebuildDriveFilter", "RefreshDriveList"},
       {},
       CatalogStatus::kNotInTree},
      {"monitor does not start",
       true,
       true,
       false,
       CatalogStatus::kNone,
       {"LoadCatalog 13", "StartMonitoring 13", "RebuildDriveFilter", "RefreshDriveList"},
       {"Plain: Could not Start monitoring drive  N"},
       CatalogStatus::kNotInTree},
      {"catalog invalid",
       true,
       false,
       true,
       CatalogStatus::kNone,
       {"LoadCatalog 13", "InvalidCatalog 13", "RefreshDriveList"},
       {},
       CatalogStatus::kNotInTree},
      {"no catalog file",
       false,
       true,
       true,
       CatalogStatus::kNone,
       {"RefreshDriveList"},
       {},
       CatalogStatus::kNone},
      {"monitored already",
       true,
       true,
       true,
       CatalogStatus::kMonitored,
       {"RefreshDriveList"},
       {},
       CatalogStatus::kMonitored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks.calls.clear();
    hooks.answering = {"N:\\", path};
    hooks.catalogExists = c.exists;
    hooks.catalogLoads = c.loads;
    hooks.monitorStarts = c.starts;
    // The drive is marked unreachable first, so the check after the search proves the action
    // itself set it reachable.
    drives[kN].reachability = Reachability::kUnreachable;
    drives.SetCatalogStatus(kN, c.status);
    dialogs.shown.clear();
    launcher = FakeLauncher();
    EXPECT_TRUE(actions.SearchFilesInFolder(path));
    // Busy and the two path tests always lead, and HideMain always follows the case's own calls.
    std::vector<std::string> expected = {"Busy", "TestPath N:\\ 2000", "TestPath N:\\Docs 2000"};
    expected.insert(expected.end(), c.calls.begin(), c.calls.end());
    expected.push_back("HideMain");
    EXPECT_EQ(hooks.calls, expected);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(drives[kN].reachability.Get(), Reachability::kReachable);
    EXPECT_EQ(drives[kN].Status(), c.statusAfter);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].file, "C:\\Tools\\seek.exe");
    // The program's "/in" prefix gets the comma and the quoted folder, as in explore.
    EXPECT_EQ(launcher.opened[0].parameters, "/in,\"N:\\Docs\"");
  }
}

// The root test fails here, so the drive goes offline, the list is refreshed, and no program
// starts.
TEST_F(ActionsTest, SearchWithAProgramTakesADeadNetworkDriveOffline) {
  options.FileSearchApp = "C:\\Tools\\seek.exe";
  EXPECT_FALSE(actions.SearchFilesInFolder("N:\\Docs"));
  EXPECT_THAT(hooks.calls,
              ElementsAre("Busy", "TestPath N:\\ 2000", "DriveOffline 13", "RefreshDriveList"));
  EXPECT_THAT(Shown(), ElementsAre(AccessMessage("N:\\Docs")));
  EXPECT_EQ(launcher.Calls(), 0);
}

// "WS" is matched without case and after trimming blanks. It sends the folder to the shell's find
// with no path test, even though nothing answers.
TEST_F(ActionsTest, PlatformSearchIsAskedWithoutAnyTest) {
  // The network drive does not answer; the platform's search copes itself.
  for (const char* option : {"WS", "ws", " WS "}) {
    options.FileSearchApp = option;
    hooks.calls.clear();
    launcher = FakeLauncher();
    EXPECT_TRUE(actions.SearchFilesInFolder("N:\\Docs")) << option;
    EXPECT_THAT(launcher.found, ElementsAre("N:\\Docs"));
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_THAT(hooks.calls, ElementsAre("Busy", "HideMain"));
  }
  EXPECT_THAT(Shown(), IsEmpty());
}

// The prompt tests only the folder itself, not the root, and never calls online or offline,
// whichever way the test goes.
TEST_F(ActionsTest, CommandPromptOnANetworkDriveTestsOnlyThePath) {
  hooks.answering = {"n:\\Src"};
  EXPECT_TRUE(actions.OpenCommandPrompt("n:\\Src"));
  EXPECT_THAT(hooks.calls, ElementsAre("Busy", "TestPath n:\\Src 2000"));
  // A folder that does not answer is reported, the drive is left as it is.
  hooks.calls.clear();
  EXPECT_FALSE(actions.OpenCommandPrompt("N:\\Gone"));
  EXPECT_THAT(hooks.calls, ElementsAre("Busy", "TestPath N:\\Gone 2000"));
  EXPECT_THAT(Shown(), ElementsAre(AccessMessage("N:\\Gone")));
}

// --- Search, command prompt, copy: the rest ------------------------------

TEST_F(ActionsTest, LaunchFailureMessages) {
  struct Case {
    const char* name;
    std::function<bool()> run;
    const char* message;
  };
  // The chained assignment makes all four launcher routes fail at once.
  launcher.succeed = launcher.findSucceeds = launcher.startSucceeds = launcher.copySucceeds = false;
  const Case cases[] = {
      {"search program",
       [&] {
         options.FileSearchApp = "C:\\Tools\\seek.exe /in";
         return actions.SearchFilesInFolder("C:\\Data");
       },
       "Typed: Could Not Start File Search Application : C:\\Tools\\seek.exe"},
      {"platform search",
       [&] {
         options.FileSearchApp = "WS";
         return actions.SearchFilesInFolder("C:\\Data");
       },
       "Typed: Could Not Start File Search Application : WS"},
      {"command prompt", [&] { return actions.OpenCommandPrompt("C:\\Data"); },
       "Typed: Could not launch Command Shell "},
      {"copy", [&] { return actions.CopyPathToClipboard("C:\\Data"); },
       "Plain: Could not copy the path to the clipboard"},
  };
  // Each failure shows its own message, never hides the window, and releases the busy scope.
  for (const Case& c : cases) {
    dialogs.shown.clear();
    hooks.calls.clear();
    EXPECT_FALSE(c.run()) << c.name;
    EXPECT_THAT(Shown(), ElementsAre(c.message)) << c.name;
    EXPECT_FALSE(hooks.Called("HideMain")) << c.name;
    EXPECT_EQ(hooks.busy, 0) << c.name;
  }
}

// The stored shell text is followed directly by the quoted path and " && D:". The drive letter is
// upper-cased from the path, while the starting folder keeps the path exactly as given.
TEST_F(ActionsTest, CommandPromptQuotesThePathAndStartsInTheFolder) {
  MakeFolder(fs, "D:\\a&b^c (x) 50%");
  ASSERT_TRUE(actions.OpenCommandPrompt("d:\\a&b^c (x) 50%"));
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0].commandLine,
            "C:\\Windows\\system32\\cmd.exe  /k cd \"d:\\a&b^c (x) 50%\" && D:");
  EXPECT_EQ(launcher.started[0].currentFolder, "d:\\a&b^c (x) 50%");
  // The option keeps its stored value.
  EXPECT_EQ(options.CommandShell, "C:\\Windows\\system32\\cmd.exe  /k cd ");
}

// Copying neither checks nor classifies the path: missing folders and UNC paths are copied as they
// stand, with no hook call at all, not even Busy.
TEST_F(ActionsTest, CopyPutsThePathAsItIsWithoutBusyCursor) {
  for (const char* path : {"E:\\", "\\\\srv\\share\\x", "C:\\Gone\\Never existed"}) {
    EXPECT_TRUE(actions.CopyPathToClipboard(path));
  }
  EXPECT_THAT(launcher.copied, ElementsAre("E:\\", "\\\\srv\\share\\x", "C:\\Gone\\Never existed"));
  EXPECT_THAT(hooks.calls, IsEmpty());
  EXPECT_THAT(Shown(), IsEmpty());
}

// WatchingFs records the quiet count when DirectoryExists is asked. A value of 1 there and 0
// afterwards shows that the quiet scope surrounds the disk query and is released after it. The
// remaining overrides only complete the FileSystem interface and report failure.
TEST_F(ActionsTest, LocalTestsKeepCriticalErrorsQuiet) {
  // The scope is held while the disk is asked and given back after.
  class WatchingFs final : public FileSystem {
   public:
    explicit WatchingFs(RecordingActionHooks& h) : hooks_(h) {}
    // A value of -1 means DirectoryExists was never called.
    int quietDuringTest = -1;
    bool DirectoryExists(const std::string&) override {
      quietDuringTest = hooks_.quiet;
      return true;
    }
    bool FileExists(const std::string&) override { return false; }
    bool CreateDirectories(const std::string&, IoError&) override { return false; }
    bool ReadWholeFile(const std::string&, std::string&, IoError&) override { return false; }
    bool WriteNewFile(const std::string&, std::string_view, IoError&) override { return false; }
    bool AppendToFile(const std::string&, std::string_view, IoError&) override { return false; }
    bool MoveReplace(const std::string&, const std::string&, IoError&) override { return false; }
    bool CopyFileOver(const std::string&, const std::string&, IoError&) override { return false; }
    bool RemoveFile(const std::string&, IoError&) override { return false; }

   private:
    RecordingActionHooks& hooks_;
  } watching(hooks);
  // Its own FolderActions shares the fixture's fakes but uses the watching file system.
  FolderActions local(drives, options, dialogs, launcher, watching, hooks, "C:\\Windows");
  ASSERT_TRUE(local.ExploreFolder("A:\\"));
  EXPECT_EQ(watching.quietDuringTest, 1);
  EXPECT_EQ(hooks.quiet, 0);
}

}  // namespace
}  // namespace dv::test
