// Changes reported while a walk rebuilds a drive's catalog: held, then
// applied to the walk's result through the real change applier.
#include "monitor/held_folder_changes.h"

#include <gtest/gtest.h>

#include <functional>

#include "monitor/folder_change_applier.h"
#include "monitor/monitor_fakes.h"
#include "support/catalog_tree_text.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

constexpr int kE = 4;

class Rows final : public FolderMonitorView {
 public:
  void AddFolderMonitorRow(std::string_view a, std::string_view, std::string_view) override {
    actions.emplace_back(a);
  }
  std::vector<std::string> actions;
};

class RescanRequests final : public FolderChangeHooks {
 public:
  void ScheduleRescanCheck() override { ++checks; }
  int checks = 0;
};

class HeldFolderChangesTest : public ::testing::Test {
 protected:
  HeldFolderChangesTest() {
    DriveSlot slot;
    slot.letter = "E";
    slot.label = "DATA";
    driveNode_ = tree_.GetDriveNode(kE, slot);
  }
  // The catalog as a walk that ran meanwhile left it.
  void Walked(const std::string& text) {
    tree_.DeleteDescendants(driveNode_);
    test::AddTreeText(tree_, driveNode_, text);
  }
  std::string Catalog() const { return test::TreeText(tree_, driveNode_); }

  CatalogTree tree_;
  NodeId driveNode_ = kNoNode;
  Rows rows_;
  test::RecordingEventLog log_;
  RescanRequests hooks_;
  FolderChangeApplier applier_{tree_, rows_, log_, hooks_};
  HeldFolderChanges held_{applier_};
  test::FakeWatcher watcher_{"DVDirMon04", kE};
  test::FakeWatcher other_{"DVDirMon05", kE + 1};
};

TEST_F(HeldFolderChangesTest, ChangesPassStraightOnWhenNothingIsHeld) {
  Walked("Docs");
  held_.OnNewFileCreated(watcher_, "E:\\Docs\\New");
  held_.OnFileRenamed(watcher_, "E:\\Docs", "E:\\Papers");
  EXPECT_EQ(Catalog(), "Papers(New)");
  EXPECT_FALSE(held_.Holding(kE));
}

TEST_F(HeldFolderChangesTest, HeldChangesWaitForTheNewCatalogThenApplyInOrder) {
  Walked("Docs");
  held_.Hold(kE);
  held_.OnNewFileCreated(watcher_, "E:\\Made During Walk");
  held_.OnNewFileCreated(watcher_, "E:\\Made During Walk\\Inner");
  held_.OnFileRenamed(watcher_, "E:\\Made During Walk", "E:\\Renamed Later");
  EXPECT_EQ(Catalog(), "Docs") << "nothing applied while the walk runs";
  EXPECT_TRUE(rows_.actions.empty());
  EXPECT_EQ(held_.HeldCount(kE), 3u);

  // The walk's result replaces the catalog; the folders came after the
  // walk had read the root.
  Walked("Docs,Music");
  held_.Release(kE, watcher_, tree_);
  EXPECT_EQ(Catalog(), "Docs,Music,Renamed Later(Inner)");
  EXPECT_FALSE(held_.Holding(kE));
  EXPECT_EQ(held_.HeldCount(kE), 0u);
}

// What the walk saw of each change decides nothing: the catalog ends as the
// disk is, without twins or lost folders.
TEST_F(HeldFolderChangesTest, ChangesTheWalkAlreadySawLeaveItsResultAlone) {
  struct Case {
    const char* name;
    const char* walked;  // what the walk found
    std::function<void(HeldFolderChanges&, DirectoryWatcher&)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"creation listed by the walk", "A,New",
       [](auto& h, auto& w) { h.OnNewFileCreated(w, "E:\\New"); }, "A,New"},
      {"creation the walk missed", "A", [](auto& h, auto& w) { h.OnNewFileCreated(w, "E:\\New"); },
       "A,New"},
      {"deletion the walk saw", "A", [](auto& h, auto& w) { h.OnFileDeleted(w, "E:\\Gone"); }, "A"},
      {"deletion the walk missed", "A,Gone",
       [](auto& h, auto& w) { h.OnFileDeleted(w, "E:\\Gone"); }, "A"},
      {"rename the walk saw", "A,New",
       [](auto& h, auto& w) { h.OnFileRenamed(w, "E:\\Old", "E:\\New"); }, "A,New"},
      {"rename the walk missed", "A,Old(Sub)",
       [](auto& h, auto& w) { h.OnFileRenamed(w, "E:\\Old", "E:\\New"); }, "A,New(Sub)"},
      // Listed under A before the move and under B after it.
      {"move seen at both ends", "A(P),B(P)",
       [](auto& h, auto& w) { h.OnFileRenamed(w, "E:\\A\\P", "E:\\B\\P"); }, "A,B(P)"},
      {"move the walk missed", "A(P),B",
       [](auto& h, auto& w) { h.OnFileRenamed(w, "E:\\A\\P", "E:\\B\\P"); }, "A,B(P)"},
      // Names compare without case: the old and the new name find the same
      // folder, which is renamed, never deleted with its subtree.
      {"case-only rename the walk saw", "A,DATA(Sub)",
       [](auto& h, auto& w) { h.OnFileRenamed(w, "E:\\Data", "E:\\DATA"); }, "A,DATA(Sub)"},
      {"case-only rename the walk missed", "A,Data(Sub)",
       [](auto& h, auto& w) { h.OnFileRenamed(w, "E:\\Data", "E:\\DATA"); }, "A,DATA(Sub)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    held_.Hold(kE);
    c.change(held_, watcher_);
    Walked(c.walked);
    held_.Release(kE, watcher_, tree_);
    EXPECT_EQ(Catalog(), c.expected);
  }
}

