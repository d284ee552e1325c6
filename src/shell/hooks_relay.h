#pragma once
// Hooks that pass every call on to a target set later. The catalog files
// and the drive inventory are made with the App, before the catalog upkeep
// exists; until a target is set the calls
// do what the plain hooks do (nothing).

#include "catalog/catalog_files.h"
#include "drives/catalog_lookup.h"

namespace dv {

class CatalogHooksRelay final : public CatalogHooks {
 public:
  void SetTarget(CatalogHooks* target) { target_ = target; }

  void BeginBusy() override {
    if (target_) target_->BeginBusy();
  }
  void EndBusy() override {
    if (target_) target_->EndBusy();
  }
  void RerunSearch() override {
    if (target_) target_->RerunSearch();
  }
  bool IsMonitorRunning(int driveIndex) override {
    return target_ && target_->IsMonitorRunning(driveIndex);
  }

 private:
  CatalogHooks* target_ = nullptr;
};

class InventoryHooksRelay final : public InventoryHooks {
 public:
  void SetTarget(InventoryHooks* target) { target_ = target; }

  void BeginBusy() override {
    if (target_) target_->BeginBusy();
  }
  void EndBusy() override {
    if (target_) target_->EndBusy();
  }
  void ReloadCatalogServiceSettings() override {
    if (target_) target_->ReloadCatalogServiceSettings();
  }

 private:
  InventoryHooks* target_ = nullptr;
};

}  // namespace dv
