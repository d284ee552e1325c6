#pragma once
// The drive image list: 22 standard pictures, then the autorun icons of
// CD/DVD discs appended as drives are refreshed.

#include "drives/autorun_icon.h"

namespace dv {

enum DriveImage : int {
  kImageFloppy = 0,
  kImageFloppyCatalog = 1,
  kImageFixed = 2,
  kImageFixedCatalog = 3,
  kImageNetwork = 4,
  kImageNetworkOffline = 5,
  kImageNetworkOwnCatalog = 6,
  kImageNetworkOwnCatalogOffline = 7,
  kImageCdrom = 8,
  kImageCdromCatalog = 9,
  kImageRam = 10,
  kImageRamCatalog = 11,  // drawn but never chosen: a RAM disk keeps its plain picture
  kImageRemovable = 12,
  kImageRemovableCatalog = 13,
  kImageUnknown = 14,
  kImageUnknownCatalog = 15,
  kImageNetworkUntested = 16,
  kImageNetworkRemoteCatalogUntested = 17,
  kImageCatalogDot = 18,  // overlay 1
  kImageNetworkRemoteCatalog = 19,
  kImageNetworkRemoteCatalogOffline = 20,
  kImageNetworkOwnCatalogUntested = 21,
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
