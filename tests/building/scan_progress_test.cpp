/*
 * Tests ScanProgress, which drives the progress window lines, the bar, cancel handling and the
 * logging of scheduled runs, through a recording view and a recording event log. It also tests the
 * Watchdog thread that ScanProgress arms for scheduled scans. The fixture hands ScanProgress
 * callbacks for main-window visibility and the time-out, so tests flip mainVisible_ and timeOut_
 * to steer it. The Watchdog tests judge by the update counter one period at a time or let the real
 * thread run.
 */
#include "building/scan_progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "building_fakes.h"
#include "support/recording_dialogs.h"

namespace dv::test {
namespace {

class ScanProgressTest : public ::testing::Test {
 protected:
  // The lambdas read mainVisible_ and timeOut_ on each call, so later changes to those fields take
  // effect.
  ScanProgressTest()
      : progress_({view_, log_, [this] { return mainVisible_; }, [this] { return timeOut_; }}) {}

  // Formats each logged event as its type and description, with " |" added when the event carries
  // a separator.
  std::vector<std::string> Log() const {
    std::vector<std::string> out;
    for (const LoggedEvent& e : log_.events) {
      out.push_back(e.type + " " + e.description + (e.separator ? " |" : ""));
    }
    return out;
  }

  RecordingProgressView view_;
  RecordingEventLog log_;
  bool mainVisible_ = true;
  int timeOut_ = 0;
  // Declared after view_ and log_, so both already exist when the constructor hands them to
  // progress_.
  ScanProgress progress_;
};

TEST_F(ScanProgressTest, ShortensLongLinesInTheMiddle) {
  // 251 pixels, 6 per character: N = 41 / 2 = 20.
  const std::string path = "E:\\" + std::string(60, 'a') + "\\" + std::string(40, 'z');
  progress_.OpenProgress(kScanFolderCaption, path, std::nullopt, "", 0, 100, true, false);
  const std::string full = std::string(kScanFolderCaption) + path;
  // The first 20 characters, then " ... ", then the last 21.
  EXPECT_EQ(progress_.Line1(), full.substr(0, 20) + " ... " + full.substr(full.size() - 21));
  EXPECT_FALSE(progress_.Line2Visible());

  progress_.UpdateProgress(kScanFolderCaption, "E:\\short", std::nullopt, std::nullopt, true,
                           false);
  EXPECT_EQ(progress_.Line1(), "Scanning Folder: E:\\short");
  progress_.UpdateProgress(kScanFolderCaption, path, std::nullopt, std::nullopt, false, false);
  // With the shorten flag false, the full text is shown.
  EXPECT_EQ(progress_.Line1(), full) << "only when asked to";
  progress_.CloseProgress();
}

// Empty optionals keep the stored text and value; each update call bumps the counter, and closing
// resets it.
TEST_F(ScanProgressTest, UpdatesKeepTheStoredValueAndCount) {
  progress_.OpenProgress(kScanDriveCaption, "E", kFoldersScannedCaption, "0", 0, 100, true, false);
  EXPECT_EQ(progress_.Line2(), "Folders Scanned:  0");
  progress_.UpdateProgress(kPreparingCaption, std::nullopt, std::nullopt, std::nullopt, false,
                           false);
  EXPECT_EQ(progress_.Line1(), "Preparing to scan ... ");
  EXPECT_EQ(progress_.Line2(), "Folders Scanned:  0");
  progress_.UpdateProgress(std::nullopt, std::nullopt, kFoldersScannedCaption, "7", false, false);
  EXPECT_EQ(progress_.Line2(), "Folders Scanned:  7");
  EXPECT_EQ(progress_.UpdateCount(), 2);
  progress_.CloseProgress();
  EXPECT_EQ(progress_.UpdateCount(), 0);
  EXPECT_FALSE(progress_.IsOpen());
}

// With a maximum of 12, steps of 5 give 5, 10 and then 12 (clamped). The next step starts again
// from 0, giving 5.
TEST_F(ScanProgressTest, TheBarWrapsAround) {
  progress_.OpenProgress(kScanDriveCaption, "E", std::nullopt, "", 0, 12, false, false);
  std::vector<int> positions;
  for (int i = 0; i < 5; ++i) {
    progress_.StepProgress(5);
    positions.push_back(progress_.BarPosition());
  }
  EXPECT_EQ(positions, (std::vector<int>{5, 10, 12, 5, 10}));
  progress_.CloseProgress();
}

TEST_F(ScanProgressTest, TheWindowFollowsTheMainWindow) {
  mainVisible_ = false;
  progress_.OpenProgress(kAutoScanCaption, "E", std::nullopt, "", 0, 100, false, false);
  EXPECT_FALSE(view_.visible);
  mainVisible_ = true;
  progress_.UpdateProgress(std::nullopt, std::nullopt, kFoldersScannedCaption, "1", false, false);
  EXPECT_TRUE(view_.visible);
  mainVisible_ = false;
  progress_.UpdateProgress(std::nullopt, std::nullopt, kFoldersScannedCaption, "2", false, false);
  EXPECT_FALSE(view_.visible);
  progress_.CloseProgress();
  EXPECT_EQ(view_.created, 1);
  EXPECT_EQ(view_.destroyed, 1);
}

// The line-1 caption in effect when a watchdog cancel arrives, and whether it should cancel and
// log.
struct CancelCase {
  std::string_view caption;
  bool cancels;
  bool logs;
};

class CancelRule : public ScanProgressTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelRule, DependsOnLineOne) {
  progress_.OpenProgress(kScanDriveCaption, "e", std::nullopt, "", 0, 100, false, false);
  progress_.UpdateProgress(GetParam().caption, std::nullopt, std::nullopt, std::nullopt, false,
                           false);
  // The drive was opened as "e" but is logged as "E:", with the watchdog's reason text.
  progress_.CancelScan(kCancelByWatchdog);
  EXPECT_EQ(progress_.cancelRequest, GetParam().cancels);
  if (GetParam().logs) {
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "WARNING [AutoScan]: Task for drive E:  canceled by WatchDog Time Out",
                         "WARNING [AutoScan]: Task finished for drive  E:  with Errors. |"}));
    EXPECT_EQ(log_.warningsRaised, 1);
  } else {
    EXPECT_TRUE(log_.events.empty());
  }
  progress_.CloseProgress();
}

