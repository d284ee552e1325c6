#pragma once
// The 26 drive slots, A to Z, and what the program knows of each drive.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/drive_kind.h"

namespace dv {

inline constexpr int kDriveCount = 26;

// Whether the drive answers. The network sweep writes it from its own
// thread while the main thread reads it.
enum class Reachability : int32_t {
  kUnreachable = 0,
  kReachable = 1,
  kUntested = 2,  // a network drive the sweep has not tried yet
};

// A reachability that one other thread may write as a whole 32-bit value;
// copyable so the slot record stays a plain value.
class SharedReachability {
 public:
  SharedReachability(Reachability value = Reachability::kUnreachable) : value_(Raw(value)) {}
  SharedReachability(const SharedReachability& other) : value_(Raw(other.Get())) {}
  SharedReachability& operator=(const SharedReachability& other) { return *this = other.Get(); }
  SharedReachability& operator=(Reachability value) {
    value_.store(Raw(value), std::memory_order_relaxed);
    return *this;
  }
  Reachability Get() const {
    return static_cast<Reachability>(value_.load(std::memory_order_relaxed));
  }
  operator Reachability() const { return Get(); }

 private:
  static int32_t Raw(Reachability value) { return static_cast<int32_t>(value); }
  std::atomic<int32_t> value_;
};

enum class CatalogStatus : int32_t {
  kNone = 0,       // nothing in memory
  kNotInTree = 1,  // a catalog exists or is being loaded
  kLoaded = 2,     // in the tree, no change monitor
  kMonitored = 3,  // in the tree and its change monitor runs
};

// The serial number a drive without one is given so its catalog can be
// named ("00010001").
inline constexpr uint32_t kSubstituteSerial = 0x00010001;

// 1 January 2000 00:00 as days since 30 December 1899.
inline constexpr double kYear2000 = 36526.0;

struct DriveSlot {
  std::string letter;  // upper case; empty when the letter is not present
  std::string label;   // label, "<type> Drive", or \\server\share for network drives
  DriveKind kind = DriveKind::kUnknown;
  std::string fileSystem = "Unknown";
  uint32_t serial = 0;
  double size = 0;
  bool writeProtected = false;
  int32_t shared = 0;
  SharedReachability reachability;
  bool savePending = false;  // the catalog changed since it was written
  std::string catalogFile;   // file name in the common data folder
  double lastFullRescan = kYear2000;
  intptr_t rootHandle = -1;  // platform handle; -1 when none
  intptr_t notifyHandle = 0;
  bool removePending = false;  // the system announced the device's removal
  int32_t iconImageIndex = -1;
  std::string remoteCatalogPath;

  // Changed only through DriveTable::SetCatalogStatus, which tells the
  // table's observers.
  CatalogStatus Status() const { return catalogStatus_; }

 private:
  friend struct DriveTable;
  CatalogStatus catalogStatus_ = CatalogStatus::kNone;
};

// Told when a slot's catalog status changes, so that the drive filter and
// the drive list can follow.
class DriveTableObserver {
 public:
  virtual ~DriveTableObserver() = default;
  // The slot holds its new status already.
  virtual void CatalogStatusChanged(int /*driveIndex*/, const DriveSlot& /*slot*/,
                                    CatalogStatus /*previous*/) {}
};

struct DriveTable {
  std::array<DriveSlot, kDriveCount> slots;

  // Empties every slot; no observer is told.
  void InitDriveTable() { slots.fill(DriveSlot{}); }
  static bool ValidIndex(int index) { return index >= 0 && index < kDriveCount; }
  DriveSlot& operator[](int index) { return slots[static_cast<size_t>(index)]; }
  const DriveSlot& operator[](int index) const { return slots[static_cast<size_t>(index)]; }

  void AddObserver(DriveTableObserver* observer);
  void RemoveObserver(DriveTableObserver* observer);
  // Observers hear of a real change only, never of the status the slot has.
  void SetCatalogStatus(int index, CatalogStatus status);

 private:
  std::vector<DriveTableObserver*> observers_;
};

// Slot of a drive letter: the first character minus 'A'; -1 for an empty or
// blank text. The result may lie outside 0..25, which means no drive.
int DriveIndex(std::string_view letter);

// "A".."Z" for 0..25, else empty.
std::string DriveLetter(int index);

}  // namespace dv
