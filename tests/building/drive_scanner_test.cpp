/*
 * Tests the drive scanner end to end against fakes from the shared fixture: a fake disk built from
 * a text spec, a fake file system for catalog files, and recording hooks, dialogs, event log and
 * progress view. Each test seeds the disk, and optionally an earlier catalog through Catalogued,
 * then runs Scan in a mode. It then checks the tree text from Folders, the saved XML, the drive
 * status, the order of hook calls and the dialog or log lines. Interactive scans report through
 * dialogs, and scheduled and lost-change rescans report through the log. Callbacks on
 * hooks_.onPump inject cancels, nested scans and tree edits at a chosen folder count.
 */
#include "building/drive_scanner.h"

#include <gtest/gtest.h>

#include "scanner_fixture.h"

namespace dv::test {
namespace {

// Suffix of the dialogs shown when a monitor cannot be stopped or started; the two carriage
// returns break the dialog text into separate lines.
constexpr char kRestart[] = "\r\rPlease, restart Dirvane";

// A first interactive scan of a fixed drive with no earlier catalog, checked for every visible
// effect: tree, file, status, filter, dialogs, log, task, progress window and hook order.
TEST_F(ScannerTest, ScansADriveIntoTheTreeAndItsCatalogFile) {
  // In the spec, parentheses hold children and letters after '#' are attributes. Of these entries,
  // only Docs and Work with its children are expected to survive.
  disk_.AddTree("E:\\", "Work(b,a(x)),.git(objects),Hidden#h(in),Sys#s,Both#hs,notes.txt#f,Docs");
  Scan("E");
  EXPECT_EQ(Folders(kE), "Docs,Work(a(x),b)") << "sorted on save, no hidden/system/dot folders";
  EXPECT_EQ(fs_.Get(kEFile), CatalogXml("Docs,Work(a(x),b)"));
  EXPECT_EQ(drives_[kE].catalogFile, kEName);
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kMonitored);
  EXPECT_TRUE(hooks_.filter.HasDrive(kE));
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_TRUE(log_.events.empty()) << "interactive scans do not log";
  EXPECT_FALSE(task_.Running());
  EXPECT_EQ(view_.destroyed, 1);
  // The search box is cleared before anything else and the monitor starts after the save, followed
  // by the drive list refresh, the filter rebuild and the tree expansion.
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"clear search", "start E", "refresh drives",
                                                    "rebuild filter", "expand"}));
  // The first child of the root is the drive node, whose text joins the bracketed letter and the
  // drive's name.
  EXPECT_EQ(tree_.Text(tree_.FirstChild(tree_.Root())), "[E:] - Data")
      << "the placeholder gave way to the drive node";
}

TEST_F(ScannerTest, KeepsLetterCaseAndDescendsByListedNames) {
  // Names keep their letter case; the walk descends by the names as listed.
  disk_.AddTree("E:\\", "MiXeD(Inner)");
  Scan("E");
  EXPECT_EQ(Folders(kE), "MiXeD(Inner)");
  // The enumerator receives paths built from the names exactly as listed, one level at a time,
  // starting with the drive root.
  EXPECT_EQ(disk_.listed, (std::vector<std::string>{"E:\\", "E:\\MiXeD", "E:\\MiXeD\\Inner"}));
}

// One combination of the two ignore options and the folder text expected from the shared spec.
struct AttributeCase {
  bool ignoreHidden, ignoreSystem;
  const char* folders;
};

class AttributeRules : public ScannerTest, public ::testing::WithParamInterface<AttributeCase> {};

// Both .config and .plain carry dots, and .plain has no hidden flag, yet neither appears in any
// case. Dot-prefixed names are dropped whatever the options say.
TEST_P(AttributeRules, HiddenAndSystemFoldersFollowTheOptions) {
  options_.ignoreHiddenFolders = GetParam().ignoreHidden;
  options_.ignoreSystemFolders = GetParam().ignoreSystem;
  disk_.AddTree("E:\\", "A,H#h(h1),S#s(s1),HS#hs,.config#h(c),.plain(p)");
  Scan("E");
  EXPECT_EQ(Folders(kE), GetParam().folders);
}

// HS survives only when both options are off, because either rule alone removes a folder that is
// both hidden and system.
INSTANTIATE_TEST_SUITE_P(Options, AttributeRules,
                         ::testing::Values(AttributeCase{true, true, "A"},
                                           AttributeCase{false, true, "A,H(h1)"},
                                           AttributeCase{true, false, "A,S(s1)"},
                                           AttributeCase{false, false, "A,H(h1),HS,S(s1)"}));

