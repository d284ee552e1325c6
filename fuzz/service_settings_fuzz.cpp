// The catalog service settings file: any text gives settings within their
// documented bounds, and the remote catalog paths reach only network slots.

#include "building/service_settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dv;
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  ServiceSettings settings;
  ParseServiceSettings(contents, settings);
  DV_FUZZ_CHECK(settings.autoScanInterval <= kMaxServicePeriodMinutes);
  DV_FUZZ_CHECK(settings.serverCatalogUpdateInterval <= kMaxServicePeriodMinutes);
  DV_FUZZ_CHECK(settings.remoteCatalogUpdateInterval <= kMaxServicePeriodMinutes);
  DV_FUZZ_CHECK(settings.autoScanTimeOut >= 0 && settings.autoScanTimeOut <= 15);
  // The parser keeps at most kRemoteCatalogEntries remote entries, and each holds a name and a
  // path.
  DV_FUZZ_CHECK(settings.remoteCatalogs.size() <= static_cast<size_t>(kRemoteCatalogEntries));
  for (const char c : settings.autoScanDriveList) DV_FUZZ_CHECK(c >= 'A' && c <= 'Z');
  for (const RemoteCatalogEntry& e : settings.remoteCatalogs) {
    DV_FUZZ_CHECK(!e.name.empty() && !e.catalogPath.empty());
  }

  // Parsing again over the result gives the same settings.
  ServiceSettings again = settings;
  // Parsing the same text over settings already filled must not add to the drive list or to the
  // remote entries.
  ParseServiceSettings(contents, again);
  DV_FUZZ_CHECK(again.autoScanDriveList == settings.autoScanDriveList);
  DV_FUZZ_CHECK(again.remoteCatalogs.size() == settings.remoteCatalogs.size());

  DriveTable drives;
  drives.InitDriveTable();
  drives[3].letter = "D";
  drives[3].kind = DriveKind::kFixed;
  drives[13].letter = "N";
  drives[13].kind = DriveKind::kNetwork;
  // The network slot takes the last entry's name as its label, so a remote path can match it; with
  // no entries it gets a share name that none can match.
  drives[13].label =
      settings.remoteCatalogs.empty() ? "\\\\srv\\share" : settings.remoteCatalogs.back().name;
  ApplyRemoteCatalogPaths(settings, drives);
  // The fixed drive must get no remote catalog path, whatever the settings hold.
  DV_FUZZ_CHECK(drives[3].remoteCatalogPath.empty());
  return 0;
}
