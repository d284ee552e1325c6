/*
 * Checks how DriveMonitor starts and stops per-drive watchers and keeps the root-handle and
 * device-notification bookkeeping. A fake watcher factory and notifier record what is created,
 * opened, registered and closed. The fixture marks C:, E: and N: as loaded catalogs and attaches a
 * DriveFilter to the table, so the filter's mask shows which slots became monitored. The monitor
 * is held in a unique_ptr so that one test can destroy it and check that every watcher and handle
 * is given back.
 */
#include "monitor/drive_monitor.h"

#include <gtest/gtest.h>

#include "monitor_fakes.h"
#include "search/drive_filter.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

using test::FakeNotifier;
using test::FakeWatcherFactory;

// Slot indices with A at 0: C is 2, E is 4, N is 13.
constexpr int kC = 2, kE = 4, kN = 13;

class RecordingMonitorHooks final : public MonitorHooks {
 public:
  void Trace(const std::string& line) override { trace.push_back(line); }
  std::vector<std::string> trace;
};

class DriveMonitorTest : public ::testing::Test {
 protected:
  DriveMonitorTest() {
    drives_.InitDriveTable();
    Set(kC, "C", DriveKind::kFixed);
    Set(kE, "E", DriveKind::kRemovable);
    Set(kN, "N", DriveKind::kNetwork);
    drives_.AddObserver(&filter_);
    // Only these roots exist in the fake; erasing one makes the watcher's start fail.
    factory_.existingDirectories = {"C:\\", "E:\\", "N:\\"};
    monitor_ =
        std::make_unique<DriveMonitor>(drives_, factory_, events_, notifier_, dialogs_, hooks_);
  }
  ~DriveMonitorTest() override { drives_.RemoveObserver(&filter_); }
  void Set(int i, const char* letter, DriveKind kind) {
    drives_[i].letter = letter;
    drives_[i].kind = kind;
    drives_.SetCatalogStatus(i, CatalogStatus::kLoaded);
  }

  DriveTable drives_;
  FakeWatcherFactory factory_;
  DirWatchEvents events_;
  FakeNotifier notifier_;
  test::RecordingDialogs dialogs_;
  RecordingMonitorHooks hooks_;
  DriveFilter filter_;
  std::unique_ptr<DriveMonitor> monitor_;
};

TEST_F(DriveMonitorTest, StartWatchesTheWholeDriveAndMarksItMonitored) {
  ASSERT_TRUE(monitor_->StartMonitoring(kC));
  auto* w = factory_.Find(kC);
  ASSERT_NE(w, nullptr);
  // A fixed prefix followed by the slot index in two digits: slot 2 gives 02, slot 25 gives 25.
  EXPECT_EQ(w->Name(), "DVDirMon02");
  EXPECT_EQ(w->startedDirectory, "C:\\");
  EXPECT_TRUE(w->startedSubtree);
  EXPECT_EQ(drives_[kC].Status(), CatalogStatus::kMonitored);
  EXPECT_EQ(filter_.DriveMask(), 1u << kC);
  EXPECT_TRUE(monitor_->IsMonitorRunning(kC));
  // Fixed and removable drives also get their device notification.
  EXPECT_NE(drives_[kC].rootHandle, kInvalidRootHandle);
  EXPECT_NE(drives_[kC].notifyHandle, 0);
  // 100 is the fake notifier's first handle, which the failed-registration test also expects.
  const std::vector<std::string> trace{"Drive C - Valid File Handle Registered: 100",
                                       "Drive C - RegisterDeviceNotification Started ..."};
  EXPECT_EQ(hooks_.trace, trace);
}

TEST_F(DriveMonitorTest, NetworkDrivesAreWatchedWithoutDeviceNotification) {
  ASSERT_TRUE(monitor_->StartMonitoring(kN));
  // A network drive gets a watcher but no root handle, and the notifier opens nothing.
  EXPECT_EQ(drives_[kN].rootHandle, kInvalidRootHandle);
  EXPECT_TRUE(notifier_.open.empty());
}

TEST_F(DriveMonitorTest, IndicesOutsideTheTableFail) {
  // The table holds slots 0 to 25, so -1 and 26 are rejected before any watcher is made.
  EXPECT_FALSE(monitor_->StartMonitoring(-1));
  EXPECT_FALSE(monitor_->StartMonitoring(26));
  EXPECT_FALSE(monitor_->StopMonitoring(26, true));
  EXPECT_EQ(factory_.createdCount, 0);
}

TEST_F(DriveMonitorTest, AMissingRootIsShownAndTheWatcherDestroyed) {
  factory_.existingDirectories.erase("E:\\");
  EXPECT_FALSE(monitor_->StartMonitoring(kE));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].means, "System");
  EXPECT_EQ(dialogs_.shown[0].text, "\"E:\\\"  does not exist.");
  EXPECT_EQ(dialogs_.shown[0].caption, "Error");
  // The watcher that failed to start is destroyed, not kept.
  EXPECT_EQ(factory_.alive.size(), 0u);
  EXPECT_EQ(drives_[kE].Status(), CatalogStatus::kLoaded);  // unchanged
  EXPECT_EQ(filter_.DriveMask(), 0u);
}