// Loop is listed as a folder of A but never enumerated, so the listing ends after B.
TEST_F(ScannerTest, AReparsePointIsCataloguedButNotEntered) {
  // E:\A\Loop is a junction to E:\A: a walk that followed it would not end.
  disk_.AddTree("E:\\", "A(B,Loop#r)");
  disk_.SetLink("E:\\A\\Loop", "E:\\A");
  Scan("E");
  EXPECT_EQ(Folders(kE), "A(B,Loop)");
  EXPECT_EQ(disk_.listed, (std::vector<std::string>{"E:\\", "E:\\A", "E:\\A\\B"}));
}

// 3000 nested levels: the walk must reach the leaf without a call stack that grows with depth.
TEST_F(ScannerTest, AVeryDeepTreeIsWalkedWithoutRecursion) {
  std::string deep;
  constexpr int kDepth = 3000;
  for (int i = 0; i < kDepth; ++i) deep += "d(";
  deep += "leaf";
  deep.append(kDepth, ')');
  disk_.AddTree("E:\\", deep);
  Scan("E");
  // The drive root, plus the 3000 d folders, plus leaf gives 3002 folders scanned.
  EXPECT_EQ(progress_.foldersScanned, kDepth + 2);
  NodeId n = tree_.FindDriveNode(kE);
  int depth = 0;
  while (tree_.HasChildren(n)) {
    n = tree_.FirstChild(n);
    ++depth;
  }
  // Counting from the drive node, the 3000 d levels plus the leaf give 3001 steps down.
  EXPECT_EQ(depth, kDepth + 1);
  EXPECT_EQ(tree_.Text(n), "leaf");
}

// 120 folders named 1000 to 1119 sit directly under the root, so with the root the scan counts
// 121.
TEST_F(ScannerTest, ProgressShowsTheDriveAndCountsFolders) {
  std::string many;
  for (int i = 0; i < 120; ++i) many += (i ? "," : "") + std::to_string(1000 + i);
  disk_.AddTree("E:\\", many);
  // An earlier catalog exists, so this is a rescan and the progress lines include the preparing
  // phase.
  Catalogued(kE, "Old", kEFile);
  Scan("E");
  EXPECT_EQ(view_.line1,
            (std::vector<std::string>{"Scanning Drive: E", "Preparing to scan ... ",
                                      "Scanning Drive: E", "Saving in progress ... "}));
  EXPECT_EQ(view_.line2, "Folders Scanned:  121");
  EXPECT_EQ(view_.bar, 100) << "stepped twice by 5, then to the end";
  // One pump for each of the 121 folders, root included.
  EXPECT_EQ(hooks_.pumps, 121) << "messages are served once per folder";
}

// A drive that is already catalogued and monitored is rescanned; its new folders replace the old
// ones in the tree and in the file.
TEST_F(ScannerTest, ARescanStopsTheMonitorAndStartsItAgain) {
  Catalogued(kE, "Old(Sub)", kEFile);
  disk_.AddTree("E:\\", "New");
  Scan("E");
  EXPECT_EQ(Folders(kE), "New");
  EXPECT_EQ(fs_.Get(kEFile), CatalogXml("New"));
  // Index 0 is the search-box clear, as in the first test; the stop must come before the walk and
  // the start after the save.
  EXPECT_EQ(hooks_.calls[1], "stop E");
  EXPECT_EQ(hooks_.calls[2], "start E");
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kMonitored);
}

// F is the CD drive of the fixture: its catalog is loaded and filtered but no monitor is started
// for it.
TEST_F(ScannerTest, ACdIsNeverMonitored) {
  Catalogued(kF, "Old", kFFile);
  disk_.AddTree("F:\\", "Movies");
  Scan("F", ScanMode::kScheduled);
  EXPECT_EQ(Folders(kF), "Movies");
  // kLoaded rather than kMonitored, because no watcher is ever started for F.
  EXPECT_EQ(drives_[kF].Status(), CatalogStatus::kLoaded);
  EXPECT_TRUE(hooks_.filter.HasDrive(kF));
  for (const std::string& call : hooks_.calls) EXPECT_EQ(call.find("start"), std::string::npos);
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "INFO [AutoScan]: Task started for drive F: ",
                       "INFO [AutoScan]: Task finished for drive F: successfully. |"}));
}

// For the network drive N, reachability is asked through the path-test hook with the root path and
// 2000, not through a plain existence check.
TEST_F(ScannerTest, ANetworkRootIsAskedWithTheTimedPathTest) {
  disk_.AddTree("N:\\", "Shared");
  Scan("N");
  EXPECT_EQ(Folders(kN), "Shared");
  EXPECT_EQ(hooks_.calls[1], "path test N:\\ 2000");
  EXPECT_TRUE(fs_.FileExists(kNFile));
}

// --- Messages and log entries ---

