#pragma once
// What the program knows of the machine's drives: fills the 26 slots of the
// drive table from the system.

#include <string>
#include <string_view>
#include <vector>

#include "catalog/drive_table.h"
#include "drives/catalog_lookup.h"
#include "drives/drive_images.h"
#include "platform/drive_probe.h"

namespace dv {

class DriveInventory {
 public:
  DriveInventory(DriveTable& drives, DriveProbe& probe, DriveImages& images,
                 CatalogLookup& catalogs, InventoryHooks& hooks)
      : drives_(drives), probe_(probe), images_(images), catalogs_(catalogs), hooks_(hooks) {}

  // Refreshes the slot of every present letter, A: first, and empties the
  // slots of letters that are gone.
  void TakeInventory();
  void RefreshSlot(int index);
  // The slot stands for a letter that is not present. The platform handles
  // of the device notifications stay: their owner closes them.
  void EmptySlot(int index);

  // True when the drive cannot be written.
  bool IsReadOnly(char letter);
  // "X: \\server\share" for every letter mapped to a network resource.
  std::vector<std::string> NetworkConnections();

  // First present slot whose serial, as "%08X", is serialText; -1 when none.
  int FindSlotBySerial(std::string_view serialText) const;
  // First present network slot whose label is remoteName (case-sensitive).
  int FindNetworkSlotByRemoteName(std::string_view remoteName) const;

  // "<index, two digits>999999" after a refresh met a removable medium
  // without serial number, else "00000000".
  const std::string& PendingSerial() const { return pendingSerial_; }

 private:
  DriveTable& drives_;
  DriveProbe& probe_;
  DriveImages& images_;
  CatalogLookup& catalogs_;
  InventoryHooks& hooks_;
  std::string pendingSerial_ = "00000000";
};

// Eight upper-case hexadecimal digits ("%08X").
std::string SerialText(uint32_t serial);

}  // namespace dv
