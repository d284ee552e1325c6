#pragma once
// Lists to export, in a few shapes the reports must get right.

#include <string>

#include "export/report_writer.h"

namespace dv::test {

inline LocalDateTime At(int year, int month, int day, int hour, int minute, int second) {
  return {year, month, day, hour, minute, second, 0};
}

inline RecentExportRow Dated(std::string target, const LocalDateTime& when) {
  return {std::move(target), when, "modified"};
}

// Every list filled, with names that hold the table's separator, quotes,
// accents (Windows-1252) and an unreadable shortcut (empty target).
inline ExportData FullData() {
  ExportData data;
  data.searchText = "pro;ject";
  data.results = {"C:\\Work\\Projects", "D:\\Music\\Caf\xE9 \"Live\"", "E:\\a;b;c"};
  data.favorites = {"C:\\Users\\Ann\\Desktop", "D:\\R\xE9sum\xE9s;2026"};
  data.recentDocuments.filterText = "Show All";
  data.recentDocuments.rows = {Dated("C:\\Docs\\Letter.doc", At(2026, 12, 10, 9, 5, 30)),
                               Dated("", At(2026, 12, 9, 23, 59, 58)),
                               Dated("C:\\Docs\\a;b.txt", At(2026, 1, 2, 3, 4, 6))};
  data.recentFolders.filterText = "This Week";
  data.recentFolders.rows = {Dated("C:\\Work", At(2026, 12, 11, 18, 0, 0))};
  data.computerName = "WORKSTATION";
  data.userName = "Ann;Lee";
  data.reportDate = At(2026, 12, 11, 18, 37, 54);
  return data;
}

// Nothing found, no favorites, empty recent lists, a report at midnight.
inline ExportData EmptyData() {
  ExportData data;
  data.recentDocuments.filterText = "Today";
  data.recentFolders.filterText = "Show All";
  data.computerName = "PC";
  data.userName = "user";
  data.reportDate = At(2026, 3, 1, 0, 0, 0);
  return data;
}

}  // namespace dv::test
