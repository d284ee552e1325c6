/*
 * Fills the drive table's slots from what the drive probe reports. TakeInventory walks the
 * present-drive bit mask, refreshing present letters and emptying slots whose letter has gone.
 * RefreshSlot gathers label, serial, file system, write protection and, for CD/DVD drives, an
 * autorun icon appended to the image list, then overwrites the slot and resets its catalog state.
 * Network letters are not opened here; their label comes from the connection list. pendingSerial_
 * records, for later reading, what the last successful volume read found.
 */
#include "drives/drive_inventory.h"

#include <cstdio>

#include "common/ascii.h"
#include "drives/autorun_icon.h"
#include "drives/drive_types.h"

namespace dv {
namespace {

std::string RootOf(char letter) {
  return std::string(1, letter) + ":\\";
}

std::string NoSerialMarker(int index) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d999999", index);
  return buffer;
}

}  // namespace

std::string SerialText(uint32_t serial) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08X", serial);
  return buffer;
}

void DriveInventory::TakeInventory() {
  // BeginBusy runs now, and EndBusy runs when the scope ends.
  InventoryBusyScope busy(hooks_);
  const uint32_t present = probe_.LogicalDrives();
  for (int i = 0; i < kDriveCount; ++i) {
    // Bit i stands for letter 'A' + i. An absent letter whose slot is already empty is skipped.
    if (present & (1u << i)) {
      RefreshSlot(i);
    } else if (!drives_[i].letter.empty()) {
      EmptySlot(i);
    }
  }
}

void DriveInventory::EmptySlot(int index) {
  if (!DriveTable::ValidIndex(index)) return;
  DriveSlot& slot = drives_[index];
  // A default-constructed slot supplies every fresh value. Only the notification handles and
  // removePending carry over.
  DriveSlot empty;
  empty.rootHandle = slot.rootHandle;
  empty.notifyHandle = slot.notifyHandle;
  empty.removePending = slot.removePending;
  slot = empty;
}

void DriveInventory::RefreshSlot(int index) {
  if (!DriveTable::ValidIndex(index)) return;
  const char letter = static_cast<char>('A' + index);
  const std::string root = RootOf(letter);

  const uint8_t platformType = probe_.DriveType(letter);
  // The total size is asked only for removable drives; others pass -1 to DriveKindOf.
  const int64_t size = platformType == kPlatformDriveRemovable ? probe_.TotalSize(letter) : -1;
  const DriveKind kind = DriveKindOf(platformType, letter, size);

  std::string label, fileSystem;
  uint32_t serial = 0;
  // These defaults stand for a root that cannot be opened: unreachable, no label or serial,
  // writable and no disc icon.
  Reachability reachability = Reachability::kUnreachable;
  bool readOnly = false;
  int32_t iconIndex = -1;
  bool mapped = false;

  if (platformType != kPlatformDriveRemote) {
    if (probe_.DirectoryExists(root)) {
      reachability = Reachability::kReachable;
      VolumeInfo volume;
      if (probe_.VolumeInformation(letter, volume)) {
        label = TrimBlanks(volume.label);
        if (label.empty()) label = std::string(DriveKindText(kind)) + " Drive";
        serial = volume.serial;
        fileSystem = TrimBlanks(volume.fileSystem);
        // Changed only when the volume read succeeds, so a failed read leaves the previous value.
        // A removable medium in slot 4 with serial 0 gives "04999999".
        pendingSerial_ = kind == DriveKind::kRemovable && serial == 0 ? NoSerialMarker(index)
                                                                      : std::string("00000000");
      }
      if (kind == DriveKind::kCdrom) {
        // A failed load leaves -1, which BuildDriveList ignores because it lies below the appended
        // range.
        if (const auto icon = FindAutorunIcon(probe_, letter))
          iconIndex = images_.AppendIcon(*icon);
      }
      readOnly = IsReadOnly(letter);
    }
  } else {
    const std::vector<std::string> lines = NetworkConnections();
    const std::string prefix = std::string(1, letter) + ":";
    for (const std::string& line : lines) {
      // Lines look like "X: \\server\share", so substr(3) leaves the remote name as the label that
      // FindNetworkSlotByRemoteName compares.
      if (line.compare(0, prefix.size(), prefix) == 0) label = line.substr(3);
    }
    mapped = !lines.empty();
    if (mapped) reachability = Reachability::kUntested;
  }

  DriveSlot& slot = drives_[index];
  slot.letter = std::string(1, letter);
  slot.label = label;
  slot.kind = kind;
  slot.fileSystem = fileSystem;
  slot.serial = serial;
  slot.size = 0;
  slot.writeProtected = readOnly;
  slot.shared = 0;
  slot.reachability = reachability;
  // The catalog state starts over, with no status, file, pending save or rescan time, before the
  // check below may raise it.
  drives_.SetCatalogStatus(index, CatalogStatus::kNone);
  slot.savePending = false;
  slot.catalogFile.clear();
  slot.lastFullRescan = 0;
  slot.iconImageIndex = iconIndex;
  // A remote catalog path belongs to the volume that was here before; the
  // catalog service settings assign it again when it still applies.
  slot.remoteCatalogPath.clear();
  // kNotInTree falls in the range that StandardDriveImage counts as the drive's own catalog.
  if (mapped && catalogs_.CatalogFileExists(index))
    drives_.SetCatalogStatus(index, CatalogStatus::kNotInTree);
}

bool DriveInventory::IsReadOnly(char letter) {
  std::string name;
  // Only a file that was made is deleted. When none could be made, whether
  // the medium refused or the folder did, the drive cannot be written.
  if (probe_.CreateTempFile(RootOf(letter), "RWRO", name) != TempFileResult::kCreated) return true;
  // A temporary file that cannot be removed also counts as read-only.
  return !probe_.RemoveFile(name);
}

std::vector<std::string> DriveInventory::NetworkConnections() {
  std::vector<std::string> lines;
  // All 26 letters are asked, whatever LogicalDrives reported.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string remote;
    if (probe_.NetworkConnection(letter, remote))
      lines.push_back(std::string(1, letter) + ": " + remote);
  }
  return lines;
}

int DriveInventory::FindSlotBySerial(std::string_view serialText) const {
  for (int i = 0; i < kDriveCount; ++i) {
    const DriveSlot& slot = drives_[i];
    // Because formatted text is compared, serialText must be eight upper-case digits; "00001a2b"
    // never matches.
    if (!slot.letter.empty() && SerialText(slot.serial) == serialText) return i;
  }
  return -1;
}

int DriveInventory::FindNetworkSlotByRemoteName(std::string_view remoteName) const {
  for (int i = 0; i < kDriveCount; ++i) {
    const DriveSlot& slot = drives_[i];
    if (!slot.letter.empty() && slot.kind == DriveKind::kNetwork && slot.label == remoteName)
      return i;
  }
  return -1;
}

}  // namespace dv
