#include "catalog/drive_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv {
namespace {

class RecordingObserver final : public DriveTableObserver {
 public:
  void CatalogStatusChanged(int driveIndex, int32_t previous, int32_t current) override {
    heard.push_back(std::to_string(driveIndex) + ":" + std::to_string(previous) + ">" +
                    std::to_string(current));
  }
  std::vector<std::string> heard;
};

TEST(DriveTableObservers, ToldOncePerRealChangeWithTheStatusAlreadySet) {
  DriveTable drives;
  RecordingObserver first, second;
  drives.AddObserver(&first);
  drives.AddObserver(&second);
  struct Observed final : DriveTableObserver {
    explicit Observed(const DriveTable& t) : table(t) {}
    void CatalogStatusChanged(int i, int32_t, int32_t) override { seen = table[i].CatalogStatus(); }
    const DriveTable& table;
    int32_t seen = -1;
  } reader(drives);
  drives.AddObserver(&reader);

  drives.SetCatalogStatus(4, kCatalogNotInTree);
  drives.SetCatalogStatus(4, kCatalogNotInTree);  // its current value: nobody is told
  drives.SetCatalogStatus(4, kCatalogLoaded);
  drives.SetCatalogStatus(25, kCatalogMonitored);
  drives.SetCatalogStatus(kDriveCount, kCatalogMonitored);  // no such slot
  drives.SetCatalogStatus(-1, kCatalogMonitored);

  const std::vector<std::string> expected = {"4:0>1", "4:1>2", "25:0>3"};
  EXPECT_EQ(first.heard, expected);
  EXPECT_EQ(second.heard, expected);
  EXPECT_EQ(reader.seen, kCatalogMonitored);
  EXPECT_EQ(drives[4].CatalogStatus(), kCatalogLoaded);
  drives.RemoveObserver(&reader);
}

TEST(DriveTableObservers, ARemovedObserverHearsNoMore) {
  DriveTable drives;
  RecordingObserver kept, removed;
  drives.AddObserver(&kept);
  drives.AddObserver(&removed);
  drives.SetCatalogStatus(2, kCatalogLoaded);
  drives.RemoveObserver(&removed);
  drives.SetCatalogStatus(2, kCatalogMonitored);
  EXPECT_EQ(kept.heard, (std::vector<std::string>{"2:0>2", "2:2>3"}));
  EXPECT_EQ(removed.heard, std::vector<std::string>{"2:0>2"});
}

TEST(DriveTableObservers, EmptyingTheTableTellsNobody) {
  DriveTable drives;
  drives.SetCatalogStatus(2, kCatalogMonitored);
  RecordingObserver observer;
  drives.AddObserver(&observer);
  drives.InitDriveTable();
  EXPECT_EQ(drives[2].CatalogStatus(), kCatalogNone);
  EXPECT_TRUE(observer.heard.empty());
}

}  // namespace
}  // namespace dv
