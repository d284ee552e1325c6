/*
 * Exercises FolderChangeApplier, which turns a watcher's folder reports into edits of the catalog
 * tree, rows in the folder-monitor view, event-log warnings and deferred rescans. The fixture
 * catalogs C: and D: and binds two fake watchers to one applier. Reports arrive either directly
 * through Report or, via Deliver, as a raw notification buffer decoded against the watched root,
 * as the monitor thread sends them. Trees are compared as text in which commas separate siblings
 * and parentheses hold children. RecordingChangeHooks counts repaints and scheduled checks,
 * records rescans and lets a test say whether another catalog task is running.
 */
#include "monitor/folder_change_applier.h"

#include <gtest/gtest.h>

#include "catalog/tree_text.h"
#include "monitor/notify_decoder.h"
#include "monitor_fakes.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

using test::AddTreeText;
using test::FakeWatcher;
using test::Slot;
using test::TreeText;

// Slot indices with A at 0, matching the 02 and 03 in the watchers' names.
constexpr int kC = 2, kD = 3;

// One view row; path2 holds the new name of a rename and is empty otherwise.
struct Row {
  std::string action, path1, path2;
  bool operator==(const Row&) const = default;
};

class RecordingView final : public FolderMonitorView {
 public:
  void AddFolderMonitorRow(std::string_view a, std::string_view p1, std::string_view p2) override {
    rows.push_back({std::string(a), std::string(p1), std::string(p2)});
  }
  std::vector<Row> rows;
};

class RecordingChangeHooks final : public FolderChangeHooks {
 public:
  void RepaintDiskTree() override { ++repaints; }
  bool IsCatalogTaskRunning() override { return taskRunning; }
  void ScheduleRescanCheck() override { ++checksScheduled; }
  void RescanDrive(int i) override { rescans.push_back(i); }
  int repaints = 0, checksScheduled = 0;
  bool taskRunning = false;
  std::vector<int> rescans;
};

// A drive C: with a catalog, watched by a watcher whose reports are
// scripted the way the monitor thread sends them.
class ApplierTest : public ::testing::Test {
 protected:
  ApplierTest()
      : applier_(tree_, view_, log_, hooks_),
        watcherC_("DVDirMon02", kC),
        watcherD_("DVDirMon03", kD) {
    c_ = tree_.GetDriveNode(kC, Slot("C", "System"));
    AddTreeText(tree_, c_, "A(Proj(src,doc),Photos(2023,2024)),B,Data(Projects),Archive");
    d_ = tree_.GetDriveNode(kD, Slot("D", "Data"));
    AddTreeText(tree_, d_, "Music");
    // Both watchers report to the same applier, which lets a subtree removed on C: be taken up on
    // D:.
    for (FakeWatcher* w : {&watcherC_, &watcherD_}) {
      w->SetEvents(&applier_);
      std::string error;
      w->SetDirectoryToWatch(w == &watcherC_ ? "C:\\" : "D:\\", error);
      EXPECT_TRUE(w->Start(error));
    }
  }
  // Feeds a system buffer through the decoder, as the thread does.
  void Deliver(FakeWatcher& w, std::initializer_list<RawNotifyRecord> records) {
    const std::vector<RawNotifyRecord> v(records);
    std::vector<DecodedChange> changes;
    // Records carry paths relative to the root, and the decoder joins them to DirectoryToWatch, so
    // u"Data" becomes C:\Data.
    DecodeNotifyBuffer(BuildNotifyBuffer(v), w.DirectoryToWatch(), changes);
    for (auto& c : changes) w.Report(c.action, c.path);
  }
  std::string C() const { return TreeText(tree_, c_); }

  CatalogTree tree_;
  RecordingView view_;
  test::RecordingEventLog log_;
  RecordingChangeHooks hooks_;
  FolderChangeApplier applier_;
  FakeWatcher watcherC_, watcherD_;
  NodeId c_, d_;
};

TEST_F(ApplierTest, ACreatedFolderBecomesTheLastChildOfItsParent) {
  watcherC_.Report(kFeedbackAdded, "C:\\Data\\New");
  EXPECT_EQ(C(), "A(Proj(src,doc),Photos(2023,2024)),B,Data(Projects,New),Archive");
  // Path lookup ignores case.
  EXPECT_NE(tree_.FindNodeByPath("c:\\data\\new"), kNoNode);
  const std::vector<Row> rows{{"MkDir", "C:\\Data\\New", ""}};
  EXPECT_EQ(view_.rows, rows);
}

