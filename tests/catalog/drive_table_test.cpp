/*
 * Checks how the drive table notifies its observers when a slot's catalog status changes. Each
 * registered observer gets one call per actual change, and the slot already holds the new status
 * when the call arrives. Setting a slot to its current value, or using an index outside the table,
 * is silent. A removed observer hears nothing further, and reinitialising the table resets
 * statuses without any call.
 */
#include "catalog/drive_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv {
namespace {

// Records each call as index:previous>current using the numeric status values, so a whole sequence
// compares as one vector.
class RecordingObserver final : public DriveTableObserver {
 public:
  void CatalogStatusChanged(int driveIndex, const DriveSlot& slot,
                            CatalogStatus previous) override {
    heard.push_back(std::to_string(driveIndex) + ":" + std::to_string(static_cast<int>(previous)) +
                    ">" + std::to_string(static_cast<int>(slot.Status())));
  }
  std::vector<std::string> heard;
};

TEST(DriveTableObservers, ToldOncePerRealChangeWithTheStatusAlreadySet) {
  DriveTable drives;
  RecordingObserver first, second;
  drives.AddObserver(&first);
  drives.AddObserver(&second);
  // Reads the status back through the table itself during the callback, which shows the change is
  // stored before observers are told.
  struct Observed final : DriveTableObserver {
    explicit Observed(const DriveTable& t) : table(t) {}
    void CatalogStatusChanged(int i, const DriveSlot&, CatalogStatus) override {
      seen = table[i].Status();
    }
    const DriveTable& table;
    CatalogStatus seen = CatalogStatus::kNone;
  } reader(drives);
  drives.AddObserver(&reader);

  drives.SetCatalogStatus(4, CatalogStatus::kNotInTree);
  drives.SetCatalogStatus(4, CatalogStatus::kNotInTree);  // its current value: nobody is told
  drives.SetCatalogStatus(4, CatalogStatus::kLoaded);
  drives.SetCatalogStatus(25, CatalogStatus::kMonitored);
  drives.SetCatalogStatus(kDriveCount, CatalogStatus::kMonitored);  // no such slot
  drives.SetCatalogStatus(-1, CatalogStatus::kMonitored);

  // As the strings show, the initial status is 0, kNotInTree is 1, kLoaded is 2 and kMonitored is
  // 3. Slot 25 is the last valid index, while kDriveCount and -1 produce no call.
  const std::vector<std::string> expected = {"4:0>1", "4:1>2", "25:0>3"};
  EXPECT_EQ(first.heard, expected);
  EXPECT_EQ(second.heard, expected);
  EXPECT_EQ(reader.seen, CatalogStatus::kMonitored);
  EXPECT_EQ(drives[4].Status(), CatalogStatus::kLoaded);
  drives.RemoveObserver(&reader);
}

TEST(DriveTableObservers, ARemovedObserverHearsNoMore) {
  DriveTable drives;
  RecordingObserver kept, removed;
  drives.AddObserver(&kept);
  drives.AddObserver(&removed);
  drives.SetCatalogStatus(2, CatalogStatus::kLoaded);
  // After removal, the kept observer still hears the 2>3 change, and the removed one keeps only
  // what it heard before.
  drives.RemoveObserver(&removed);
  drives.SetCatalogStatus(2, CatalogStatus::kMonitored);
  EXPECT_EQ(kept.heard, (std::vector<std::string>{"2:0>2", "2:2>3"}));
  EXPECT_EQ(removed.heard, std::vector<std::string>{"2:0>2"});
}

TEST(DriveTableObservers, EmptyingTheTableTellsNobody) {
  DriveTable drives;
  drives.SetCatalogStatus(2, CatalogStatus::kMonitored);
  RecordingObserver observer;
  drives.AddObserver(&observer);
  // The observer is added after slot 2 was set, so the empty record can only mean that
  // reinitialising makes no calls.
  drives.InitDriveTable();
  EXPECT_EQ(drives[2].Status(), CatalogStatus::kNone);
  EXPECT_TRUE(observer.heard.empty());
}

}  // namespace
}  // namespace dv
