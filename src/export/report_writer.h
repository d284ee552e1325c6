#pragma once
// The two report formats: plain text and a semicolon-separated table. A
// report is composed in memory and then written beside its target and
// renamed into place, so a failed write never leaves a half report nor
// touches an older file of that name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_path.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/user_dialogs.h"

namespace dv {

struct RecentExportRow {
  // The shortcut's target; empty when the shortcut cannot be read.
  std::string target;
  // The Modified column as a date and time; none when its text does not
  // read as one (then modifiedText says what it held).
  std::optional<LocalDateTime> modified;
  std::string modifiedText;
};

struct RecentExportList {
  std::string filterText;  // "Show All", "Today", ...
  std::vector<RecentExportRow> rows;
};

// Everything a report shows, read at export time.
struct ExportData {
  std::string searchText;
  std::vector<std::string> results;    // result list captions, in list order
  std::vector<std::string> favorites;  // favorites in tree order, root and documents entry left out
  RecentExportList recentDocuments;
  RecentExportList recentFolders;
  std::string computerName;
  std::string userName;
  LocalDateTime reportDate;
};

struct ExportSelection {
  bool findFolder = true;
  bool favorites = true;
  bool recentDocuments = true;
  bool recentFolders = true;
  bool includeDates = false;

  bool Any() const { return findFolder || favorites || recentDocuments || recentFolders; }
};

// The report's bytes. A section that meets a bad row ends there; the error
// is shown as a system message box and the next sections follow.
std::string ComposeReport(ReportFormat format, const ExportData& data,
                          const ExportSelection& selection, Clock& clock, UserDialogs& dialogs);

// A table cell as spreadsheets read it: in double quotes, inner quotes
// doubled, when it holds a semicolon, a double quote or a line break.
std::string TableCell(std::string_view text);

// Composes and writes the report; false when the file could not be written
// (any older file of that name is left as it was).
bool WriteReport(FileSystem& fs, const std::string& path, ReportFormat format,
                 const ExportData& data, const ExportSelection& selection, Clock& clock,
                 UserDialogs& dialogs);

}  // namespace dv