TEST_F(ApplierTest, ACreationOfAFolderAlreadyCataloguedAddsNoTwin) {
  // The path matches Projects without regard to case, so no second node is added, yet the report
  // is still listed.
  watcherC_.Report(kFeedbackAdded, "C:\\data\\projects");
  EXPECT_EQ(C(), "A(Proj(src,doc),Photos(2023,2024)),B,Data(Projects),Archive");
  EXPECT_EQ(view_.rows.size(), 1u);
}

TEST_F(ApplierTest, ChangesOutsideTheCatalogAreListedButChangeNothing) {
  const std::string before = C();
  watcherC_.Report(kFeedbackAdded, "C:\\Missing\\New");
  watcherC_.Report(kFeedbackRemoved, "C:\\Missing");
  watcherC_.Report(kFeedbackRenamedOldName, "C:\\Missing");
  watcherC_.Report(kFeedbackRenamedNewName, "C:\\Found");
  EXPECT_EQ(C(), before);
  // Four reports give three rows because the old and new names of the rename share one row.
  EXPECT_EQ(view_.rows.size(), 3u);
}

TEST_F(ApplierTest, AMoveReportedAsDeletionAndCreationKeepsTheSubfolders) {
  // The removed subtree is held back rather than dropped, and the next creation with the same last
  // name takes it over with its children.
  watcherC_.Report(kFeedbackRemoved, "C:\\A\\Proj");
  watcherC_.Report(kFeedbackAdded, "C:\\B\\Proj");
  EXPECT_EQ(C(), "A(Photos(2023,2024)),B(Proj(src,doc)),Data(Projects),Archive");
  const std::vector<Row> rows{{"RmDir", "C:\\A\\Proj", ""}, {"MkDir", "C:\\B\\Proj", ""}};
  EXPECT_EQ(view_.rows, rows);
}

TEST_F(ApplierTest, APendingSubtreeCrossesDrivesAndServesOnce) {
  watcherC_.Report(kFeedbackRemoved, "C:\\A\\Photos");
  watcherD_.Report(kFeedbackAdded, "D:\\Other");  // another name: plain, still pending
  watcherD_.Report(kFeedbackAdded, "D:\\Photos");
  watcherD_.Report(kFeedbackAdded, "D:\\Music\\Photos");  // used up: plain
  // Photos arrives from C: with 2023 and 2024, while the later Music\Photos is a plain new folder.
  EXPECT_EQ(TreeText(tree_, d_), "Music(Photos),Other,Photos(2023,2024)");
}

TEST_F(ApplierTest, RenamesWithinAFolderKeepTheNodeAndItsChildren) {
  const NodeId data = tree_.FindNodeByPath("C:\\Data");
  Deliver(watcherC_, {{kFeedbackRenamedOldName, u"Data"}, {kFeedbackRenamedNewName, u"daten"}});
  // Same node id: the node is renamed in place, not recreated.
  EXPECT_EQ(tree_.FindNodeByPath("C:\\daten"), data);
  EXPECT_EQ(C(), "A(Proj(src,doc),Photos(2023,2024)),B,daten(Projects),Archive");
  const std::vector<Row> rows{{"RenameFolder", "C:\\Data", "C:\\daten"}};
  EXPECT_EQ(view_.rows, rows);
}

TEST_F(ApplierTest, ARenameIntoAnotherFolderMovesTheSubtree) {
  Deliver(watcherC_, {{kFeedbackRenamedOldName, u"A\\Proj"}, {kFeedbackRenamedNewName, u"Proj"}});
  // A moved node goes last among its new siblings.
  EXPECT_EQ(C(), "A(Photos(2023,2024)),B,Data(Projects),Archive,Proj(src,doc)");
  Deliver(watcherC_,
          {{kFeedbackRenamedOldName, u"Data"}, {kFeedbackRenamedNewName, u"Archive\\Data"}});
  EXPECT_EQ(C(), "A(Photos(2023,2024)),B,Archive(Data(Projects)),Proj(src,doc)");
}

TEST_F(ApplierTest, FolderPartsCompareWithoutCaseAlsoForAccentedLetters) {
  EXPECT_TRUE(SameFolderPart("C:\\\xC9T\xC9\\a", "c:\\\xE9t\xE9\\b"));  // ÉTÉ / été
  EXPECT_TRUE(SameFolderPart("C:\\\x8A\\a", "C:\\\x9A\\b"));            // Š / š
  // Folders at different depths never match.
  EXPECT_FALSE(SameFolderPart("C:\\A\\x", "C:\\x"));
  EXPECT_FALSE(SameFolderPart("C:\\\xD7\\x", "C:\\\xF7\\x"));  // × and ÷ are not a pair
}

