/*
 * Turns the text of the service settings INI into ServiceSettings and applies its remote catalog
 * paths to the drive table. Read returns a default text for every absent key. Period and
 * ParseWholeNumber turn texts into clamped minutes and a bounded time-out. Drive letters and
 * remote catalog pairs are filtered before they are kept. ReadCatalogServiceSettings reads the
 * file, parses it and only then matches network slots, so a slot always receives paths from the
 * freshly parsed list.
 */
#include "building/service_settings.h"

#include <climits>

#include "building/ini_file.h"
#include "common/ascii.h"

namespace dv {
namespace {

std::string Read(const IniFile& ini, std::string_view section, std::string_view key,
                 std::string_view missing) {
  // Only an absent key gives missing; a key that is present with an empty value returns the empty
  // string, which callers then treat as not a number or as blank.
  return ini.Value(section, key).value_or(std::string(missing));
}

// A period in minutes: not a whole number gives fallback; above a day counts
// as a day.
int Period(const std::string& text, int fallback) {
  // Only the top is clamped: "2000" gives 1440, "-5" stays -5 (meaning off), "1.5" gives fallback.
  int value;
  if (!ParseWholeNumber(text, value)) return fallback;
  return value > kMaxServicePeriodMinutes ? kMaxServicePeriodMinutes : value;
}

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    // In ASCII, 'A' + 32 is 'a'; every other byte, including non-ASCII, is left unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

}  // namespace

// No blanks are allowed anywhere, so " 5" and "5 " both fail.
bool ParseWholeNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A lone "+" or "-" is rejected.
  if (text.empty()) return false;
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
    // The bound INT_MAX + 1 lets "-2147483648" through while stopping a long run of digits before
    // n can overflow; "2147483648" passes this loop but fails below because it is not negative.
    if (n > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) n = -n;
  if (n < INT_MIN || n > INT_MAX) return false;
  // value is written only on success, so on failure the caller's variable keeps what it held.
  value = static_cast<int>(n);
  return true;
}

void ParseServiceSettings(std::string_view contents, ServiceSettings& settings) {
  const IniFile ini = IniFile::Parse(contents);

  // Cleared first, so an absent or rejected list leaves no letters from an earlier read.
  settings.autoScanDriveList.clear();
  const std::string list = Read(ini, "COMMON", "AutoScanDriveList", "");
  // A list longer than 25 characters is dropped whole, not truncated. A shorter one keeps only
  // letters, upper-cased and in order, duplicates included: "c;d,c" gives "CDC".
  if (!list.empty() && list.size() <= 25) {
    for (char c : list) {
      const char upper = AsciiUpper(c);
      if (upper >= 'A' && upper <= 'Z') settings.autoScanDriveList += upper;
    }
  }

  // Absent gives "0", which means auto-scan is off.
  settings.autoScanInterval = Period(Read(ini, "COMMON", "AutoScanInterval", "0"), 0);
  int timeOut;
  // Absent gives 5. Values outside 0..15 become 5, for example "20" becomes 5, while "0" turns the
  // watchdog off. A non-number leaves the previous value.
  if (ParseWholeNumber(Read(ini, "COMMON", "AutoScanTimeOut", "5"), timeOut)) {
    settings.autoScanTimeOut = timeOut < 0 || timeOut > 15 ? 5 : timeOut;
  }
  settings.serverCatalogUpdateInterval =
      Period(Read(ini, "SERVER", "ServerCatalogUpdateInterval", "60"), 60);
  settings.remoteCatalogUpdateInterval =
      Period(Read(ini, "CLIENT", "RemoteCatalogUpdateInterval", "60"), 60);

  // Each numbered pair is checked on its own, so a blank entry 3 does not stop entry 4; n = 3
  // reads "RemoteCatalog_Drive_3_Name" and "RemoteCatalog_Drive_3_CatalogPath".
  settings.remoteCatalogs.clear();
  for (int n = 1; n <= kRemoteCatalogEntries; ++n) {
    const std::string prefix = "RemoteCatalog_Drive_" + std::to_string(n) + "_";
    const std::string name = Read(ini, "CLIENT", prefix + "Name", "");
    if (TrimBlanks(name).empty()) continue;
    const std::string path = Read(ini, "CLIENT", prefix + "CatalogPath", "");
    if (TrimBlanks(path).empty()) continue;
    // The texts are checked after trimming but stored as read.
    settings.remoteCatalogs.push_back({name, path});
  }
}

void ApplyRemoteCatalogPaths(const ServiceSettings& settings, DriveTable& drives) {
  for (const RemoteCatalogEntry& entry : settings.remoteCatalogs) {
    // The entry name is trimmed and lower-cased; the slot label below is lower-cased only, so a
    // label with surrounding blanks never matches.
    const std::string name = LowerAscii(TrimBlanks(entry.name));
    for (DriveSlot& slot : drives.slots) {
      if (slot.kind == DriveKind::kNetwork && LowerAscii(slot.label) == name) {
        slot.remoteCatalogPath = entry.catalogPath;
      }
    }
  }
}

bool ReadCatalogServiceSettings(FileSystem& fs, const std::string& path, ServiceSettings& settings,
                                DriveTable& drives) {
  // Returns before settings or drives are touched.
  if (TrimBlanks(path).empty() || !fs.FileExists(path)) return false;
  std::string contents;
  IoError error;
  // A read failure parses empty text, which clears the drive list and the remote catalogs and sets
  // each period to its absent-key default.
  if (!fs.ReadWholeFile(path, contents, error)) contents.clear();
  ParseServiceSettings(contents, settings);
  ApplyRemoteCatalogPaths(settings, drives);
  return true;
}

}  // namespace dv