TEST_F(ScannerTest, AnUnreachableDriveIsReportedAndItsCatalogKept) {
  // Clearing hooks_.reachable makes every path test fail.
  Catalogued(kN, "Old", kNFile);
  hooks_.reachable.clear();
  Scan("N");
  // Interactive mode shows a single dialog with the drive root in its text.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Typed: Could not access Drive N:\\"}));
  EXPECT_EQ(dialogs_.shown[0].detail, static_cast<int>(MessageType::kWarning));
  EXPECT_EQ(Folders(kN), "<none>");
  EXPECT_EQ(fs_.Get(kNFile), CatalogXml("Old")) << "never written empty";
  // The failed check marks the drive unreachable, which triggers the offline hook.
  EXPECT_EQ(drives_[kN].reachability.Get(), Reachability::kUnreachable);
  // The offline handling stops the monitor, so the drive is loaded again
  // when it answers.
  EXPECT_EQ(hooks_.calls[2], "offline N");
  EXPECT_FALSE(hooks_.monitored.count(kN));
}

// Same failure as above, but scheduled: the log replaces the dialog and the offline handling is
// identical.
TEST_F(ScannerTest, AnUnreachableDriveAtAutoScanIsLogged) {
  Catalogued(kN, "Old", kNFile);
  hooks_.reachable.clear();  // the server does not answer for a moment
  Scan("N", ScanMode::kScheduled);
  EXPECT_EQ(hooks_.calls[1], "path test N:\\ 2000") << "never an untimed check";
  EXPECT_EQ(hooks_.calls[2], "offline N");
  EXPECT_FALSE(hooks_.monitored.count(kN)) << "no watcher left for a drive not in the tree";
  EXPECT_NE(drives_[kN].Status(), CatalogStatus::kMonitored) << "loaded again when it answers";
  EXPECT_EQ(fs_.Get(kNFile), CatalogXml("Old"));
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(Log(),
            (std::vector<std::string>{
                "INFO [AutoScan]: Task started for drive N: ",
                "WARNING [AutoScan]: Could not access Drive N:  to execute scheduled AutoScan",
                "WARNING [AutoScan]: Task finished for drive  N:  with Errors. |"}));
  // Exactly one warning is raised for the run, even though two warning lines are logged.
  EXPECT_EQ(log_.warningsRaised, 1);
}

// Two ways a scheduled scan can end without a written catalog. Both must log a save warning and a
// finish with errors while keeping the new tree in memory.
TEST_F(ScannerTest, AnAutoScanWhoseCatalogWasNotWrittenEndsWithErrors) {
  struct Case {
    const char* name;
    // The serial feeds the catalog file name; 0 leaves the drive with no name to save under.
    uint32_t serial;  // 0: a fixed disk gives no file name
    bool failWrite;
    std::string saveLine;
  } cases[] = {
      {"write fails", 0xE, true,
       "WARNING [AutoScan]: Could not save the catalog of drive E: " + kEFile},
      {"no serial number", 0, false,
       "WARNING [AutoScan]: Could not save the catalog of drive E: (the drive has no label or "
       "serial number)"},
  };
  // The disk is seeded once and reused; each case below restores the earlier catalog before
  // scanning.
  disk_.AddTree("E:\\", "New");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting the catalog, serial and log counters makes each case start from the same state.
    Catalogued(kE, "Old", kEFile);
    drives_[kE].serial = c.serial;
    log_.events.clear();
    log_.warningsRaised = 0;
    // Making the replace step fail means the new catalog never takes the place of the old file.
    if (c.failWrite) fs_.FailOn(FsOp::kMoveReplace);
    Scan("E", ScanMode::kScheduled);
    // Cleared so that the next case, and the final file check, see a working file system.
    fs_.ClearFailures();
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "INFO [AutoScan]: Task started for drive E: ", c.saveLine,
                         "WARNING [AutoScan]: Task finished for drive  E:  with Errors. |"}));
    EXPECT_EQ(log_.warningsRaised, 1);
    EXPECT_EQ(Folders(kE), "New") << "the new catalog is searchable";
    EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kMonitored);
    // The catalog file name is cleared exactly when there is no serial, so later saves cannot
    // target an empty name.
    EXPECT_EQ(drives_[kE].catalogFile.empty(), c.serial == 0)
        << "no later save writes under an empty name";
  }
  // Neither case touched the old file: one failed its replace and the other never wrote.
  EXPECT_EQ(fs_.Get(kEFile), CatalogXml("Old")) << "the last good file stays";
}