TEST_F(ApplierTest, ANewNameWithoutItsOldNameAddsTheFolderOnce) {
  watcherC_.Report(kFeedbackRenamedNewName, "C:\\B\\Fresh");
  watcherC_.Report(kFeedbackRenamedNewName, "C:\\B\\Fresh");
  EXPECT_EQ(C(), "A(Proj(src,doc),Photos(2023,2024)),B(Fresh),Data(Projects),Archive");
  // Without an old name the row shows unknown in its place, and the second report finds the folder
  // already present.
  EXPECT_EQ(view_.rows[0], (Row{"RenameFolder", "unknown", "C:\\B\\Fresh"}));
}

TEST_F(ApplierTest, UnholdableNamesNeverTouchTheirParentOrTheDrive) {
  // A Cyrillic, a CJK and an emoji folder come and go below Data and at
  // the root: cutting their names short would delete Data or the drive.
  Deliver(watcherC_, {{kFeedbackAdded, u"Data\\\u041F\u0440\u0438"},
                      {kFeedbackRemoved, u"Data\\\u041F\u0440\u0438"},
                      {kFeedbackRemoved, u"\u5199\u771F"},
                      {kFeedbackRemoved, u"\U0001F600"}});
  EXPECT_EQ(C(), "A(Proj(src,doc),Photos(2023,2024)),B,Data(Projects),Archive");
  // Names the code page holds work, the euro sign and the typographic
  // apostrophe included.
  Deliver(watcherC_, {{kFeedbackAdded, u"Data\\\u20AC"}, {kFeedbackAdded, u"B\\Bob\u2019s"}});
  EXPECT_NE(tree_.FindNodeByPath("C:\\Data\\\x80"), kNoNode);
  EXPECT_NE(tree_.FindNodeByPath("C:\\B\\Bob\x92s"), kNoNode);
  // Renamed to a name we cannot hold: gone from the catalog.
  Deliver(watcherC_, {{kFeedbackRenamedOldName, u"Archive"}, {kFeedbackRenamedNewName, u"\u0410"}});
  EXPECT_EQ(tree_.FindNodeByPath("C:\\Archive"), kNoNode);
  EXPECT_NE(tree_.FindDriveNode(kC), kNoNode);
}

TEST_F(ApplierTest, AnErrorIsListedAndLoggedAndChangesNothing) {
  const std::string before = C();
  watcherC_.Report(kFeedbackError, "The device is not ready.");
  EXPECT_EQ(C(), before);
  EXPECT_EQ(view_.rows[0], (Row{"Error", "The device is not ready.", ""}));
  EXPECT_EQ(hooks_.repaints, 1);
  ASSERT_EQ(log_.events.size(), 1u);
  EXPECT_EQ(log_.events[0].type, "WARNING");
  EXPECT_EQ(log_.events[0].description,
            "[Folder Monitor]: Monitoring of drive C: ended: The device is not ready.");
  EXPECT_EQ(log_.warningsRaised, 1);
  // An error report also leaves the watcher inactive.
  EXPECT_FALSE(watcherC_.Active());
}

TEST_F(ApplierTest, LostReportsAreLoggedOnceAndTheDriveRescannedLater) {
  watcherC_.Report(kFeedbackChangesLost, "C:\\");
  watcherC_.Report(kFeedbackChangesLost, "C:\\");
  // Every loss is listed, but only the first is logged while a rescan is pending.
  EXPECT_EQ(view_.rows.size(), 2u);
  EXPECT_EQ(view_.rows[0], (Row{"Overflow", "C:\\", ""}));
  ASSERT_EQ(log_.events.size(), 1u);
  EXPECT_EQ(log_.events[0].type, "WARNING");
  EXPECT_EQ(log_.events[0].description,
            "[Folder Monitor]: Too many folder changes at once on drive C:; some were lost. The "
            "drive is scanned again.");
  EXPECT_EQ(log_.warningsRaised, 1);
  // Never from inside the watcher's own event: the rescan stops that watcher.
  EXPECT_TRUE(hooks_.rescans.empty());
  EXPECT_EQ(hooks_.checksScheduled, 1);
  EXPECT_TRUE(applier_.RescanPending(kC));

  hooks_.taskRunning = true;  // another scan is under way: wait for it
  applier_.RunPendingRescans();
  EXPECT_TRUE(hooks_.rescans.empty());
  EXPECT_EQ(hooks_.checksScheduled, 2);

  hooks_.taskRunning = false;
  applier_.RunPendingRescans();
  EXPECT_EQ(hooks_.rescans, std::vector<int>{kC});
  EXPECT_FALSE(applier_.RescanPending(kC));
  // A further run finds nothing pending and rescans nothing.
  applier_.RunPendingRescans();
  EXPECT_EQ(hooks_.rescans.size(), 1u);

  watcherC_.Report(kFeedbackChangesLost, "C:\\");  // a new loss after the rescan counts again
  EXPECT_EQ(log_.events.size(), 2u);
}

}  // namespace
}  // namespace dv
