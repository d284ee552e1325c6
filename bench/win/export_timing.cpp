// Timing of the export reports on the real system (run under Wine by hand):
//   export_timing [rows] [rounds]
// Composing and writing a report of that many result rows (and a hundred
// favorites and recent rows), in both formats, to a temporary folder.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/report_writer.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_file_system.h"
#include "quiet_dialogs.h"
#include "timing.h"

int main(int argc, char** argv) {
  using namespace dv;
  // Missing arguments fall back to 10,000 rows and 10 rounds; atoi turns text that is not a number
  // into 0.
  const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 10;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "dv_export_timing";
  // The result is not checked, so a folder left by an earlier run is reused as it is.
  CreateDirectoryA(folder.c_str(), nullptr);

  Win32Clock clock;
  ExportData data;
  data.searchText = "project";
  for (int i = 0; i < rows; ++i) {
    // Each row ends in byte 0xE9, which lies outside ASCII, and every seventh row (i = 0, 7, 14,
    // ...) also carries ";draft", so the writers meet both in the paths.
    data.results.push_back("D:\\Archive\\Customers\\Project " + std::to_string(i) +
                           (i % 7 == 0 ? ";draft" : "") + "\\Caf\xE9 notes");
  }
  // The favorites and both recent lists stay at a hundred entries whatever the row count, so only
  // the result rows scale.
  for (int i = 0; i < 100; ++i) {
    data.favorites.push_back("C:\\Favorites\\Folder " + std::to_string(i));
    data.recentDocuments.rows.push_back(
        {"C:\\Docs\\Letter " + std::to_string(i) + ".doc", clock.Now(), "now"});
    data.recentFolders.rows.push_back({"C:\\Work\\" + std::to_string(i), clock.Now(), "now"});
  }
  data.computerName = "BENCH";
  data.userName = "user";
  data.reportDate = clock.Now();

  Win32FileSystem fs;
  bench::QuietDialogs dialogs;
  ExportSelection selection;
  selection.includeDates = true;
  std::printf("export of %d result rows, 100 favorites and 100 rows in each recent list\n", rows);
  for (const ReportFormat format : {ReportFormat::kText, ReportFormat::kTable}) {
    // Both formats get the same data and selection and differ only in the file they write.
    const std::string path = folder + (format == ReportFormat::kText ? "\\r.txt" : "\\r.csv");
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
      const double start = bench::NowMs();
      // A failed write ends the program with 1 at once, leaving the file and folder behind.
      if (!WriteReport(fs, path, format, data, selection, clock, dialogs)) {
        std::printf("the report could not be written\n");
        return 1;
      }
      times.push_back(bench::NowMs() - start);
    }
    // After sorting, the middle element is the median (for 10 rounds, times[5]) and the last is
    // the slowest round.
    std::sort(times.begin(), times.end());
    std::printf("  %-6s median %8.2f ms   max %8.2f ms   (%d rounds)\n",
                format == ReportFormat::kText ? "text" : "table", times[times.size() / 2],
                times.back(), rounds);
    // Each report is deleted so that the folder is empty when RemoveDirectoryA runs.
    DeleteFileA(path.c_str());
  }
  RemoveDirectoryA(folder.c_str());
  return 0;
}
