#pragma once
// The catalog service settings file, DV_Options.INI in the user data folder:
// auto-scan drives and periods, the server and client update periods, and
// the remote catalogs of network shares. Written by hand, only read here.

#include <string>
#include <string_view>
#include <vector>

#include "catalog/drive_table.h"
#include "platform/file_system.h"

namespace dv {

inline constexpr std::string_view kServiceSettingsFileName = "DV_Options.INI";
inline constexpr int kMaxServicePeriodMinutes = 1440;
inline constexpr int kRemoteCatalogEntries = 25;

struct RemoteCatalogEntry {
  std::string name;         // \\server\share, as read
  std::string catalogPath;  // the catalog file another computer keeps for it
};

// The values kept from the file; all 0 or empty before the first read.
struct ServiceSettings {
  std::string autoScanDriveList;                   // upper-case letters, in order
  int autoScanInterval = 0;                        // minutes; 0 or less: off
  int autoScanTimeOut = 0;                         // seconds; 0: no watchdog
  int serverCatalogUpdateInterval = 0;             // minutes; 0 or less: off
  int remoteCatalogUpdateInterval = 0;             // minutes; 0 or less: off
  std::vector<RemoteCatalogEntry> remoteCatalogs;  // entries 1 to 25 that have both texts
};

// An optional sign followed by decimal digits, within 32 bits.
bool ParseWholeNumber(std::string_view text, int& value);

// Reads the file's text into settings with the file's checks. The time-out
// keeps its previous value when the file's is not a whole number.
void ParseServiceSettings(std::string_view contents, ServiceSettings& settings);

// Gives every network slot whose share matches an entry (letters a to z
// compared without case) that entry's catalog path; a later entry for the
// same share wins. Slots that match none keep what they had.
void ApplyRemoteCatalogPaths(const ServiceSettings& settings, DriveTable& drives);

// False, changing nothing, when path is blank or no file is there; true
// after reading (a file that cannot be read gives the missing-key values).
bool ReadCatalogServiceSettings(FileSystem& fs, const std::string& path, ServiceSettings& settings,
                                DriveTable& drives);

}  // namespace dv
