#pragma once
// The drive filter (a set of drive letters) and the type filter (a set of
// drive kinds) that narrow the search, with the state of their
// toggle buttons and indicator lamps. Windows only draw this model.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/drive_table.h"

namespace dv {

constexpr uint8_t DriveKindBit(DriveKind kind) {
  return static_cast<uint8_t>(1u << static_cast<unsigned>(kind));
}
// Removable, floppy, fixed, network, CD-ROM and RAM disk drives.
inline constexpr uint8_t kAllDriveTypes =
    DriveKindBit(DriveKind::kRemovable) | DriveKindBit(DriveKind::kFloppy) |
    DriveKindBit(DriveKind::kFixed) | DriveKindBit(DriveKind::kNetwork) |
    DriveKindBit(DriveKind::kCdrom) | DriveKindBit(DriveKind::kRamDisk);

enum class TypeButton { kAll, kFix, kRem, kNet };
enum class Lamp { kGreen, kOrange, kRed };
// The drive lamp as the search's no-result message reads it.
enum class DriveSelection { kAll, kSome, kNone };

struct DriveButton {
  int driveIndex;
  std::string caption;  // the letter
  int image;            // small image of the disk-tree image list
  bool down;
  bool enabled;
};

struct FilterIndicators {
  Lamp driveLamp;
  std::string driveHint;
  Lamp typeLamp;
  std::string typeHint;
  DriveSelection selection;
  // Nothing selected: the result list holds only the no-drive message row.
  bool showNoDriveMessage;
};

// Follows the drive table once added as its observer: a drive joins the
// selection when its catalog becomes searchable (monitored, or loaded from a
// file) and leaves it when the catalog goes or its monitor stops.
class DriveFilter final : public DriveTableObserver {
 public:
  uint32_t DriveMask() const { return driveMask_; }
  uint8_t TypeMask() const { return typeMask_; }

  void AddDrive(int driveIndex);
  void RemoveDrive(int driveIndex);
  bool HasDrive(int driveIndex) const;

  // The drive of the path's first letter is selected and its kind
  // is in the type filter.
  bool PassesFilters(std::string_view path, const DriveTable& drives) const;
  bool PassesDrive(int driveIndex, const DriveTable& drives) const;

  // --- Type buttons ---
  bool IsDown(TypeButton button) const { return typeDown_[static_cast<int>(button)]; }
  // The user clicked the button (its state flips, then the rules apply).
  // False when the click was refused with a beep.
  bool ClickTypeButton(TypeButton button);

  // --- Drive buttons ---
  // One per drive with an active catalog, in letter order.
  std::vector<DriveButton> DriveButtons(const DriveTable& drives) const;
  // With allDown every such drive is selected (the buttons are built down,
  // and a button that shows down must filter like one).
  void RebuildDriveButtons(bool allDown, const DriveTable& drives);
  // False when the click was refused with a beep (the last selected drive).
  bool ClickDriveButton(int driveIndex, const DriveTable& drives);

  FilterIndicators RefreshIndicators(const DriveTable& drives) const;

  // DriveTableObserver
  void CatalogStatusChanged(int driveIndex, const DriveSlot& slot, CatalogStatus previous) override;

 private:
  uint32_t driveMask_ = 0;
  uint8_t typeMask_ = kAllDriveTypes;
  bool typeDown_[4] = {true, true, true, true};
};

// A drive whose catalog can be searched: a loaded CD, or any other drive
// whose catalog is monitored.
bool HasActiveCatalog(const DriveSlot& slot);
int DriveButtonImage(DriveKind kind);

// Drive buttons are 43 pixels wide; at least one fits a row.
struct DriveStripLayout {
  int buttonsPerRow;
  int rows;
};
DriveStripLayout LayoutDriveStrip(int buttonCount, int barWidth);

inline constexpr std::string_view kAllDrivesHint = "All drives selected";
inline constexpr std::string_view kSomeDrivesHint = "Some drives not selected";
inline constexpr std::string_view kNoDrivesHint = "No drives selected";
inline constexpr std::string_view kAllTypesHint = "All drives types selected";
inline constexpr std::string_view kSomeTypesHint = "Some drives types not selected";
inline constexpr std::string_view kNoTypesHint = "No drive types selected";

}  // namespace dv
