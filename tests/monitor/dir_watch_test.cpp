/*
 * Runs the directory watcher through a fake that counts thread starts and stops and lets tests
 * inject feedback reports. Each report is turned into a call on the events sink. Renames are
 * paired from an old-name and a new-name report, and reports carrying a stopped run's session are
 * dropped. Setting a property restarts the watcher only while it is active, and a missing
 * directory or a failed thread leaves it inactive.
 */
#include "monitor/dir_watch.h"

#include <gtest/gtest.h>

#include "monitor_fakes.h"

namespace dv {
namespace {

using test::FakeWatcher;

// Logs one line per event. An error line also records whether the sender was still active when the
// event was raised.
class RecordingEvents final : public DirWatchEvents {
 public:
  void OnDirWatchStarted(DirectoryWatcher&, const std::string& d, bool sub) override {
    log.push_back("started " + d + (sub ? " +sub" : ""));
  }
  void OnNewFileCreated(DirectoryWatcher&, const std::string& f) override {
    log.push_back("created " + f);
  }
  void OnFileChanged(DirectoryWatcher&, const std::string& f) override {
    log.push_back("changed " + f);
  }
  void OnFileDeleted(DirectoryWatcher&, const std::string& f) override {
    log.push_back("deleted " + f);
  }
  void OnFileRenamed(DirectoryWatcher&, const std::string& o, const std::string& n) override {
    log.push_back("renamed " + o + " > " + n);
  }
  void OnFileError(DirectoryWatcher& sender, const std::string& e) override {
    log.push_back("error " + e + (sender.Active() ? " (active)" : " (inactive)"));
  }
  void OnChangesLost(DirectoryWatcher&, const std::string& d) override {
    log.push_back("lost " + d);
  }
  std::vector<std::string> log;
};

class DirWatchTest : public ::testing::Test {
 protected:
  DirWatchTest() : watcher_("DVDirMon02", 2, &existing_) {
    existing_ = {"C:\\", "D:\\"};
    watcher_.SetEvents(&events_);
    std::string error;
    EXPECT_TRUE(watcher_.SetDirectoryToWatch("C:\\", error));
    EXPECT_TRUE(watcher_.SetWatchSubDirectories(true, error));
    EXPECT_TRUE(watcher_.Start(error)) << error;
  }

