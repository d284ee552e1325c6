#pragma once
// The 26 drive slots, A to Z, and what the program knows of each drive.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

inline constexpr int kDriveCount = 26;

// A 32-bit value that one other thread (the network sweep) may write while
// the main thread reads it; copyable so the slot record stays a plain value.
class SharedInt32 {
 public:
  SharedInt32(int32_t value = 0) : value_(value) {}
  SharedInt32(const SharedInt32& other) : value_(other.Get()) {}
  SharedInt32& operator=(const SharedInt32& other) { return *this = other.Get(); }
  SharedInt32& operator=(int32_t value) {
    value_.store(value, std::memory_order_relaxed);
    return *this;
  }
  int32_t Get() const { return value_.load(std::memory_order_relaxed); }
  operator int32_t() const { return Get(); }

 private:
  std::atomic<int32_t> value_;
};

// Platform drive types (the GetDriveType values).
enum : uint8_t {
  kPlatformDriveUnknown = 0,
  kPlatformDriveNoRootDir = 1,
  kPlatformDriveRemovable = 2,
  kPlatformDriveFixed = 3,
  kPlatformDriveRemote = 4,
  kPlatformDriveCdrom = 5,
  kPlatformDriveRamdisk = 6,
};

// Catalog states of a slot.
enum : int32_t {
  kCatalogNone = 0,       // nothing in memory
  kCatalogNotInTree = 1,  // a catalog exists or is being loaded
  kCatalogLoaded = 2,     // in the tree, no change monitor
  kCatalogMonitored = 3,  // in the tree and its change monitor runs
};

// 1 January 2000 00:00 as days since 30 December 1899.
inline constexpr double kYear2000 = 36526.0;

struct TDriveData {
  std::string DrvLetter;  // upper case; empty when the letter is not present
  std::string DrvLabel;   // label, "<type> Drive", or \\server\share for network drives
  uint8_t DrvPlatformType = kPlatformDriveUnknown;
  std::string DrvType = "Unknown";
  std::string DrvFileSystem = "Unknown";
  uint32_t DrvSerial = 0;
  double DrvSize = 0;
  int32_t DrvReadWrite = 0;  // 1 when write-protected
  int32_t DrvShared = 0;
  SharedInt32 DrvActive = 0;  // 0 unreachable, 1 reachable, 2 network drive not tested yet
  int32_t DrvCatalogSavePending = 0;
  std::string DrvDiskTreeFile;
  double DrvLastFullReScan = kYear2000;
  intptr_t DrvRootHandle = -1;  // platform handle; -1 when none
  intptr_t DrvNotifyHandle = 0;
  uint8_t DrvNotifyFlag = 0;
  int32_t DrvIconImageIndex = -1;
  std::string DrvRemoteCatalogPath;

  // Changed only through DriveTable::SetCatalogStatus, which tells the
  // table's observers.
  int32_t CatalogStatus() const { return catalogStatus_; }

 private:
  friend struct DriveTable;
  int32_t catalogStatus_ = kCatalogNone;
};

// Told when a slot's catalog status changes, so that the drive filter and
// the drive list can follow.
class DriveTableObserver {
 public:
  virtual ~DriveTableObserver() = default;
  // The slot holds current already.
  virtual void CatalogStatusChanged(int /*driveIndex*/, int32_t /*previous*/, int32_t /*current*/) {
  }
};

struct DriveTable {
  std::array<TDriveData, kDriveCount> slots;

  // Empties every slot; no observer is told.
  void InitDriveTable() { slots.fill(TDriveData{}); }
  static bool ValidIndex(int index) { return index >= 0 && index < kDriveCount; }
  TDriveData& operator[](int index) { return slots[static_cast<size_t>(index)]; }
  const TDriveData& operator[](int index) const { return slots[static_cast<size_t>(index)]; }

  void AddObserver(DriveTableObserver* observer);
  void RemoveObserver(DriveTableObserver* observer);
  // Observers hear of a real change only, never of the status the slot has.
  void SetCatalogStatus(int index, int32_t status);

 private:
  std::vector<DriveTableObserver*> observers_;
};

// Slot of a drive letter: the first character minus 'A'; -1 for an empty or
// blank text. The result may lie outside 0..25, which means no drive.
int DriveIndex(std::string_view letter);

// "A".."Z" for 0..25, else empty.
std::string DriveLetter(int index);

// Three-letter code of a drive type in catalog file names; empty for a type
// that cannot have a catalog.
std::string_view DriveTypeCode(std::string_view driveType);

}  // namespace dv