// In interactive mode, a drive with no serial gets a dialog saying its catalog lives only in
// memory for this session.
TEST_F(ScannerTest, AnInteractiveScanOfAnUnnamedDriveSaysItsCatalogIsNotSaved) {
  drives_[kE].serial = 0;
  disk_.AddTree("E:\\", "New");
  Scan("E");
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Typed: The catalog of drive E: cannot be saved: the drive has no label "
                         "or serial number. Its folders are searchable until Dirvane ends."}));
  // Counting write-new operations proves that no file was even started.
  EXPECT_EQ(fs_.Count(FsOp::kWriteNew), 0) << "no file named after nothing";
  EXPECT_EQ(Folders(kE), "New");
}

// A rescan in lost-changes mode logs under the Folder Monitor tag and shows no dialogs.
TEST_F(ScannerTest, TheMonitorsOwnRescanLogsUnderItsTagAndLeavesTheSearchBox) {
  Catalogued(kE, "Old", kEFile);
  disk_.AddTree("E:\\", "New");
  Scan("E", ScanMode::kAfterLostChanges);
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "INFO [Folder Monitor]: Task started for drive E: ",
                       "INFO [Folder Monitor]: Task finished for drive E: successfully. |"}));
  // The first call is the monitor stop: this mode skips the search-box clear that other modes do
  // first.
  EXPECT_EQ(hooks_.calls.front(), "stop E") << "the search box is left alone";
  EXPECT_TRUE(dialogs_.shown.empty()) << "unattended: nothing asks";

  // With the start hook failing for E, the same rescan logs a start warning and ends with errors.
  hooks_.failStart.insert(kE);
  log_.events.clear();
  Scan("E", ScanMode::kAfterLostChanges);
  EXPECT_EQ(Log(),
            (std::vector<std::string>{
                "INFO [Folder Monitor]: Task started for drive E: ",
                "WARNING [Folder Monitor]: Could not Start monitoring drive E:  while executing "
                "rescan after lost change reports |",
                "WARNING [Folder Monitor]: Task finished for drive  E:  with Errors. |"}));
}

TEST_F(ScannerTest, ARemotelyCataloguedDriveAsksFirst) {
  // The remote path is padded with spaces and still counts as a remote catalog.
  drives_[kN].remoteCatalogPath = "  \\\\server\\cat\\DV_NET[srv][share].XML ";
  disk_.AddTree("N:\\", "Shared");
  // The first typed dialog is answered with Cancel, so the drive is skipped.
  dialogs_.typedAnswers = {kResultCancel};
  Scan("N");
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Typed: Drive N:  is Remotely Cataloged. Scanning from this PC is not "
                         "\rnecessary and could result in high traffic in the LAN.\r\r          "
                         "Press OK to Continue or CANCEL to Abort"}));
  EXPECT_EQ(Folders(kN), "<none>") << "Cancel skips the drive";

  dialogs_.shown.clear();
  Scan("N");  // OK goes on
  EXPECT_EQ(Folders(kN), "Shared");
}

// Scheduled mode cannot ask, so it logs the remote warning and scans anyway. The run still
// finishes successfully, with one warning raised.
TEST_F(ScannerTest, ARemotelyCataloguedDriveAtAutoScanIsLoggedAndScanned) {
  drives_[kN].remoteCatalogPath = "\\\\server\\cat\\x.XML";
  disk_.AddTree("N:\\", "Shared");
  Scan("N", ScanMode::kScheduled);
  EXPECT_EQ(Folders(kN), "Shared");
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "INFO [AutoScan]: Task started for drive N: ",
                       "WARNING [AutoScan]: Drive N:  is Remotely Cataloged. Scanning from this PC "
                       "is not necessary and could result in high traffic in the LAN.",
                       "INFO [AutoScan]: Task finished for drive N: successfully. |"}));
  EXPECT_EQ(log_.warningsRaised, 1);
}

// When the monitor cannot be stopped, the drive is not walked and its old folders stay in the
// tree.
TEST_F(ScannerTest, AMonitorThatCannotBeStoppedSkipsTheDrive) {
  Catalogued(kE, "Old", kEFile);
  disk_.AddTree("E:\\", "New");
  hooks_.failStop.insert(kE);
  Scan("E");
  EXPECT_EQ(
      Texts(),
      (std::vector<std::string>{std::string("Ask: Could not Stop monitoring drive E") + kRestart}));
  // The dialog that reports a failed stop uses caption "Accept" and detail 3.
  EXPECT_EQ(dialogs_.shown[0].caption, "Accept");
  EXPECT_EQ(dialogs_.shown[0].detail, 3);
  EXPECT_EQ(Folders(kE), "Old");

  dialogs_.shown.clear();
  // Scheduled: the same failure goes to the log and the task ends with errors.
  Scan("E", ScanMode::kScheduled);
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "INFO [AutoScan]: Task started for drive E: ",
                       "WARNING [AutoScan]: Could not Stop monitoring drive E:  while executing "
                       "scheduled AutoScan",
                       "WARNING [AutoScan]: Task finished for drive  E:  with Errors. |"}));
}