INSTANTIATE_TEST_SUITE_P(Captions, CancelRule,
                         ::testing::Values(CancelCase{kAutoScanCaption, true, true},
                                           CancelCase{kScanDriveCaption, true, false},
                                           CancelCase{kScanFolderCaption, true, false},
                                           CancelCase{kPreparingCaption, false, false},
                                           CancelCase{kSavingCaption, false, false},
                                           CancelCase{kDeletingCaption, false, false}));

// --- Watchdog ---

TEST_F(ScanProgressTest, OnlyAScheduledScanWithATimeOutArmsTheWatchdog) {
  timeOut_ = 0;
  progress_.OpenProgress(kAutoScanCaption, "E", std::nullopt, "", 0, 100, false, false);
  EXPECT_FALSE(progress_.GetWatchdog().Running());
  progress_.CloseProgress();

  timeOut_ = 3600;  // an hour: it must not fire during the test
  progress_.OpenProgress(kScanDriveCaption, "E", std::nullopt, "", 0, 100, false, false);
  EXPECT_FALSE(progress_.GetWatchdog().Running());
  // Reopened without closing first; the AutoScan caption now arms the watchdog.
  progress_.OpenProgress(kAutoScanCaption, "E", std::nullopt, "", 0, 100, false, false);
  EXPECT_TRUE(progress_.GetWatchdog().Running());
  // Closing does not wait for the period: stop wakes the thread.
  progress_.CloseProgress();
  EXPECT_FALSE(progress_.GetWatchdog().Running());
}

