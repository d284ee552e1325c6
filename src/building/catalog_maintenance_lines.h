#pragma once
// The lines of the catalog maintenance window: every field of the 26 drive
// slots, then the current network drive mappings.

#include <functional>
#include <string>
#include <vector>

#include "catalog/drive_table.h"

namespace dv {

struct DriveMapping {
  std::string letter;
  std::string remoteName;
};

// shortDate writes a date (days since 30 December 1899) in the platform's
// short date format.
std::vector<std::string> CatalogMaintenanceLines(
    const DriveTable& drives, const std::vector<DriveMapping>& mappings,
    const std::function<std::string(double days)>& shortDate);

}  // namespace dv
