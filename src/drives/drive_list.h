#pragma once
// The "Root Folder Quick Jump" list: one item per present drive, with the
// picture that tells its type, catalog state and reachability.

#include <string>
#include <string_view>
#include <vector>

#include "catalog/drive_table.h"
#include "drives/catalog_lookup.h"
#include "drives/drive_images.h"

namespace dv {

struct DriveListItem {
  char letter = 0;
  std::string caption;  // " X:\" CR " name"
  int image = kDriveImageUnknown;
  bool overlay = false;  // the catalog dot over a disc's own icon
};

// The standard picture of a slot.
int StandardDriveImage(const DriveSlot& slot, bool hasRemoteCatalog);

std::vector<DriveListItem> BuildDriveList(const DriveTable& drives, CatalogLookup& catalogs,
                                          const DriveImages& images);

// The position to select after a refill: the old one while it exists.
int ReselectPosition(int previousPosition, int itemCount);

// "X:\" for an item caption (the letter is its second character); empty
// when the caption holds no letter.
std::string QuickJumpRoot(std::string_view caption);

}  // namespace dv