// Each JudgeOnce is one period. It fires only after a full period without an update while judging,
// and only once per arming.
TEST_F(ScanProgressTest, TheWatchdogJudgesByTheUpdateCounter) {
  progress_.OpenProgress(kAutoScanCaption, "E", std::nullopt, "", 0, 100, false, false);
  Watchdog& dog = progress_.GetWatchdog();
  progress_.UpdateProgress(std::nullopt, std::nullopt, kFoldersScannedCaption, "1", false, false);
  EXPECT_FALSE(dog.JudgeOnce()) << "an update during the period";
  progress_.UpdateProgress(kSavingCaption, std::nullopt, std::nullopt, std::nullopt, false, false);
  EXPECT_FALSE(dog.JudgeOnce()) << "saving is not judged";
  EXPECT_FALSE(dog.JudgeOnce());
  progress_.UpdateProgress(kAutoScanCaption, "E", std::nullopt, std::nullopt, false, false);
  EXPECT_FALSE(dog.JudgeOnce());
  EXPECT_TRUE(dog.JudgeOnce()) << "a whole period without an update";
  EXPECT_EQ(view_.posts, 1);
  EXPECT_FALSE(dog.JudgeOnce()) << "one request per arming";
  // Acting on the posted time-out sets the cancel request and logs two events.
  progress_.WatchdogTimedOut();
  EXPECT_TRUE(progress_.cancelRequest);
  EXPECT_EQ(log_.events.size(), 2u);
  progress_.CloseProgress();
}

// The real thread posts once after 10 ms of no updates and then ends; it can be armed again for a
// second post.
TEST(WatchdogThread, PostsATimeOutAndEndsWithItsRunningFlagClear) {
  std::atomic<int> posts{0};
  Watchdog dog([&] { ++posts; });
  dog.SetWindowOpen(true);
  dog.SetJudging(true);
  ASSERT_TRUE(dog.Arm(std::chrono::milliseconds(10)));
  while (dog.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(posts, 1);
  // Armed again after it ended: the old thread is released first.
  ASSERT_TRUE(dog.Arm(std::chrono::milliseconds(10)));
  while (dog.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(posts, 2);
}

TEST(WatchdogThread, AnErrorEndsTheThreadAndClearsTheRunningFlag) {
  // An exception thrown by the post callback is caught, kept in LastError, and ends the thread.
  Watchdog dog([] { throw std::runtime_error("post failed"); });
  dog.SetWindowOpen(true);
  dog.SetJudging(true);
  ASSERT_TRUE(dog.Arm(std::chrono::milliseconds(5)));
  while (dog.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(dog.LastError(), "post failed");
  EXPECT_TRUE(dog.Arm(std::chrono::hours(1))) << "a new watchdog can start";
  EXPECT_TRUE(dog.Running());
  dog.StopAndJoin();
  EXPECT_FALSE(dog.Running());
}

// With the window closed, the thread ends on its own, well before its hour-long period.
TEST(WatchdogThread, EndsWhenTheWindowIsGone) {
  Watchdog dog([] {});
  dog.SetWindowOpen(false);
  ASSERT_TRUE(dog.Arm(std::chrono::hours(1)));
  while (dog.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  SUCCEED();
}

// Stop followed by Arm before the thread ends leaves the same thread running. No post happens,
// because judging is never turned on.
TEST(WatchdogThread, ArmingARunningWatchdogKeepsIt) {
  std::atomic<int> posts{0};
  Watchdog dog([&] { ++posts; });
  dog.SetWindowOpen(true);
  ASSERT_TRUE(dog.Arm(std::chrono::hours(1)));
  dog.Stop();
  dog.Arm(std::chrono::hours(1));  // the next drive of the same run
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(dog.Running());
  EXPECT_EQ(posts, 0);
}

}  // namespace
}  // namespace dv::test