  std::set<std::string> existing_;
  FakeWatcher watcher_;
  RecordingEvents events_;
};

TEST_F(DirWatchTest, RaisesOneEventPerReportAndPairsRenames) {
  watcher_.Report(kFeedbackStarted, "C:\\");
  watcher_.Report(kFeedbackAdded, "C:\\a\\b");
  watcher_.Report(kFeedbackRenamedOldName, "C:\\a");
  watcher_.Report(kFeedbackRenamedNewName, "C:\\z");
  watcher_.Report(kFeedbackRemoved, "C:\\z\\b");
  // Modified and Nothing reports raise no event, and an old-name report followed by a new-name
  // report gives a single renamed event.
  watcher_.Report(kFeedbackModified, "C:\\z");  // declared, never raised
  watcher_.Report(kFeedbackNothing, "C:\\z");
  watcher_.Report(kFeedbackChangesLost, "C:\\");
  const std::vector<std::string> expected{"started C:\\ +sub", "created C:\\a\\b",
                                          "renamed C:\\a > C:\\z", "deleted C:\\z\\b", "lost C:\\"};
  EXPECT_EQ(events_.log, expected);
}

TEST_F(DirWatchTest, ANewNameWithoutAnOldOneComesFromUnknown) {
  // A new name with no pending old name is reported as renamed from "unknown".
  watcher_.Report(kFeedbackRenamedNewName, "C:\\z");
  // Any other event forgets a pending old name.
  watcher_.Report(kFeedbackRenamedOldName, "C:\\a");
  // The Added report in between discards the pending old name "C:\\a".
  watcher_.Report(kFeedbackAdded, "C:\\n");
  watcher_.Report(kFeedbackRenamedNewName, "C:\\y");
  const std::vector<std::string> expected{"renamed unknown > C:\\z", "created C:\\n",
                                          "renamed unknown > C:\\y"};
  EXPECT_EQ(events_.log, expected);
}

TEST_F(DirWatchTest, EmptyTextsAndNullRecordsAreIgnored) {
  // An empty text raises nothing, and neither does a null record.
  watcher_.Report(kFeedbackAdded, "");
  watcher_.Dispatch(nullptr);
  EXPECT_TRUE(events_.log.empty());
}

TEST_F(DirWatchTest, AnErrorEndsTheRunSoThatTheWatcherCanStartAgain) {
  watcher_.Report(kFeedbackError, "The network name is no longer available.");
  ASSERT_EQ(events_.log.size(), 1u);
  // The run is already stopped when the error is raised, so the sink sees the watcher inactive.
  EXPECT_EQ(events_.log[0], "error The network name is no longer available. (inactive)");
  EXPECT_FALSE(watcher_.Active());
  EXPECT_EQ(watcher_.threadsStopped, 1);
  std::string error;
  EXPECT_TRUE(watcher_.Start(error));
  // Starting again launches a second thread: the constructor's start plus this one.
  EXPECT_EQ(watcher_.threadsStarted, 2);
}

TEST_F(DirWatchTest, ReportsOfAStoppedRunAreDroppedUnread) {
  const uint32_t oldSession = watcher_.session;
  // Each report carries the session of the run it belongs to.
  auto queued = std::make_unique<TdsFeedback>("C:\\late", kFeedbackAdded, oldSession);
  watcher_.Stop();
  const int live = TdsFeedback::LiveCount();
  watcher_.Dispatch(std::move(queued));  // still in the queue when Stop returned
  // The queued report of the stopped run is destroyed without being dispatched, so one fewer
  // report is alive.
  EXPECT_EQ(TdsFeedback::LiveCount(), live - 1);
  std::string error;
  ASSERT_TRUE(watcher_.Start(error));
  // Each Start gets a new session, so reports from earlier runs are still dropped.
  EXPECT_NE(watcher_.session, oldSession);
  watcher_.Dispatch(std::make_unique<TdsFeedback>("C:\\older", kFeedbackAdded, oldSession));
  watcher_.Report(kFeedbackAdded, "C:\\new");
  const std::vector<std::string> expected{"created C:\\new"};
  EXPECT_EQ(events_.log, expected);
}

TEST_F(DirWatchTest, StartAndStopAreIdempotent) {
  std::string error;
  // Start on an active watcher launches no second thread.
  EXPECT_TRUE(watcher_.Start(error));
  EXPECT_EQ(watcher_.threadsStarted, 1);
  watcher_.Stop();
  // A second Stop on an inactive watcher stops nothing more.
  watcher_.Stop();
  EXPECT_EQ(watcher_.threadsStopped, 1);
  EXPECT_FALSE(watcher_.Active());
}

TEST_F(DirWatchTest, PropertyChangesRestartAnActiveWatcherOnly) {
  std::string error;
  EXPECT_TRUE(watcher_.SetDirectoryToWatch("  C:\\ ", error));  // same after trimming
  EXPECT_EQ(watcher_.threadsStarted, 1);
  EXPECT_TRUE(watcher_.SetDirectoryToWatch("D:\\", error));
  EXPECT_EQ(watcher_.threadsStarted, 2);
  EXPECT_EQ(watcher_.startedDirectory, "D:\\");
  EXPECT_TRUE(watcher_.SetWatchSubDirectories(false, error));
  EXPECT_EQ(watcher_.threadsStarted, 3);
  EXPECT_FALSE(watcher_.startedSubtree);
  // An empty directory stops the watcher and clears the stored directory; later changes are only
  // stored.
  EXPECT_TRUE(watcher_.SetDirectoryToWatch("", error));  // empty stops and clears
  EXPECT_FALSE(watcher_.Active());
  EXPECT_EQ(watcher_.DirectoryToWatch(), "");
  EXPECT_TRUE(watcher_.SetWatchSubDirectories(true, error));
  EXPECT_TRUE(watcher_.SetDirectoryToWatch("C:\\", error));
  EXPECT_EQ(watcher_.threadsStarted, 3);  // inactive: only stored
}

TEST_F(DirWatchTest, AMissingDirectoryFailsWithItsName) {
  watcher_.Stop();
  std::string error;
  ASSERT_TRUE(watcher_.SetDirectoryToWatch("Q:\\", error));
  EXPECT_FALSE(watcher_.Start(error));
  // The message quotes the directory as set.
  EXPECT_EQ(error, "\"Q:\\\"  does not exist.");
  EXPECT_FALSE(watcher_.Active());
}

TEST_F(DirWatchTest, AThreadThatCannotStartLeavesTheWatcherInactive) {
  watcher_.Stop();
  // The fake's thread start fails and reports "no thread" as the error.
  watcher_.failThreadStart = true;
  std::string error;
  EXPECT_FALSE(watcher_.Start(error));
  EXPECT_EQ(error, "no thread");
  EXPECT_FALSE(watcher_.Active());
}

}  // namespace
}  // namespace dv
