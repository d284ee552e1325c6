#pragma once
// What the drive events need of the catalog store, so that they can be
// tested without files.

#include <string>

#include "catalog/catalog_files.h"
#include "catalog/catalog_tree.h"
#include "catalog/drive_table.h"

namespace dv {

class CatalogAccess {
 public:
  virtual ~CatalogAccess() = default;
  virtual bool CatalogFileExists(int driveIndex) = 0;
  virtual bool HasRemoteCatalog(int driveIndex) = 0;
  virtual bool LoadCatalog(int driveIndex, bool reportRemote) = 0;
  virtual void ShowInvalidCatalogMessage(int driveIndex) = 0;
  // Writes the drive's catalog as it stands in memory, when it is in the tree.
  virtual void SaveDriveCatalog(int driveIndex) = 0;
  virtual bool RemoveDriveFromTree(int driveIndex, bool keepNode) = 0;
};

class CatalogFilesAccess final : public CatalogAccess {
 public:
  CatalogFilesAccess(CatalogFiles& files, CatalogTree& tree, DriveTable& drives,
                     std::string commonDataFolder)
      : files_(files), tree_(tree), drives_(drives), folder_(std::move(commonDataFolder)) {}

  bool CatalogFileExists(int driveIndex) override { return files_.CatalogFileExists(driveIndex); }
  bool HasRemoteCatalog(int driveIndex) override { return files_.HasRemoteCatalog(driveIndex); }
  bool LoadCatalog(int driveIndex, bool reportRemote) override {
    return files_.LoadCatalog(driveIndex, reportRemote);
  }
  void ShowInvalidCatalogMessage(int driveIndex) override {
    files_.ShowInvalidCatalogMessage(driveIndex);
  }
  void SaveDriveCatalog(int driveIndex) override;
  bool RemoveDriveFromTree(int driveIndex, bool keepNode) override {
    return tree_.RemoveDriveFromTree(driveIndex, keepNode);
  }

 private:
  CatalogFiles& files_;
  CatalogTree& tree_;
  DriveTable& drives_;
  std::string folder_;
};

}  // namespace dv
