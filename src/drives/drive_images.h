#pragma once
// The drive image list: 22 standard pictures, then the autorun icons of
// CD/DVD discs appended as drives are refreshed.

#include "drives/autorun_icon.h"

namespace dv {

enum DriveImage : int {
  kDriveImageFloppy = 0,
  kDriveImageFloppyCatalog = 1,
  kDriveImageFixed = 2,
  kDriveImageFixedCatalog = 3,
  kDriveImageNetwork = 4,
  kDriveImageNetworkOffline = 5,
  kDriveImageNetworkOwnCatalog = 6,
  kDriveImageNetworkOwnCatalogOffline = 7,
  kDriveImageCdrom = 8,
  kDriveImageCdromCatalog = 9,
  kDriveImageRam = 10,
  kDriveImageRamCatalog = 11,  // drawn but never chosen: a RAM disk keeps its plain picture
  kDriveImageRemovable = 12,
  kDriveImageRemovableCatalog = 13,
  kDriveImageUnknown = 14,
  kDriveImageUnknownCatalog = 15,
  kDriveImageNetworkUntested = 16,
  kDriveImageNetworkRemoteCatalogUntested = 17,
  kDriveImageCatalogDot = 18,  // overlay 1
  kDriveImageNetworkRemoteCatalog = 19,
  kDriveImageNetworkRemoteCatalogOffline = 20,
  kDriveImageNetworkOwnCatalogUntested = 21,
};

inline constexpr int kStandardDriveImageCount = 22;
inline constexpr int kCatalogOverlay = 1;

class DriveImages {
 public:
  virtual ~DriveImages() = default;
  // How many images the list held at start-up; later ones are disc icons.
  virtual int StandardCount() const = 0;
  virtual int Count() const = 0;
  // Appends the icon and gives its index, or -1 when it cannot be loaded.
  virtual int AppendIcon(const IconSource& icon) = 0;
};

}  // namespace dv