// When the monitor cannot start, the scan has already saved; only the report differs between
// modes.
TEST_F(ScannerTest, AMonitorThatCannotBeStartedIsReported) {
  disk_.AddTree("E:\\", "New");
  hooks_.failStart.insert(kE);
  Scan("E");
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         std::string("Ask: Could not Start monitoring drive E") + kRestart}));
  EXPECT_EQ(fs_.Get(kEFile), CatalogXml("New")) << "saved before the monitor starts";

  dialogs_.shown.clear();
  Scan("E", ScanMode::kScheduled);
  // No dialog in scheduled mode; the failure appears only in the log.
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "INFO [AutoScan]: Task started for drive E: ",
                       "WARNING [AutoScan]]: Could not Start monitoring drive E:  while executing "
                       "scheduled AutoScan |",
                       "WARNING [AutoScan]: Task finished for drive  E:  with Errors. |"}));
}

// A drive that vanishes mid-walk: the node leaves the tree, the file that was written stays, and
// scheduled mode logs it as unreachable.
TEST_F(ScannerTest, ADriveUnpluggedDuringTheWalkLeavesTheTreeButKeepsItsFile) {
  disk_.AddTree("E:\\", "A,B");
  IoError error;
  // Replacing fs_ with a fresh fake at the second pump erases what the scanner sees of E:\.
  hooks_.onPump = [&](int n) {
    if (n == 2) fs_ = FakeFileSystem();  // E:\ is gone, and so is its folder record
  };
  // The data folder exists before the scan; the error result is not checked here.
  fs_.CreateDirectories(kDataFolder, error);
  Scan("E", ScanMode::kScheduled);
  EXPECT_EQ(Folders(kE), "<none>");
  EXPECT_EQ(fs_.Get(kEFile), CatalogXml("A,B"));
  EXPECT_EQ(Log(),
            (std::vector<std::string>{
                "INFO [AutoScan]: Task started for drive E: ",
                "WARNING [AutoScan]: Could not access Drive E:  to execute scheduled AutoScan",
                "WARNING [AutoScan]: Task finished for drive  E:  with Errors. |"}));
}

// --- Cancel ---

TEST_F(ScannerTest, CancellingLeavesThePreviousCatalogIntact) {
  // The earlier catalog is deeper than the new tree, which shows that the whole previous subtree
  // is restored and not just its top level.
  Catalogued(kE, "Keep(Me(Deep)),Too", kEFile);
  disk_.AddTree("E:\\", "A(B(C)),D,E,F");
  hooks_.onPump = [&](int n) {
    // Cancel at the third pump, while the walk is still running.
    if (n == 3) progress_.CancelScan("User");
  };
  Scan("E");
  EXPECT_EQ(Folders(kE), "Keep(Me(Deep)),Too");
  EXPECT_EQ(fs_.Get(kEFile), CatalogXml("Keep(Me(Deep)),Too"));
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kMonitored);
  EXPECT_TRUE(hooks_.monitored.count(kE)) << "the monitor runs again";
  EXPECT_TRUE(log_.events.empty()) << "a user's cancel of an interactive scan is not logged";
  // The last line-1 text shows the cancel path ran before the window closed.
  EXPECT_EQ(view_.line1.back(), "Cancel in progress ... ");
  EXPECT_EQ(hooks_.pumps, 3) << "the walk stopped at the next folder";
}

// A scheduled cancel logs the cancel and one finish with errors, then restores the old folders.
TEST_F(ScannerTest, CancellingAnAutoScanLogsOnceAndRestoresTheCatalog) {
  Catalogued(kE, "Keep", kEFile);
  disk_.AddTree("E:\\", "A(B),C");
  hooks_.onPump = [&](int n) {
    if (n == 2) progress_.CancelScan("User");
  };
  Scan("E", ScanMode::kScheduled);
  EXPECT_EQ(Folders(kE), "Keep");
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "INFO [AutoScan]: Task started for drive E: ",
                       "WARNING [AutoScan]: Task for drive E:  canceled by User",
                       "WARNING [AutoScan]: Task finished for drive  E:  with Errors. |"}));
}

// A first scan has nothing to restore: the cancel leaves the drive node with no folders and writes
// no file.
TEST_F(ScannerTest, CancellingAFirstScanLeavesAnEmptyDriveNode) {
  disk_.AddTree("E:\\", "A(B),C");
  hooks_.onPump = [&](int n) {
    if (n == 2) progress_.CancelScan("User");
  };
  Scan("E");
  EXPECT_EQ(Folders(kE), "");
  EXPECT_FALSE(fs_.FileExists(kEFile));
}

