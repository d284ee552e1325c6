/*
 * Builds the Quick Jump items from present slots. StandardDriveImage picks a picture from kind,
 * catalog status and, for network drives, reachability and remote catalog. BuildDriveList writes
 * captions that QuickJumpRoot reads back through their second character.
 */
#include "drives/drive_list.h"

#include "drives/drive_types.h"

namespace dv {

int StandardDriveImage(const DriveSlot& slot, bool hasRemoteCatalog) {
  const CatalogStatus status = slot.Status();
  const bool monitored = status == CatalogStatus::kMonitored;
  switch (slot.kind) {
    // Local kinds show the catalog picture only when monitored; a CD/DVD shows it when loaded, and
    // a RAM disk never does.
    case DriveKind::kFloppy:
      return monitored ? kDriveImageFloppyCatalog : kDriveImageFloppy;
    case DriveKind::kFixed:
      return monitored ? kDriveImageFixedCatalog : kDriveImageFixed;
    case DriveKind::kCdrom:
      return status == CatalogStatus::kLoaded ? kDriveImageCdromCatalog : kDriveImageCdrom;
    case DriveKind::kRamDisk:
      return kDriveImageRam;
    case DriveKind::kRemovable:
      return monitored ? kDriveImageRemovableCatalog : kDriveImageRemovable;
    case DriveKind::kNetwork:
      break;
    default:
      return monitored ? kDriveImageUnknownCatalog : kDriveImageUnknown;
  }
  // This relies on the CatalogStatus order from kNotInTree to kMonitored. A remote catalog counts
  // only on top of an own one.
  const bool own = status >= CatalogStatus::kNotInTree && status <= CatalogStatus::kMonitored;
  const bool remote = own && hasRemoteCatalog;
  // Any state other than reachable or unreachable gets the untested picture. For example, own, not
  // remote and unreachable gives kDriveImageNetworkOwnCatalogOffline.
  switch (slot.reachability.Get()) {
    case Reachability::kReachable:
      return remote ? kDriveImageNetworkRemoteCatalog
             : own  ? kDriveImageNetworkOwnCatalog
                    : kDriveImageNetwork;
    case Reachability::kUnreachable:
      return remote ? kDriveImageNetworkRemoteCatalogOffline
             : own  ? kDriveImageNetworkOwnCatalogOffline
                    : kDriveImageNetworkOffline;
    default:
      return remote ? kDriveImageNetworkRemoteCatalogUntested
             : own  ? kDriveImageNetworkOwnCatalogUntested
                    : kDriveImageNetworkUntested;
  }
}

std::vector<DriveListItem> BuildDriveList(const DriveTable& drives, CatalogLookup& catalogs,
                                          const DriveImages& images) {
  std::vector<DriveListItem> items;
  for (int i = 0; i < kDriveCount; ++i) {
    const DriveSlot& slot = drives[i];
    if (slot.letter.empty()) continue;
    DriveListItem item;
    item.letter = slot.letter[0];
    const std::string name =
        slot.label.empty() ? std::string(DefaultDisplayName(slot.kind)) : slot.label;
    // For example, " D:\" CR " Data"; QuickJumpRoot takes its second character.
    item.caption = " " + slot.letter + ":\\\r " + name;
    item.image = StandardDriveImage(slot, catalogs.HasRemoteCatalog(i));
    const int own = slot.iconImageIndex;
    // Only an index inside the appended disc icons is used, so -1 or a standard index keeps the
    // standard picture.
    if (slot.kind == DriveKind::kCdrom && own >= images.StandardCount() && own < images.Count()) {
      item.image = own;
      item.overlay = slot.Status() == CatalogStatus::kLoaded;
    }
    items.push_back(std::move(item));
  }
  return items;
}

int ReselectPosition(int previousPosition, int itemCount) {
  // For example, position 5 with 3 items gives -1, meaning no selection.
  return previousPosition >= 0 && previousPosition < itemCount ? previousPosition : -1;
}

std::string QuickJumpRoot(std::string_view caption) {
  if (caption.size() < 2) return {};
  const char letter = caption[1];
  // Lower-case or missing letters give an empty root.
  if (letter < 'A' || letter > 'Z') return {};
  return std::string(1, letter) + ":\\";
}

}  // namespace dv
