/*
 * Gives inventory tests a made-up machine: a catalog lookup that answers from sets of drive
 * indexes, hooks that count busy nesting and settings reloads, builders for fake fixed, removable,
 * empty and network drives, and DriveMachine, which wires a drive table, fake probe, fake images,
 * lookup and hooks into one DriveInventory. A test fills probe.drives by letter, calls
 * TakeInventory, and then reads the slots back through Slot.
 */
#pragma once
// A made-up machine for the inventory's tests.

#include <set>

#include "catalog/drive_table.h"
#include "drives/catalog_lookup.h"
#include "drives/drive_inventory.h"
#include "support/fake_drive_probe.h"

namespace dv::test {

class FakeCatalogLookup final : public CatalogLookup {
 public:
  // Both sets hold zero-based drive indexes, such as 'N' - 'A' = 13.
  std::set<int> catalogFiles;
  std::set<int> remoteCatalogs;
  bool CatalogFileExists(int driveIndex) override { return catalogFiles.count(driveIndex) > 0; }
  bool HasRemoteCatalog(int driveIndex) override { return remoteCatalogs.count(driveIndex) > 0; }
};

class CountingHooks final : public InventoryHooks {
 public:
  // maxBusy keeps the deepest nesting reached; busy returns to 0 once every BeginBusy has been
  // matched by EndBusy.
  int busy = 0, maxBusy = 0, reloads = 0;
  void BeginBusy() override { maxBusy = std::max(maxBusy, ++busy); }
  void EndBusy() override { --busy; }
  void ReloadCatalogServiceSettings() override { ++reloads; }
};

// NTFS unless a file system is named; the removable builder and the list view test's CD drive both
// start from this.
inline FakeDrive Fixed(std::string label, uint32_t serial, std::string fileSystem = "NTFS") {
  FakeDrive d;
  d.type = kPlatformDriveFixed;
  d.volume = {std::move(label), serial, std::move(fileSystem)};
  return d;
}

inline FakeDrive Removable(std::string label, uint32_t serial, int64_t size) {
  FakeDrive d = Fixed(std::move(label), serial, "FAT32");
  d.type = kPlatformDriveRemovable;
  d.totalSize = size;
  return d;
}

// A drive whose root is missing and whose volume cannot be read, such as a drive with no medium.
inline FakeDrive EmptyDrive(uint8_t type) {
  FakeDrive d;
  d.type = type;
  d.rootExists = false;
  d.volumeReadable = false;
  return d;
}

inline FakeDrive Network(std::string remoteName) {
  FakeDrive d;
  d.type = kPlatformDriveRemote;
  d.remoteName = std::move(remoteName);
  return d;
}

struct DriveMachine {
  DriveTable drives;
  FakeDriveProbe probe;
  FakeDriveImages images;
  FakeCatalogLookup catalogs;
  CountingHooks hooks;
  // Declared last because members are built in declaration order, and the inventory keeps the five
  // members above it.
  DriveInventory inventory{drives, probe, images, catalogs, hooks};
  // The letter must be an upper-case letter 'A' through 'Z'; it becomes a zero-based index into
  // the table.
  const DriveSlot& Slot(char letter) const { return drives[letter - 'A']; }
  DriveSlot& Slot(char letter) { return drives[letter - 'A']; }
};

}  // namespace dv::test