// The status says a catalog file exists but is not in the tree; cancelling loads that file and
// starts the monitor.
TEST_F(ScannerTest, ACancelledScanLoadsTheFileOfADriveNotInTheTree) {
  // The catalog exists but was not loaded (status 1): a cancel loads it.
  fs_.Put(kEFile, CatalogXml("FromFile"));
  drives_.SetCatalogStatus(kE, CatalogStatus::kNotInTree);
  disk_.AddTree("E:\\", "A(B),C");
  hooks_.onPump = [&](int n) {
    if (n == 2) progress_.CancelScan("User");
  };
  Scan("E");
  EXPECT_EQ(Folders(kE), "FromFile");
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kMonitored);
}

TEST_F(ScannerTest, ACancelledScanReportsAnInvalidCatalog) {
  // Truncated XML, so loading it after the cancel fails.
  fs_.Put(kEFile, "<DirvaneData><item text=\"cut");
  drives_.SetCatalogStatus(kE, CatalogStatus::kNotInTree);
  disk_.AddTree("E:\\", "A(B),C");
  hooks_.onPump = [&](int n) {
    if (n == 2) progress_.CancelScan("User");
  };
  Scan("E");
  // In interactive mode, the failed load is reported in a dialog.
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{
                "Ask: Catalog file for drive E: is invalid.\r\rPlease, Scan the drive again"}));

  dialogs_.shown.clear();
  // The pump counter is reset so that the cancel callback fires again at the second pump of the
  // next scan.
  hooks_.pumps = 0;
  Scan("E", ScanMode::kScheduled);
  // The scheduled run logs the cancel and its finish first, then a separate invalid-catalog
  // warning with its own finish line.
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "INFO [AutoScan]: Task started for drive E: ",
                       "WARNING [AutoScan]: Task for drive E:  canceled by User",
                       "WARNING [AutoScan]: Task finished for drive  E:  with Errors. |",
                       "WARNING [AutoScan]]: Catalog file for drive E:  : is invalid. |",
                       "WARNING [AutoScan]: Task finished for drive  E:  with Errors. |"}));
}

TEST_F(ScannerTest, CancelWhileSavingHasNoEffect) {
  disk_.AddTree("E:\\", "A");
  progress_.OpenProgress(kSavingCaption, "", std::nullopt, "", 0, 100, false, false);
  progress_.CancelScan("User");
  EXPECT_FALSE(progress_.cancelRequest);
  progress_.CloseProgress();
}

// --- Events served in the middle of a scan ---

TEST_F(ScannerTest, ANestedScanIsRefused) {
  // Scan, refresh and removal requests made while a scan runs are all ignored; only the outer scan
  // of E takes effect.
  disk_.AddTree("E:\\", "A(B(C)),D");
  disk_.AddTree("F:\\", "Movies");
  hooks_.onPump = [&](int n) {
    if (n == 2) {
      EXPECT_TRUE(task_.Running());
      // Refused, so F is never scanned and no second progress window opens.
      Scan("F");  // e.g. a menu command served by the walk
      scanner_.RefreshFolder(tree_.FindDriveNode(kE));
      // Refused as well, so the catalog file of E survives.
      scanner_.RemoveDriveCatalogs({{kE, kEName}});
    }
  };
  Scan("E");
  EXPECT_EQ(Folders(kE), "A(B(C)),D");
  EXPECT_EQ(Folders(kF), "<none>");
  EXPECT_EQ(view_.destroyed, 1) << "the outer progress window stayed open to the end";
  EXPECT_TRUE(fs_.FileExists(kEFile));
}

// Work queued with RunWhenIdle during a scan waits until the scan is over.
TEST_F(ScannerTest, DeferredDeviceHandlingRunsAfterTheScan) {
  Catalogued(kF, "Disc", kFFile);
  disk_.AddTree("E:\\", "A(B(C)),D");
  std::vector<std::string> order;
  hooks_.onPump = [&](int n) {
    if (n == 2) {
      // A CD taken out while E: is walked.
      task_.RunWhenIdle([&] {
        // The recorded label shows whether the progress window was still open when the action ran.
        order.push_back(progress_.IsOpen() ? "removal while open" : "removal");
        tree_.RemoveDriveFromTree(kF, false);
      });
      // Queued and not yet run while the walk continues.
      EXPECT_EQ(task_.PendingActions(), 1u);
    }
  };
  Scan("E");
  // Only "removal": the action ran once, and only after the progress window had closed.
  EXPECT_EQ(order, std::vector<std::string>{"removal"});
  EXPECT_EQ(Folders(kE), "A(B(C)),D");
  EXPECT_EQ(Folders(kF), "<none>");
  EXPECT_EQ(task_.PendingActions(), 0u);
}