TEST_F(DriveMonitorTest, StopKeepsOrDestroysTheWatcher) {
  ASSERT_TRUE(monitor_->StartMonitoring(kC));
  ASSERT_TRUE(monitor_->StopMonitoring(kC, false));
  EXPECT_EQ(drives_[kC].Status(), CatalogStatus::kLoaded);
  EXPECT_FALSE(filter_.HasDrive(kC));
  ASSERT_NE(factory_.Find(kC), nullptr);
  EXPECT_FALSE(factory_.Find(kC)->Active());
  ASSERT_TRUE(monitor_->StartMonitoring(kC));  // the kept watcher runs again
  EXPECT_EQ(factory_.createdCount, 1);
  // The kept watcher object is reused: creations stay at one while its thread starts reach two.
  EXPECT_EQ(factory_.Find(kC)->threadsStarted, 2);
  ASSERT_TRUE(monitor_->StopMonitoring(kC, true));
  EXPECT_EQ(factory_.Find(kC), nullptr);
  EXPECT_FALSE(monitor_->StopMonitoring(kC, true));  // nothing left to stop
}

TEST_F(DriveMonitorTest, AWatcherIsFoundByNameAndTagTogether) {
  ASSERT_TRUE(monitor_->StartMonitoring(kC));
  ASSERT_TRUE(monitor_->StartMonitoring(kE));
  // A lookup must match both the name and the tag; N: has no watcher because it was never started.
  EXPECT_EQ(monitor_->FindWatcher(kC)->Tag(), kC);
  EXPECT_EQ(monitor_->FindWatcher(kE)->Name(), "DVDirMon04");
  EXPECT_EQ(monitor_->FindWatcher(kN), nullptr);
  EXPECT_EQ(DriveMonitor::WatcherName(25), "DVDirMon25");
}

TEST_F(DriveMonitorTest, ARootHandleThatCannotBeRegisteredIsClosedAtOnce) {
  notifier_.failRegister = true;
  ASSERT_TRUE(monitor_->StartMonitoring(kE));  // monitoring goes on without it
  EXPECT_TRUE(notifier_.open.empty());
  // The opened handle 100 is closed once when registration fails.
  EXPECT_EQ(notifier_.closes[100], 1);
  EXPECT_EQ(drives_[kE].rootHandle, kInvalidRootHandle);
  EXPECT_EQ(hooks_.trace.back(), "Drive E - Error When Registering for Notifications");
}

TEST_F(DriveMonitorTest, ARootThatCannotBeOpenedIsTraced) {
  notifier_.failOpen.insert('E');
  // A failed open is only traced, and monitoring still starts.
  ASSERT_TRUE(monitor_->StartMonitoring(kE));
  EXPECT_EQ(hooks_.trace, std::vector<std::string>{"Drive E - Error Getting File Handle !!"});
}

TEST_F(DriveMonitorTest, RegistrationHappensOnlyWhileNoHandleIsHeld) {
  ASSERT_TRUE(monitor_->RegisterDeviceNotification(kE));
  // The second call opens and registers nothing new while the first handle is held.
  ASSERT_TRUE(monitor_->RegisterDeviceNotification(kE));
  EXPECT_EQ(notifier_.open.size(), 1u);
  EXPECT_EQ(notifier_.registered.size(), 1u);
}

TEST_F(DriveMonitorTest, TheRootHandleIsClosedExactlyOnce) {
  ASSERT_TRUE(monitor_->RegisterDeviceNotification(kE));
  const intptr_t handle = drives_[kE].rootHandle;
  const intptr_t registration = drives_[kE].notifyHandle;
  monitor_->CloseRootHandle(kE);  // the query-remove
  EXPECT_EQ(drives_[kE].rootHandle, kInvalidRootHandle);
  // Later notifications of that registration still name the drive.
  EXPECT_EQ(monitor_->FindSlotByNotification(handle, 0), kE);
  EXPECT_EQ(monitor_->FindSlotByNotification(kInvalidRootHandle, registration), kE);
  // Repeated closes and unregisters do nothing more: each count stays at one.
  monitor_->CloseRootHandle(kE);
  monitor_->UnregisterDeviceNotification(kE);
  monitor_->UnregisterDeviceNotification(kE);
  EXPECT_EQ(notifier_.closes[handle], 1);
  EXPECT_EQ(notifier_.unregisters[registration], 1);
  EXPECT_EQ(drives_[kE].notifyHandle, 0);
  EXPECT_EQ(drives_[kE].removePending, false);
  // Once unregistered, neither handle finds the slot.
  EXPECT_EQ(monitor_->FindSlotByNotification(handle, registration), -1);
  EXPECT_EQ(hooks_.trace.back(), "Drive E - UnRegisterDeviceNotification Finished OK...");
}

TEST_F(DriveMonitorTest, UnregisteringAlsoClosesAHandleStillOpen) {
  ASSERT_TRUE(monitor_->RegisterDeviceNotification(kE));
  monitor_->UnregisterDeviceNotification(kE);  // a surprise removal: no query came first
  EXPECT_TRUE(notifier_.open.empty());
  EXPECT_TRUE(notifier_.registered.empty());
}

TEST_F(DriveMonitorTest, DestructionStopsEverythingAndGivesBackEveryHandle) {
  ASSERT_TRUE(monitor_->StartMonitoring(kC));
  ASSERT_TRUE(monitor_->StartMonitoring(kE));
  auto* c = factory_.Find(kC);
  ASSERT_NE(c, nullptr);
  // Resetting runs the destructor, which must destroy both watchers and give back the handles and
  // registrations of C: and E:.
  monitor_.reset();
  EXPECT_TRUE(factory_.alive.empty());
  EXPECT_TRUE(notifier_.open.empty());
  EXPECT_TRUE(notifier_.registered.empty());
}

}  // namespace
}  // namespace dv