// Several changes to one folder held while the walk ran, the walk having
// read the parent after all of them: the catalog ends as the drive is.
TEST_F(HeldFolderChangesTest, SeveralChangesToOneFolderEndAsTheDriveIs) {
  struct Case {
    const char* name;
    const char* walked;
    std::function<void(HeldFolderChanges&, DirectoryWatcher&)> changes;
    const char* expected;
  };
  const Case cases[] = {
      {"made, then renamed", "A,New copy",
       [](auto& h, auto& w) {
         h.OnNewFileCreated(w, "E:\\New");
         h.OnFileRenamed(w, "E:\\New", "E:\\New copy");
       },
       "A,New copy"},
      {"made with a child, then renamed", "A,Renamed(Sub)",
       [](auto& h, auto& w) {
         h.OnNewFileCreated(w, "E:\\New");
         h.OnNewFileCreated(w, "E:\\New\\Sub");
         h.OnFileRenamed(w, "E:\\New", "E:\\Renamed");
       },
       "A,Renamed(Sub)"},
      {"renamed twice", "A,Last(Sub)",
       [](auto& h, auto& w) {
         h.OnFileRenamed(w, "E:\\First", "E:\\Second");
         h.OnFileRenamed(w, "E:\\Second", "E:\\Last");
       },
       "A,Last(Sub)"},
      {"renamed, then a child made in it", "A,New(Sub)",
       [](auto& h, auto& w) {
         h.OnFileRenamed(w, "E:\\Old", "E:\\New");
         h.OnNewFileCreated(w, "E:\\New\\Sub");
       },
       "A,New(Sub)"},
      {"made, then deleted", "A",
       [](auto& h, auto& w) {
         h.OnNewFileCreated(w, "E:\\Brief");
         h.OnFileDeleted(w, "E:\\Brief");
       },
       "A"},
      {"a child renamed, then its parent", "A,P2(C2)",
       [](auto& h, auto& w) {
         h.OnFileRenamed(w, "E:\\P\\C", "E:\\P\\C2");
         h.OnFileRenamed(w, "E:\\P", "E:\\P2");
       },
       "A,P2(C2)"},
      {"a parent renamed, then its child", "A,P2(C2)",
       [](auto& h, auto& w) {
         h.OnFileRenamed(w, "E:\\P", "E:\\P2");
         h.OnFileRenamed(w, "E:\\P2\\C", "E:\\P2\\C2");
       },
       "A,P2(C2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    held_.Hold(kE);
    c.changes(held_, watcher_);
    Walked(c.walked);
    held_.Release(kE, watcher_, tree_);
    EXPECT_EQ(Catalog(), c.expected);
  }
}

TEST_F(HeldFolderChangesTest, OtherDrivesAndErrorsAreNotHeld) {
  DriveSlot slot;
  slot.letter = "F";
  const NodeId f = tree_.GetDriveNode(kE + 1, slot);
  held_.Hold(kE);
  held_.OnNewFileCreated(other_, "F:\\Stick");
  EXPECT_EQ(test::TreeText(tree_, f), "Stick");

  held_.OnNewFileCreated(watcher_, "E:\\Lost");
  // The thread ended: what was held is dropped with the hold, the error
  // reaches the applier (and the event log) at once.
  held_.OnFileError(watcher_, "access denied");
  EXPECT_FALSE(held_.Holding(kE));
  EXPECT_EQ(held_.HeldCount(kE), 0u);
  ASSERT_EQ(log_.events.size(), 1u);
  held_.Release(kE, watcher_, tree_);
  EXPECT_EQ(Catalog(), "");
}

TEST_F(HeldFolderChangesTest, TooManyHeldChangesAskForAReadOfTheDrive) {
  held_.Hold(kE);
  for (size_t i = 0; i <= kMaxHeldChanges; ++i) held_.OnNewFileCreated(watcher_, "E:\\x");
  EXPECT_EQ(held_.HeldCount(kE), 0u) << "the held list is given up, not grown";
  held_.Release(kE, watcher_, tree_);
  EXPECT_TRUE(applier_.RescanPending(kE));
  EXPECT_EQ(hooks_.checks, 1);
  EXPECT_EQ(Catalog(), "");
}

TEST_F(HeldFolderChangesTest, DiscardForgetsWhatWasHeld) {
  held_.Hold(kE);
  held_.OnNewFileCreated(watcher_, "E:\\New");
  held_.Discard(kE);
  held_.Release(kE, watcher_, tree_);
  EXPECT_EQ(Catalog(), "");
  held_.OnNewFileCreated(watcher_, "E:\\After");
  EXPECT_EQ(Catalog(), "After") << "no longer held";
}

}  // namespace
}  // namespace dv