// Tree edits applied mid-walk touch only the visible tree, while the walk builds its nodes apart
// from it, so the saved result matches the disk.
TEST_F(ScannerTest, FolderChangesServedMidWalkCannotReachTheNewNodes) {
  Catalogued(kE, "Old(X)", kEFile);
  disk_.AddTree("E:\\", "A(B(C)),D");
  hooks_.onPump = [&](int n) {
    if (n == 3) {
      // Changes posted before the monitor stopped, applied now.
      tree_.DeleteFolderByPath("E:\\A");
      tree_.DeleteFolderByPath("E:\\Old");
      tree_.AddFolderByPath("E:\\A\\B\\Z");
    }
  };
  Scan("E");
  EXPECT_EQ(Folders(kE), "A(B(C)),D");
}

// If the drive node disappears mid-walk, the scan creates a new one to receive the walked folders.
TEST_F(ScannerTest, ADriveNodeRemovedMidWalkIsMadeAgain) {
  Catalogued(kE, "Old", kEFile);
  disk_.AddTree("E:\\", "A(B),C");
  hooks_.onPump = [&](int n) {
    if (n == 2) tree_.RemoveDriveFromTree(kE, false);
  };
  Scan("E");
  EXPECT_EQ(Folders(kE), "A(B),C");
}

// --- Folder refresh ---

class RefreshTest : public ScannerTest {
 protected:
  // The saved catalog and the disk differ only under Data: Old1 with Deep is gone and New with Sub
  // has appeared.
  RefreshTest() {
    Catalogued(kE, "Data(Old1(Deep),Old2),Other", kEFile);
    disk_.AddTree("E:\\", "Data(New(Sub),Old2),Other");
  }
  // Returns the visible node of E:\Data in the tree built from the catalog.
  NodeId DataNode() { return tree_.FindNodeByPath("E:\\Data"); }
};

// A refresh of one folder rewalks only that folder but saves the whole drive's catalog.
TEST_F(RefreshTest, ReplacesTheSubfoldersAndSavesTheCatalog) {
  scanner_.RefreshFolder(DataNode());
  EXPECT_EQ(Folders(kE), "Data(New(Sub),Old2),Other");
  EXPECT_EQ(fs_.Get(kEFile), CatalogXml("Data(New(Sub),Old2),Other"));
  EXPECT_EQ(view_.line1,
            (std::vector<std::string>{"Scanning Folder: E:\\Data", "Preparing to scan ... ",
                                      "Scanning Folder: E:\\Data", "Saving in progress ... "}));
  // Data, New, Sub and Old2 make 4 folders; Other is not walked.
  EXPECT_EQ(view_.line2, "Folders Scanned:  4");
  // The monitor pauses for the walk and runs again afterwards.
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"stop E", "start E"}));
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kMonitored);
  // The refreshed drive is left as the scan list.
  EXPECT_EQ(scanner_.scanList, std::vector<std::string>{"E"});
}

// A cancelled refresh puts back the old children of Data, including the nested Deep, both in the
// tree and in the file.
TEST_F(RefreshTest, CancelRestoresExactlyThePreviousSubfolders) {
  hooks_.onPump = [&](int n) {
    if (n == 2) progress_.CancelScan("User");
  };
  scanner_.RefreshFolder(DataNode());
  EXPECT_EQ(Folders(kE), "Data(Old1(Deep),Old2),Other");
  EXPECT_EQ(fs_.Get(kEFile), CatalogXml("Data(Old1(Deep),Old2),Other"));
}

// Other is deleted outright, while Moved with Kids is deleted after being placed under Old2,
// leaving its subtree waiting for a re-creation.
TEST_F(RefreshTest, KeepsThePendingSubtreeOfAFolderDeletion) {
  // A deleted folder's subtree waits for its re-creation (a move).
  tree_.DeleteFolderByPath("E:\\Other");
  AddTreeText(tree_, tree_.FindNodeByPath("E:\\Data\\Old2"), "Moved(Kids)");
  tree_.DeleteFolderByPath("E:\\Data\\Old2\\Moved");
  // The precondition: a pending subtree must exist before the refresh runs.
  ASSERT_TRUE(tree_.SubtreePending());
  hooks_.onPump = [&](int n) {
    if (n == 2) progress_.CancelScan("User");
  };
  scanner_.RefreshFolder(DataNode());
  // The cancelled refresh must not discard the pending subtree.
  EXPECT_TRUE(tree_.SubtreePending());
  // Re-creating Moved at the root reattaches its kept children there, as a move.
  tree_.AddFolderByPath("E:\\Moved");
  EXPECT_EQ(Folders(kE), "Data(Old1(Deep),Old2),Moved(Kids)");
}

