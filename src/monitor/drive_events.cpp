/*
 * Reacts on the main thread to drives that arrive, leave or change reachability, keeping each
 * slot's catalog status, the catalog tree and the drive's monitor in step. OnDeviceChange sends
 * volume broadcasts, letter by letter, to VolumeArrived and VolumeRemoved, and notifications on a
 * registered root handle to HandleNotification; both paths then refresh the drive list and filter.
 * DriveOnline, DriveOffline and NetworkSweepTick keep the same order for network drives: load the
 * catalog, then monitor; save, then remove from the tree. CD-ROM drives get no watcher: attaching
 * only marks their catalog loaded.
 */
#include "monitor/drive_events.h"

namespace dv {
namespace {

constexpr char kCr = '\r';

}  // namespace

bool IsWatchableDriveKind(DriveKind kind) {
  return kind == DriveKind::kFixed || kind == DriveKind::kRemovable || kind == DriveKind::kCdrom ||
         kind == DriveKind::kNetwork;
}

void DriveEvents::SaveIfMonitored(int i) {
  // A merely loaded catalog is not saved here.
  if (drives_[i].Status() == CatalogStatus::kMonitored) catalogs_.SaveDriveCatalog(i);
}

// All three must hold: a catalog file, a reachable drive and a watchable kind.
bool DriveEvents::CanAttach(int i) {
  return catalogs_.CatalogFileExists(i) && drives_[i].reachability == Reachability::kReachable &&
         IsWatchableDriveKind(drives_[i].kind);
}

void DriveEvents::AttachMonitoring(int i) {
  if (drives_[i].kind == DriveKind::kCdrom) {
    drives_.SetCatalogStatus(i, CatalogStatus::kLoaded);
    return;
  }
  if (!monitor_.StartMonitoring(i)) {
    dialogs_.ShowPlainMessage("Could not Start monitoring drive  " + DriveLetter(i));
  }
}

void DriveEvents::Detach(int i) {
  if (drives_[i].kind == DriveKind::kCdrom) {
    drives_.SetCatalogStatus(i, CatalogStatus::kNone);
    return;
  }
  // destroy is false, so the watcher stays in the registry for the next start; StopMonitoring
  // marks the slot loaded.
  monitor_.StopMonitoring(i, false);
}

void DriveEvents::OnDeviceChange(const DeviceChange& change) {
  if (!IsFollowedDeviceEvent(change.event)) return;
  // Read once per message: an arriving letter is handled only when its drive is also present now.
  const uint32_t present = hooks_.PresentDrives();
  if (change.event == kDbtDeviceArrival) hooks_.ScheduleSearchRerun();

  if (change.deviceType == kDbtDevtypVolume) {
    const std::vector<int> letters = DrivesInUnitMask(change.unitMask);
    // A mask naming no drive from A: to Z: beeps and skips the list refresh below.
    if (letters.empty()) {
      hooks_.Beep();
      return;
    }
    // A notification can name several drives at once; each one counts. A
    // medium whose catalog does not parse ends the handling at its message.
    for (const int i : letters) {
      // Example: unitMask 0x14 names C: and E:; with present 0x04 an arrival handles only C:. A
      // removal is handled only while the slot still has a letter, which VolumeRemoved clears for
      // non-CD drives, so a repeated removal does nothing.
      if (change.event == kDbtDeviceArrival && (present & (uint32_t{1} << i))) {
        // The remaining letters and the list refresh are skipped.
        if (!VolumeArrived(i)) return;
      } else if (change.event == kDbtDeviceRemoveComplete && !drives_[i].letter.empty()) {
        VolumeRemoved(i);
      }
    }
  } else if (change.deviceType == kDbtDevtypHandle) {
    if (monitor_.FindSlotByNotification(change.handle, change.registration) < 0) return;
    HandleNotification(change);
  }

  hooks_.FillDriveList();
  hooks_.RebuildDriveFilter();
  if (hooks_.PendingSerial() != kNoPendingSerial) hooks_.ScheduleSerialAssignment();
}

bool DriveEvents::VolumeArrived(int i) {
  const std::string letter = DriveLetter(i);
  hooks_.Trace(letter + " DBT_DEVICEARRIVAL");
  // The time limit keeps a drive that does not answer from holding up the main thread for longer
  // than 2000 ms.
  if (hooks_.TestPath(letter + ":\\", kPathTestTimeoutMs)) {
    // A drive that is announced again while monitored is reloaded below;
    // what its monitor applied must reach the file first.
    SaveIfMonitored(i);
    hooks_.RefreshSlot(i);
    drives_[i].reachability = Reachability::kReachable;
  } else {
    drives_[i].reachability = Reachability::kUnreachable;
    DriveOffline(i);
  }
  if (catalogs_.CatalogFileExists(i) && drives_[i].reachability == Reachability::kReachable) {
    // Marked kNotInTree before LoadCatalog, the same order as in DriveOnline and the network
    // sweep.
    drives_.SetCatalogStatus(i, CatalogStatus::kNotInTree);
    if (!catalogs_.LoadCatalog(i, true)) {
      catalogs_.ShowInvalidCatalogMessage(i);
      return false;
    }
  }
  if (CanAttach(i)) AttachMonitoring(i);
  return true;
}

void DriveEvents::VolumeRemoved(int i) {
  DriveSlot& slot = drives_[i];
  hooks_.Trace(DriveLetter(i) + " DBT_DEVICEREMOVECOMPLETE");
  // Statuses below kLoaded have nothing in the tree, so they go straight to unregistering.
  if (slot.Status() >= CatalogStatus::kLoaded) {
    SaveIfMonitored(i);
    if (!catalogs_.RemoveDriveFromTree(i, false)) {
      dialogs_.ShowPlainMessage("Could not Delete Volume from Disk Tree");
    }
    Detach(i);
  }
  // Whatever the catalog state: the root handle of a drive that is gone
  // must not stay open (a surprise removal never sends the query).
  monitor_.UnregisterDeviceNotification(i);
  // A CD-ROM slot keeps its letter; its disc icon, an image past the standard ones, is deleted.
  // Other slots lose their letter.
  if (slot.kind == DriveKind::kCdrom) {
    if (slot.iconImageIndex >= hooks_.StandardDriveImageCount()) {
      hooks_.DeleteDriveImage(slot.iconImageIndex);
      slot.iconImageIndex = -1;
    }
    hooks_.RefreshSlot(i);
  } else {
    slot.letter.clear();
  }
  // With the marker restored, the end of OnDeviceChange schedules no serial assignment for this
  // message.
  hooks_.SetPendingSerial(std::string(kNoPendingSerial));
}

void DriveEvents::HandleNotification(const DeviceChange& change) {
  // Not -1: OnDeviceChange made the same lookup before calling.
  const int i = monitor_.FindSlotByNotification(change.handle, change.registration);
  const std::string handleText = std::to_string(change.handle);
  switch (change.event) {
    case kDbtDeviceQueryRemove:
      hooks_.Trace(handleText + ": DBT_DEVICEQUERYREMOVE");
      // The watcher is kept and the registration stays, so the later failed or complete
      // notification is still matched to this slot.
      SaveIfMonitored(i);
      monitor_.StopMonitoring(i, false);
      monitor_.CloseRootHandle(i);  // so the system can take the device away
      break;
    case kDbtDeviceRemovePending:
      hooks_.Trace(handleText + ": DBT_DEVICEREMOVEPENDING");
      drives_[i].removePending = true;
      break;
    case kDbtDeviceQueryRemoveFailed:
      hooks_.Trace(handleText + ": DBT_DEVICEQUERYREMOVEFAILED");
      // The root handle was closed at the query, so the registration is given back too;
      // StartMonitoring registers a fixed or removable drive anew with a fresh root handle.
      monitor_.UnregisterDeviceNotification(i);
      if (CanAttach(i)) AttachMonitoring(i);
      drives_[i].removePending = false;
      break;
    case kDbtDeviceRemoveComplete:
      hooks_.Trace(handleText + ": DBT_DEVICEREMOVECOMPLETE");
      monitor_.UnregisterDeviceNotification(i);
      break;
    default:
      break;
  }
}

void DriveEvents::DriveOnline(int i) {
  if (!DriveTable::ValidIndex(i)) return;
  drives_[i].reachability = Reachability::kReachable;
  // A monitored drive already has its catalog in the tree and its watcher, so only its
  // reachability changes.
  if (!catalogs_.CatalogFileExists(i) || drives_[i].Status() == CatalogStatus::kMonitored) return;
  drives_.SetCatalogStatus(i, CatalogStatus::kNotInTree);
  if (!catalogs_.LoadCatalog(i, true)) {
    catalogs_.ShowInvalidCatalogMessage(i);
    return;
  }
  if (!monitor_.StartMonitoring(i)) {
    dialogs_.Ask(std::string("Could not Start monitoring drive ") + DriveLetter(i) + kCr + kCr +
                     "Please, restart Dirvane",
                 "Accept", "", static_cast<int>(AskPicture::kWarning));
  }
  hooks_.RebuildDriveFilter();
}

void DriveEvents::DriveOffline(int i) {
  if (!DriveTable::ValidIndex(i)) return;
  drives_[i].reachability = Reachability::kUnreachable;
  // Drives that are not monitored only become unreachable.
  if (drives_[i].Status() != CatalogStatus::kMonitored) return;
  SaveIfMonitored(i);
  if (!catalogs_.RemoveDriveFromTree(i, false)) {
    dialogs_.ShowPlainMessage("Could not Delete Net Drive from Disk Tree");
  }
  if (!monitor_.StopMonitoring(i, false)) {
    dialogs_.Ask(std::string("Could not Stop monitoring drive  ") + DriveLetter(i) + kCr + kCr +
                     "Please, restart Dirvane",
                 "Accept", "", static_cast<int>(AskPicture::kWarning));
  }
  hooks_.RebuildDriveFilter();
}

void DriveEvents::NetworkSweepTick() {
  hooks_.FillDriveList();
  // Every tick refreshes the list; the rest runs only once the sweep reports kFinished, and the
  // status timer is stopped first.
  if (hooks_.SweepState() != NetworkSweepState::kFinished) return;
  hooks_.StopNetworkStatusTimer();
  for (int i = 0; i < kDriveCount; ++i) {
    DriveSlot& slot = drives_[i];
    if (slot.kind != DriveKind::kNetwork) continue;
    if (slot.reachability == Reachability::kReachable) {
      if ((catalogs_.CatalogFileExists(i) || catalogs_.HasRemoteCatalog(i)) &&
          slot.Status() != CatalogStatus::kMonitored) {
        drives_.SetCatalogStatus(i, CatalogStatus::kNotInTree);
        // A catalog that does not load skips only this drive, unlike VolumeArrived, which ends the
        // whole message.
        if (!catalogs_.LoadCatalog(i, true)) {
          catalogs_.ShowInvalidCatalogMessage(i);
          continue;
        }
        if (!monitor_.StartMonitoring(i)) {
          dialogs_.ShowPlainMessage("Could not Start monitoring drive  " + DriveLetter(i));
        }
        hooks_.RebuildDriveFilter();
      }
    } else if (slot.reachability == Reachability::kUnreachable &&
               slot.Status() == CatalogStatus::kMonitored) {
      DriveOffline(i);
    }
  }
  hooks_.FillDriveList();
  hooks_.MarkSweepHandled();
  hooks_.RerunSearch();
}

void DriveEvents::AssignPendingSerial() {
  hooks_.StopSerialAssignmentTimer();
  const std::string pending = hooks_.PendingSerial();
  // Only the first two characters count and both must be digits; example: "12345678" gives index
  // 12.
  if (pending.size() >= 2 && pending[0] >= '0' && pending[0] <= '9' && pending[1] >= '0' &&
      pending[1] <= '9') {
    const int index = (pending[0] - '0') * 10 + (pending[1] - '0');
    if (DriveTable::ValidIndex(index)) drives_[index].serial = kSubstituteSerial;
  }
  // Reset whatever the value was, so one pending serial is assigned at most once.
  hooks_.SetPendingSerial(std::string(kNoPendingSerial));
}

}  // namespace dv
