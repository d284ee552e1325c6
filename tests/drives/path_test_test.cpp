#include "drives/path_test.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "support/fake_drive_probe.h"

namespace dv::test {
namespace {

using namespace std::chrono_literals;

// Answers get a generous limit: a busy machine must not turn them into
// time-outs.
constexpr std::chrono::milliseconds kAnswerLimit = 60s;

// Waits (bounded) until the test threads let go of the probe.
bool OnlyOwner(const std::shared_ptr<FakeDriveProbe>& probe) {
  for (int i = 0; i < 1000 && probe.use_count() > 1; ++i) std::this_thread::sleep_for(10ms);
  return probe.use_count() == 1;
}

class PathTestTest : public ::testing::Test {
 protected:
  PathTestTest() : probe(std::make_shared<FakeDriveProbe>()) {
    probe->drives['C'] = FakeDrive{};
    probe->files.insert("C:\\Data\\");
  }
  std::shared_ptr<FakeDriveProbe> probe;
};

TEST_F(PathTestTest, AnswersForFoldersThatExist) {
  EXPECT_TRUE(TestPath(probe, "C:\\Data", kAnswerLimit));
  EXPECT_TRUE(TestPath(probe, "C:\\", kAnswerLimit));
  EXPECT_FALSE(TestPath(probe, "C:\\Missing", kAnswerLimit));
  EXPECT_FALSE(TestPath(probe, "Q:\\", kAnswerLimit));
  EXPECT_TRUE(TestFolderOpens(probe, "C:\\", kAnswerLimit));
  EXPECT_TRUE(OnlyOwner(probe));
}

TEST_F(PathTestTest, ServerThatNeverAnswersCountsAsNotAnswering) {
  probe->Block("\\\\deadserver\\share");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(TestPath(probe, "\\\\deadserver\\share", 50ms));
  // Generous: the bound is the limit, not the network's time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
  EXPECT_EQ(probe.use_count(), 2);  // the late thread still holds it

  probe->ReleaseBlocked();  // the server answers, far too late
  EXPECT_TRUE(OnlyOwner(probe));
}

TEST_F(PathTestTest, ErrorInTheTestReachesTheCaller) {
  probe->throwing["C:\\Broken"] = "device not ready";
  try {
    TestPath(probe, "C:\\Broken", kAnswerLimit);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "device not ready");
  }
  EXPECT_TRUE(OnlyOwner(probe));
}

TEST(RunTimedTest, ExactlyOneSideFreesWhenTheTestEndsAtTheLimit) {
  // Tests that end right around their limit race the caller's give-up; run
  // many so both orders happen. The sanitizers see a double or missing free.
  std::atomic<int> finished = 0;
  for (int i = 0; i < 200; ++i) {
    const auto limit = std::chrono::microseconds(i % 7 * 50);
    RunTimedTest(
        [&finished, i] {
          std::this_thread::sleep_for(std::chrono::microseconds(i % 5 * 60));
          ++finished;
          return true;
        },
        std::chrono::duration_cast<std::chrono::milliseconds>(limit));
  }
  for (int i = 0; i < 1000 && finished < 200; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(finished, 200);
}

TEST(RunTimedTest, TestStateIsFreedWhenTheLateThreadEnds) {
  struct Tracker {
    explicit Tracker(std::atomic<int>& n) : alive(n) { ++alive; }
    Tracker(const Tracker& o) : alive(o.alive) { ++alive; }
    ~Tracker() { --alive; }
    std::atomic<int>& alive;
  };
  std::atomic<int> alive = 0;
  std::atomic<bool> go = false;
  {
    Tracker tracker(alive);
    EXPECT_FALSE(RunTimedTest(
        [tracker, &go] {
          while (!go) std::this_thread::sleep_for(1ms);
          return true;
        },
        10ms));
  }
  EXPECT_EQ(alive, 1);  // the copy held by the waiting test
  go = true;
  for (int i = 0; i < 1000 && alive > 0; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace dv::test