// Data is deleted at the second pump, so the refresh finds its target gone and does not reinsert
// it.
TEST_F(RefreshTest, AFolderDeletedDuringTheWalkIsLeftAlone) {
  hooks_.onPump = [&](int n) {
    if (n == 2) tree_.DeleteFolderByPath("E:\\Data");
  };
  scanner_.RefreshFolder(DataNode());
  EXPECT_EQ(Folders(kE), "Other");
}

// Refreshing a drive node opens the catalog dialog instead, while the root and kNoNode do nothing.
TEST_F(RefreshTest, OnADriveNodeOpensTheCatalogDialog) {
  scanner_.RefreshFolder(tree_.FindDriveNode(kE));
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"catalog dialog"});
  scanner_.RefreshFolder(tree_.Root());
  scanner_.RefreshFolder(kNoNode);
  EXPECT_EQ(hooks_.calls.size(), 1u);
  // None of the three calls opened a progress window.
  EXPECT_EQ(view_.created, 0);
}

// A refresh that cannot pause the monitor shows the stop-failure dialog and leaves the tree
// unchanged.
TEST_F(RefreshTest, AMonitorThatCannotBePausedStopsTheRefresh) {
  hooks_.failStop.insert(kE);
  scanner_.RefreshFolder(DataNode());
  EXPECT_EQ(
      Texts(),
      (std::vector<std::string>{std::string("Ask: Could not Stop monitoring drive E") + kRestart}));
  EXPECT_EQ(Folders(kE), "Data(Old1(Deep),Old2),Other");
}

// --- Catalog removal ---

TEST_F(ScannerTest, RemovesCatalogsFromTreeAndDisk) {
  // Each entry pairs a drive index with a file name; -1 names a catalog whose drive is not
  // catalogued in the tree.
  Catalogued(kE, "A", kEFile);
  Catalogued(kF, "B", kFFile);
  const std::string absent = kDataFolder + "\\DV_REM[Stick][00010001].XML";
  fs_.Put(absent, CatalogXml("C"));
  scanner_.RemoveDriveCatalogs(
      {{kE, kEName}, {kF, "DV_CDR[Disc][0000000F].XML"}, {-1, "DV_REM[Stick][00010001].XML"}});
  EXPECT_FALSE(fs_.FileExists(kEFile));
  EXPECT_FALSE(fs_.FileExists(kFFile));
  EXPECT_FALSE(fs_.FileExists(absent));
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kNone);
  EXPECT_EQ(drives_[kF].Status(), CatalogStatus::kNone);
  EXPECT_FALSE(hooks_.filter.HasDrive(kF));
  // The bar took one step per entry: 3 in all.
  EXPECT_EQ(view_.bar, 3);
  EXPECT_EQ(view_.line1, std::vector<std::string>{"Deleting in progress ... "});
  EXPECT_FALSE(view_.line2Visible);
  // With every catalog gone, the root shows the no-catalog text.
  EXPECT_EQ(TreeText(tree_, tree_.Root()), std::string(kNoCatalogText));
  EXPECT_TRUE(dialogs_.shown.empty());
}

// Three failures reported in order: the monitor stop of N, then deletes that fail for every file
// because of FailOn.
TEST_F(ScannerTest, RemovalReportsWhatItCouldNotDo) {
  Catalogued(kE, "A", kEFile);
  Catalogued(kN, "B", kNFile);
  hooks_.failStop.insert(kN);
  fs_.FailOn(FsOp::kDelete);
  scanner_.RemoveDriveCatalogs(
      {{kN, "DV_NET[srv][share].XML"}, {kE, kEName}, {-1, "..\\..\\Windows\\win.ini"}});
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         std::string("Ask: Could not Stop monitoring drive  N") + kRestart,
                         "Ask: Could not delete catalog for drive [E:]\r\r",
                         "Ask: Could not delete catalog for drive [:]\r\r"}));
  EXPECT_TRUE(fs_.FileExists(kNFile)) << "a drive still monitored keeps its file";
  EXPECT_TRUE(fs_.FileExists(kEFile));
  // Both drives leave the tree even though their files could not be deleted.
  EXPECT_EQ(Folders(kE), "<none>");
  EXPECT_EQ(Folders(kN), "<none>");
}

// An empty list opens no window and calls no hook.
TEST_F(ScannerTest, RemovingNothingDoesNothing) {
  scanner_.RemoveDriveCatalogs({});
  EXPECT_EQ(view_.created, 0);
  EXPECT_TRUE(hooks_.calls.empty());
}

}  // namespace
}  // namespace dv::test
