// dvfind on a folder holding one catalog of a million folders: the whole
// run as a script meets it (load every catalog, one query, print), on
// libxml2 and the disk.
//   dv_dvfind_bench [folders] [rounds]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "catalog/catalog_files.h"
#include "catalog_generator.h"
#include "platform/native/libxml2_xml.h"
#include "platform/native/posix_file_system.h"
#include "quiet_dialogs.h"
#include "search/dvfind/dvfind.h"

// Takes the folder count (default 1,000,000) and the number of rounds (default 5) from the command
// line, without checking either.
int main(int argc, char** argv) {
  using namespace dv;
  const size_t folders = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1'000'000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("dv-dvfind-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(folder);
  PosixFileSystem fs;
  LibXml2Factory xml;
  {
    DriveTable drives;
    drives.InitDriveTable();
    DriveSlot& c = drives[2];
    c.letter = "C";
    c.label = "System";
    c.kind = DriveKind::kFixed;
    c.serial = 0x00A1B2C3;
    c.reachability = Reachability::kReachable;
    bench::GeneratedCatalog catalog;
    // Uses the same seed 7 as the catalog benchmark.
    bench::MakeCatalog(catalog, {.folders = folders, .seed = 7});
    bench::QuietDialogs dialogs;
    bench::QuietEventLog log;
    CatalogHooks hooks;
    CatalogFiles files(
        CatalogEnvironment{drives, catalog.tree, fs, xml, dialogs, log, hooks, folder, "bench"});
    files.SaveCatalog(files.CatalogFilePath(2), catalog.driveNode);
  }
  std::printf("dvfind over %zu folders (load + one query, printed to memory)\n", folders);
  for (const char* query : {"proj", "zzqx"}) {
    std::vector<double> times;
    std::string printed;
    for (int i = 0; i < rounds; ++i) {
      // Fresh streams and platform each round, so no output or state carries over.
      std::istringstream in;
      std::ostringstream out, err;
      DvfindPlatform platform{fs, xml, ListFolderFiles, FileDateText};
      const auto t0 = std::chrono::steady_clock::now();
      // One whole run: it loads every catalog in folder and then answers the query with -C.
      RunDvfind({folder, "-C", query}, in, out, err, platform);
      times.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      // Only the last round's output is kept. Its first line is printed as "found".
      printed = out.str();
    }
    // times[size/2] is the middle value for an odd count, for example index 2 of 5, and the upper
    // middle value for an even count.
    std::sort(times.begin(), times.end());
    std::printf("  %-6s found %-8s median %8.1f ms   max %8.1f ms   (%d rounds)\n", query,
                printed.substr(0, printed.find('\n')).c_str(), times[times.size() / 2],
                times.back(), rounds);
  }
  // Removes the temporary catalog folder.
  std::filesystem::remove_all(folder);
  return 0;
}
