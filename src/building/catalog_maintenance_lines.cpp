/*
 * Builds the text of the catalog maintenance window: for each of the kDriveCount drive slots, a
 * block of its fields between two rules of 31 dashes, then one line per network drive mapping.
 * Numbers, serials and flags go through the small formatters below, and dates through the caller's
 * shortDate.
 */
#include "building/catalog_maintenance_lines.h"

#include <cstdio>

namespace dv {
namespace {

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

// "%.0f" rounds to a whole number with no decimal point, so 1500.6 gives "1501".
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
}

// Eight upper-case hex digits, zero padded, so 0x1A2B gives "00001A2B"; nine bytes hold them plus
// the terminator.
std::string Hex8(uint32_t value) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08X", value);
  return buffer;
}

}  // namespace

std::vector<std::string> CatalogMaintenanceLines(
    const DriveTable& drives, const std::vector<DriveMapping>& mappings,
    const std::function<std::string(double days)>& shortDate) {
  const std::string rule(31, '-');
  std::vector<std::string> lines;
  // Each slot adds 16 lines (two rules and 14 fields), and each mapping adds one.
  lines.reserve(kDriveCount * 16 + mappings.size());
  for (int i = 0; i < kDriveCount; ++i) {
    const DriveSlot& slot = drives[i];
    lines.push_back(rule);
    lines.push_back("DrvLetter: " + slot.letter);
    lines.push_back("Drive Type: " + std::string(DriveKindText(slot.kind)));
    lines.push_back("Drive Serial: " + Hex8(slot.serial));
    lines.push_back("DrvLabel: " + slot.label);
    lines.push_back("DrvSize: " + Number(slot.size));
    // The flag is negated, so a write-protected drive shows "False".
    lines.push_back(std::string("DrvReadWrite: ") + TrueFalse(!slot.writeProtected));
    lines.push_back("DrvShared: " + std::to_string(slot.shared));
    // Reachability and, below, catalog status are written as their integer values.
    lines.push_back("DrvActive: " + std::to_string(static_cast<int>(slot.reachability.Get())));
    lines.push_back("DrvFileSystem: " + slot.fileSystem);
    lines.push_back("DrvCatalogStatus: " + std::to_string(static_cast<int>(slot.Status())));
    lines.push_back(std::string("DrvCatalogSavePending: ") + TrueFalse(slot.savePending));
    lines.push_back("DrvLastFullReScan: " + shortDate(slot.lastFullRescan));
    lines.push_back("DrvDiskTreeFile: " + slot.catalogFile);
    lines.push_back("DrvIconImageIndex: " + std::to_string(slot.iconImageIndex));
    lines.push_back(rule);
  }
  for (const DriveMapping& mapping : mappings) {
    lines.push_back("Network drive mappings: " + mapping.letter + ": " + mapping.remoteName);
  }
  return lines;
}

}  // namespace dv
