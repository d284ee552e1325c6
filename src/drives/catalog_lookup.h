#pragma once
// What the drive inventory and the drive list need to know of catalogs.

#include "catalog/catalog_files.h"

namespace dv {

class CatalogLookup {
 public:
  virtual ~CatalogLookup() = default;
  virtual bool CatalogFileExists(int driveIndex) = 0;
  virtual bool HasRemoteCatalog(int driveIndex) = 0;
};

class CatalogFilesLookup final : public CatalogLookup {
 public:
  explicit CatalogFilesLookup(CatalogFiles& files) : files_(files) {}
  bool CatalogFileExists(int driveIndex) override { return files_.CatalogFileExists(driveIndex); }
  bool HasRemoteCatalog(int driveIndex) override { return files_.HasRemoteCatalog(driveIndex); }

 private:
  CatalogFiles& files_;
};

// Busy pointer and the settings re-read of the drive list.
class InventoryHooks {
 public:
  virtual ~InventoryHooks() = default;
  virtual void BeginBusy() {}
  virtual void EndBusy() {}
  // Re-reads the catalog service settings, so remote catalog paths are current.
  virtual void ReloadCatalogServiceSettings() {}
};

class InventoryBusyScope {
 public:
  explicit InventoryBusyScope(InventoryHooks& hooks) : hooks_(hooks) { hooks_.BeginBusy(); }
  ~InventoryBusyScope() { hooks_.EndBusy(); }
  InventoryBusyScope(const InventoryBusyScope&) = delete;
  InventoryBusyScope& operator=(const InventoryBusyScope&) = delete;

 private:
  InventoryHooks& hooks_;
};

}  // namespace dv
