#pragma once
// dvfind: the Find Folder search from the command line, for scripts and CI
// jobs. Loads every catalog file of a folder, runs one search per query with
// the given settings and prints the result rows (plain, CSV or JSON) or only
// the counts; or lists the catalogs. The platform (file system, XML, folder listing) is handed in,
// so the same code runs natively and on Windows.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/xml.h"

namespace dv {

struct DvfindPlatform {
  FileSystem& fs;
  XmlFactory& xml;
  // The file names (no folder) in a folder; false when it cannot be read.
  std::function<bool(const std::string& folder, std::vector<std::string>& names)> listFolder;
  // A file's last write in UTC ("2026-12-11T19:00:00Z"); empty when unknown.
  std::function<std::string(const std::string& folder, const std::string& name)> fileDate;
};

// Exit codes: 0 found something (or listed the catalogs, or printed the
// help), 1 no query found anything, 2 bad arguments, missing folder or
// unreadable catalog.
int RunDvfind(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, DvfindPlatform& platform);

// What a catalog file's name tells about its drive: type and label (and
// serial), as the program composes it. False when it is no catalog name.
struct CatalogNameParts {
  std::string code;    // "FIX", "REM", ...
  std::string first;   // label, or the server of a network drive
  std::string second;  // serial in hex, or the share
};
bool ParseCatalogFileName(const std::string& name, CatalogNameParts& parts);

// The names of the files in a folder (std::filesystem), for listFolder.
bool ListFolderFiles(const std::string& folder, std::vector<std::string>& names);
// A file's last write (std::filesystem), for fileDate.
std::string FileDateText(const std::string& folder, const std::string& name);

}  // namespace dv
