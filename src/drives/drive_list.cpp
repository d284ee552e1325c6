#include "drives/drive_list.h"

#include "drives/drive_types.h"

namespace dv {

int StandardDriveImage(const TDriveData& slot, bool hasRemoteCatalog) {
  const std::string& type = slot.DrvType;
  const int32_t status = slot.CatalogStatus();
  const bool monitored = status == kCatalogMonitored;
  if (type == "Floppy") return monitored ? kDriveImageFloppyCatalog : kDriveImageFloppy;
  if (type == "Fixed") return monitored ? kDriveImageFixedCatalog : kDriveImageFixed;
  if (type == "CDROM") return status == kCatalogLoaded ? kDriveImageCdromCatalog : kDriveImageCdrom;
  if (type == "RAM") return kDriveImageRam;
  if (type == "Removable") return monitored ? kDriveImageRemovableCatalog : kDriveImageRemovable;
  if (type == "Network") {
    const bool own = status >= kCatalogNotInTree && status <= kCatalogMonitored;
    const bool remote = own && hasRemoteCatalog;
    switch (slot.DrvActive.Get()) {
      case 1:
        return remote ? kDriveImageNetworkRemoteCatalog
               : own  ? kDriveImageNetworkOwnCatalog
                      : kDriveImageNetwork;
      case 0:
        return remote ? kDriveImageNetworkRemoteCatalogOffline
               : own  ? kDriveImageNetworkOwnCatalogOffline
                      : kDriveImageNetworkOffline;
      default:
        return remote ? kDriveImageNetworkRemoteCatalogUntested
               : own  ? kDriveImageNetworkOwnCatalogUntested
                      : kDriveImageNetworkUntested;
    }
  }
  return monitored ? kDriveImageUnknownCatalog : kDriveImageUnknown;
}

std::vector<DriveListItem> BuildDriveList(const DriveTable& drives, CatalogLookup& catalogs,
                                          const DriveImages& images) {
  std::vector<DriveListItem> items;
  for (int i = 0; i < kDriveCount; ++i) {
    const TDriveData& slot = drives[i];
    if (slot.DrvLetter.empty()) continue;
    DriveListItem item;
    item.letter = slot.DrvLetter[0];
    const std::string name =
        slot.DrvLabel.empty() ? std::string(DefaultDisplayName(slot.DrvType)) : slot.DrvLabel;
    item.caption = " " + slot.DrvLetter + ":\\\r " + name;
    item.image = StandardDriveImage(slot, catalogs.HasRemoteCatalog(i));
    const int own = slot.DrvIconImageIndex;
    if (slot.DrvType == "CDROM" && own >= images.StandardCount() && own < images.Count()) {
      item.image = own;
      item.overlay = slot.CatalogStatus() == kCatalogLoaded;
    }
    items.push_back(std::move(item));
  }
  return items;
}

int ReselectPosition(int previousPosition, int itemCount) {
  return previousPosition >= 0 && previousPosition < itemCount ? previousPosition : -1;
}

std::string QuickJumpRoot(std::string_view caption) {
  if (caption.size() < 2) return {};
  const char letter = caption[1];
  if (letter < 'A' || letter > 'Z') return {};
  return std::string(1, letter) + ":\\";
}

}  // namespace dv
