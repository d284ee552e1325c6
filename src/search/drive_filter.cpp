/*
 * Keeps two filters for the search: a bit per drive index in driveMask_ and a bit per drive kind
 * in typeMask_, and a path passes only when both bits of its drive are set. typeMask_ changes only
 * in ClickTypeButton, which keeps it in step with the button states in typeDown_; driveMask_
 * changes through drive clicks, rebuilds and catalog status events. Buttons and lamps are derived
 * from both masks on each call.
 */
#include "search/drive_filter.h"

namespace dv {
namespace {

constexpr uint8_t kFixTypes = DriveKindBit(DriveKind::kFixed);
// The Fix, Rem and Net groups together cover every bit of kAllDriveTypes, which lets All set the
// whole mask at once.
constexpr uint8_t kRemTypes = DriveKindBit(DriveKind::kRemovable) |
                              DriveKindBit(DriveKind::kFloppy) | DriveKindBit(DriveKind::kCdrom) |
                              DriveKindBit(DriveKind::kRamDisk);
constexpr uint8_t kNetTypes = DriveKindBit(DriveKind::kNetwork);

bool TypeSelected(uint8_t mask, DriveKind kind) {
  return (mask & DriveKindBit(kind)) != 0;
}

}  // namespace

// A fixed drive whose catalog is only loaded, not monitored, has no active catalog and gets no
// button.
bool HasActiveCatalog(const DriveSlot& slot) {
  return slot.kind == DriveKind::kCdrom ? slot.Status() == CatalogStatus::kLoaded
                                        : slot.Status() == CatalogStatus::kMonitored;
}

int DriveButtonImage(DriveKind kind) {
  switch (kind) {
    case DriveKind::kFloppy:
      return 1;
    case DriveKind::kFixed:
      return 3;
    case DriveKind::kNetwork:
      return 5;
    case DriveKind::kCdrom:
      return 9;
    case DriveKind::kRamDisk:
      return 11;
    case DriveKind::kRemovable:
      return 13;
    default:
      return 15;
  }
}

DriveStripLayout LayoutDriveStrip(int buttonCount, int barWidth) {
  // Example: a 200-pixel bar fits 200/43 = 4 buttons a row, so 10 buttons take (10+3)/4 = 3 rows;
  // no buttons give 0 rows.
  const int perRow = barWidth / 43 > 0 ? barWidth / 43 : 1;
  return {perRow, buttonCount <= 0 ? 0 : (buttonCount + perRow - 1) / perRow};
}

void DriveFilter::AddDrive(int driveIndex) {
  if (DriveTable::ValidIndex(driveIndex)) driveMask_ |= 1u << driveIndex;
}

void DriveFilter::RemoveDrive(int driveIndex) {
  if (DriveTable::ValidIndex(driveIndex)) driveMask_ &= ~(1u << driveIndex);
}

bool DriveFilter::HasDrive(int driveIndex) const {
  return DriveTable::ValidIndex(driveIndex) && (driveMask_ & (1u << driveIndex)) != 0;
}

bool DriveFilter::PassesDrive(int driveIndex, const DriveTable& drives) const {
  return HasDrive(driveIndex) && TypeSelected(typeMask_, drives[driveIndex].kind);
}

bool DriveFilter::PassesFilters(std::string_view path, const DriveTable& drives) const {
  return PassesDrive(DriveIndex(path), drives);
}

bool DriveFilter::ClickTypeButton(TypeButton button) {
  // The clicked button flips first. If that leaves all four up, the click is refused and the
  // button goes back down, yet the switch still runs with it down, so clicking the only down Fix
  // re-applies kFixTypes and changes nothing. From the start state, clicking Rem lifts Rem and All
  // and clears the four Rem kinds.
  bool& down = typeDown_[static_cast<int>(button)];
  bool& all = typeDown_[static_cast<int>(TypeButton::kAll)];
  bool& fix = typeDown_[static_cast<int>(TypeButton::kFix)];
  bool& rem = typeDown_[static_cast<int>(TypeButton::kRem)];
  bool& net = typeDown_[static_cast<int>(TypeButton::kNet)];
  down = !down;
  bool accepted = true;
  if (!all && !fix && !rem && !net) {
    accepted = false;
    down = true;
  }
  const auto apply = [this](bool on, uint8_t types) {
    typeMask_ = on ? (typeMask_ | types) : (typeMask_ & ~types);
  };
  switch (button) {
    case TypeButton::kAll:
      fix = rem = net = true;
      if (all) {
        typeMask_ |= kAllDriveTypes;
      } else {
        all = true;  // "All" cannot be released by clicking it
      }
      break;
    case TypeButton::kFix:
      all = false;
      apply(fix, kFixTypes);
      break;
    case TypeButton::kRem:
      all = false;
      apply(rem, kRemTypes);
      break;
    case TypeButton::kNet:
      all = false;
      apply(net, kNetTypes);
      break;
  }
  // Pressing the last of the three groups back down presses All as well.
  if (fix && rem && net) all = true;
  return accepted;
}

std::vector<DriveButton> DriveFilter::DriveButtons(const DriveTable& drives) const {
  std::vector<DriveButton> buttons;
  for (int i = 0; i < kDriveCount; ++i) {
    const DriveSlot& slot = drives[i];
    if (!HasActiveCatalog(slot)) continue;
    buttons.push_back({i, DriveLetter(i), DriveButtonImage(slot.kind), HasDrive(i),
                       TypeSelected(typeMask_, slot.kind)});
  }
  return buttons;
}

void DriveFilter::RebuildDriveButtons(bool allDown, const DriveTable& drives) {
  // Without allDown the mask stays as it was; this never removes a drive.
  if (!allDown) return;
  for (int i = 0; i < kDriveCount; ++i) {
    if (HasActiveCatalog(drives[i])) AddDrive(i);
  }
}

bool DriveFilter::ClickDriveButton(int driveIndex, const DriveTable& drives) {
  if (!DriveTable::ValidIndex(driveIndex)) return false;
  driveMask_ ^= 1u << driveIndex;
  // Only active drives count, and a down button counts even when its kind is filtered out.
  for (const DriveButton& b : DriveButtons(drives)) {
    if (b.down) return true;
  }
  driveMask_ ^= 1u << driveIndex;  // at least one drive stays selected
  return false;
}

void DriveFilter::CatalogStatusChanged(int driveIndex, const DriveSlot& slot,
                                       CatalogStatus previous) {
  switch (slot.Status()) {
    case CatalogStatus::kMonitored:
      AddDrive(driveIndex);
      break;
    case CatalogStatus::kLoaded:
      // A drive is searched while its monitor keeps it current, so a stopped
      // monitor (a scan pauses it, the drive went offline) or one that has not
      // started leaves it out. Discs and remote catalogs are never watched:
      // read from their file, they are searched at once.
      if (previous != CatalogStatus::kMonitored &&
          (slot.kind == DriveKind::kCdrom || slot.kind == DriveKind::kNetwork)) {
        AddDrive(driveIndex);
      } else {
        // Example: a fixed drive moving from kMonitored to kLoaded when its monitor stops leaves
        // the selection.
        RemoveDrive(driveIndex);
      }
      break;
    case CatalogStatus::kNone:
      RemoveDrive(driveIndex);
      break;
    default:  // a catalog on its way into the tree keeps the selection it had
      break;
  }
}

FilterIndicators DriveFilter::RefreshIndicators(const DriveTable& drives) const {
  const std::vector<DriveButton> buttons = DriveButtons(drives);
  size_t selected = 0;
  // A drive counts only when down and of a selected type, so selected drives whose kind is
  // filtered out count as unselected here.
  for (const DriveButton& b : buttons) selected += b.down && b.enabled ? 1 : 0;
  FilterIndicators out;
  if (selected == 0) {
    out = {Lamp::kRed,
           std::string(kNoDrivesHint),
           Lamp::kRed,
           std::string(kNoTypesHint),
           DriveSelection::kNone,
           true};
    return out;
  }
  // Green needs every active drive counted; the type lamp follows the All button alone.
  const bool allDrives = selected == buttons.size();
  out.driveLamp = allDrives ? Lamp::kGreen : Lamp::kOrange;
  out.driveHint = allDrives ? kAllDrivesHint : kSomeDrivesHint;
  out.selection = allDrives ? DriveSelection::kAll : DriveSelection::kSome;
  const bool allTypes = IsDown(TypeButton::kAll);
  out.typeLamp = allTypes ? Lamp::kGreen : Lamp::kOrange;
  out.typeHint = allTypes ? kAllTypesHint : kSomeTypesHint;
  out.showNoDriveMessage = false;
  return out;
}

}  // namespace dv
