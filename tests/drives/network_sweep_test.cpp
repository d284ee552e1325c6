/*
 * Exercises NetworkSweep against a fake probe and a drive table filled by AddDrive. A sweep starts
 * only when the table has network drives, runs on its own thread through the network roots in
 * letter order, records an answered or silent state for each, and sets the matching slot's
 * reachability. Tests call Start, poll State until it is finished, and may then call MarkHandled.
 * Hanging servers, destruction while running and errors thrown by the probe are each checked.
 */
#include "drives/network_sweep.h"

#include <gtest/gtest.h>

#include <thread>

#include "drive_test_machine.h"

namespace dv::test {
namespace {

using namespace std::chrono_literals;

class NetworkSweepTest : public ::testing::Test {
 protected:
  // Each test starts with a fixed drive C, which no sweep should test.
  NetworkSweepTest() : probe(std::make_shared<FakeDriveProbe>()) {
    drives.InitDriveTable();
    AddDrive('C', DriveKind::kFixed);
  }
  // Network drives start untested and all others reachable; answers decides whether the fake root
  // exists.
  void AddDrive(char letter, DriveKind kind, bool answers = true) {
    drives[letter - 'A'].letter = std::string(1, letter);
    drives[letter - 'A'].kind = kind;
    drives[letter - 'A'].reachability =
        kind == DriveKind::kNetwork ? Reachability::kUntested : Reachability::kReachable;
    FakeDrive d;
    d.rootExists = answers;
    probe->drives[letter] = d;
  }
  // Polls for up to 12000 × 5 ms = 60 s and reports whether the state was reached.
  bool WaitFor(const NetworkSweep& sweep, int32_t state) {
    for (int i = 0; i < 12000 && sweep.State() != state; ++i) std::this_thread::sleep_for(5ms);
    return sweep.State() == state;
  }
  DriveTable drives;
  std::shared_ptr<FakeDriveProbe> probe;
  // Zero first timing value, with a second value far above any real answer time.
  SweepTiming quick{0ms, 60s};  // answers must not time out on a busy machine
};

// With only C in the table, Start refuses and the probe is never asked anything.
TEST_F(NetworkSweepTest, WithoutNetworkDrivesNothingStarts) {
  NetworkSweep sweep(drives, probe, quick);
  EXPECT_FALSE(sweep.Start());
  EXPECT_EQ(sweep.State(), kSweepNotStarted);
  EXPECT_EQ(probe->FolderTests(), 0);
}

TEST_F(NetworkSweepTest, TestsEveryNetworkRootInLetterOrder) {
  AddDrive('M', DriveKind::kNetwork);
  // P's root does not exist, so it counts as silent and is marked unreachable.
  AddDrive('P', DriveKind::kNetwork, false);
  AddDrive('X', DriveKind::kNetwork);
  NetworkSweep sweep(drives, probe, quick);
  ASSERT_TRUE(sweep.Start());
  ASSERT_TRUE(WaitFor(sweep, kSweepFinished));
  EXPECT_EQ(sweep.TestState('M' - 'A'), kSweepAnswered);
  EXPECT_EQ(sweep.TestState('P' - 'A'), kSweepSilent);
  EXPECT_EQ(sweep.TestState('X' - 'A'), kSweepAnswered);
  EXPECT_EQ(sweep.TestState('C' - 'A'), kSweepNotTested);
  // Position ends on the last network drive tested, X.
  EXPECT_EQ(sweep.Position(), 'X' - 'A');
  EXPECT_EQ(drives['M' - 'A'].reachability.Get(), Reachability::kReachable);
  EXPECT_EQ(drives['P' - 'A'].reachability.Get(), Reachability::kUnreachable);
  EXPECT_EQ(drives['X' - 'A'].reachability.Get(), Reachability::kReachable);
  EXPECT_EQ(drives['C' - 'A'].reachability.Get(), Reachability::kReachable);
  EXPECT_EQ(probe->FolderTests(), 3);
  // MarkHandled moves a finished sweep on to the handled state.
  sweep.MarkHandled();
  EXPECT_EQ(sweep.State(), kSweepHandled);
}

TEST_F(NetworkSweepTest, ServerThatHangsCountsAsSilentAndTheSweepGoesOn) {
  AddDrive('M', DriveKind::kNetwork);
  AddDrive('N', DriveKind::kNetwork);
  probe->Block("M:\\");
  // A 20 ms limit makes the blocked M root time out instead of holding up the sweep.
  NetworkSweep sweep(drives, probe, {0ms, 20ms});
  ASSERT_TRUE(sweep.Start());
  ASSERT_TRUE(WaitFor(sweep, kSweepFinished));
  EXPECT_EQ(sweep.TestState('M' - 'A'), kSweepSilent);
  EXPECT_EQ(drives['M' - 'A'].reachability.Get(), Reachability::kUnreachable);
  // Tested next; with a limit this short even an answer may come too late.
  EXPECT_NE(sweep.TestState('N' - 'A'), kSweepPending);
  EXPECT_EQ(probe->FolderTests(), 2);
  // Lets the blocked probe call end so no thread is left waiting.
  probe->ReleaseBlocked();
}

TEST_F(NetworkSweepTest, RunningSweepIsNotStartedTwiceAndStopsWhenDestroyed) {
  AddDrive('M', DriveKind::kNetwork);
  AddDrive('N', DriveKind::kNetwork);
  const auto start = std::chrono::steady_clock::now();
  {
    // With a first timing value of one hour, at most one folder test can run before the sweep is
    // destroyed.
    NetworkSweep sweep(drives, probe, {1h, 2000ms});
    ASSERT_TRUE(sweep.Start());
    EXPECT_FALSE(sweep.Start());
    EXPECT_EQ(sweep.State(), kSweepRunning);
  }
  // Destruction must stop the sweep promptly instead of waiting out its timing.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1min);
  EXPECT_LE(probe->FolderTests(), 1);
}

TEST_F(NetworkSweepTest, ErrorEndsTheSweepWithoutFinishingIt) {
  AddDrive('M', DriveKind::kNetwork);
  AddDrive('N', DriveKind::kNetwork);
  probe->throwing["M:\\"] = "boom";
  NetworkSweep sweep(drives, probe, quick);
  ASSERT_TRUE(sweep.Start());
  // Waits up to 1 s for the throwing test to be reached, then 50 ms more for the sweep to settle.
  for (int i = 0; i < 200 && probe->FolderTests() < 1; ++i) std::this_thread::sleep_for(5ms);
  std::this_thread::sleep_for(50ms);
  // After the error the sweep never reaches finished, N is never tested, and M keeps its untested
  // reachability.
  EXPECT_EQ(sweep.State(), kSweepRunning);
  EXPECT_EQ(sweep.TestState('N' - 'A'), kSweepPending);
  EXPECT_EQ(drives['M' - 'A'].reachability.Get(), Reachability::kUntested);
}

}  // namespace
}  // namespace dv::test
