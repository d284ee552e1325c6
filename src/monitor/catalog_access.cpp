/*
 * Saves a drive's in-memory catalog into the common data folder, under the drive slot's catalog
 * file name.
 */
#include "monitor/catalog_access.h"

#include "platform/file_system.h"

namespace dv {

void CatalogFilesAccess::SaveDriveCatalog(int driveIndex) {
  if (!DriveTable::ValidIndex(driveIndex)) return;
  const DriveSlot& slot = drives_[driveIndex];
  const NodeId driveNode = tree_.FindDriveNode(driveIndex);
  // Nothing is written without a tree node or a file name.
  if (driveNode == kNoNode || slot.catalogFile.empty()) return;
  files_.SaveCatalog(JoinPath(folder_, slot.catalogFile), driveNode);
}

}  // namespace dv
