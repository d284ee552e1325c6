// Save and load of a big catalog under Windows (Wine): the real catalog file
// code with Win32 files and MSXML. Prints seconds; not a test.
//   catalog_timing.exe [folders] [runs]

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalog/catalog_files.h"
#include "catalog_generator.h"
#include "platform/win32/msxml_com.h"
#include "platform/win32/msxml_xml.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_file_system.h"

namespace {

// Prints each message, with its caption for system messages, and answers yes or OK. Any prompt
// from the catalog code shows on the console instead of waiting for a click.
class PrintingDialogs final : public dv::UserDialogs {
 public:
  bool Ask(const std::string& text, const std::string&, const std::string&, int) override {
    std::printf("Ask: %s\n", text.c_str());
    return true;
  }
  void ShowPlainMessage(const std::string& text) override { std::printf("%s\n", text.c_str()); }
  int ShowTypedMessage(const std::string& text, dv::MessageType, dv::MessageButtons) override {
    std::printf("%s\n", text.c_str());
    return dv::kResultOk;
  }
  void ShowSystemMessage(const std::string& text, const std::string& caption, unsigned) override {
    std::printf("%s: %s\n", caption.c_str(), text.c_str());
  }
};

// Accepts every event and raises nothing.
class NoLog final : public dv::EventLog {
 public:
  bool LogEvent(const std::string&, const std::string&, bool) override { return true; }
  void RaiseNewWarnings() override {}
};

// GetThreadTimes reports kernel and user time in 100 ns units, so the sum divided by 1e7 is
// seconds. Only the calling thread is counted.
double ThreadCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto value = [](FILETIME t) {
    return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  return (value(kernel) + value(user)) / 1e7;
}

struct Timing {
  double wall;
  double cpu;  // the figure that a busy machine does not inflate
};

// Runs f once and returns its wall time and the calling thread's CPU time, both in seconds.
template <typename F>
Timing Seconds(F&& f) {
  const double cpu0 = ThreadCpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
          ThreadCpuSeconds() - cpu0};
}

// The sort is on a copy; the element at size/2 is taken. With the default 3 runs this is index 1;
// with 4 runs it is the upper of the two middle values, index 2.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // The folder count defaults to 1,000,000 and the runs to 3.
  const size_t folders = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1'000'000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  dv::ComScope com;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::string folder = dv::Narrow(temp) + "dv-catalog-timing";
  dv::Win32FileSystem fs;
  dv::IoError error;
  fs.CreateDirectories(folder, error);

  dv::DriveTable drives;
  drives.InitDriveTable();
  // CatalogFilePath(2) and both loads use slot 2, set up as a reachable fixed C drive with a fixed
  // serial.
  dv::DriveSlot& c = drives[2];
  c.letter = "C";
  c.label = "System";
  c.kind = dv::DriveKind::kFixed;
  c.serial = 0x00A1B2C3;
  c.reachability = dv::Reachability::kReachable;
  dv::bench::GeneratedCatalog catalog;
  dv::bench::MakeCatalog(catalog, {.folders = folders, .seed = 7});
  // The generated tree is sorted before the first save.
  catalog.tree.SortCatalogTree();

  dv::MsxmlFactory xml;
  PrintingDialogs dialogs;
  NoLog log;
  dv::CatalogHooks hooks;
  dv::CatalogFiles files({drives, catalog.tree, fs, xml, dialogs, log, hooks, folder, "x"});
  const std::string path = files.CatalogFilePath(2);
  // This untimed save writes the file, and the load that follows lays the original tree out. The
  // timed rounds then start from the state after a start-up.
  files.SaveCatalog(path, catalog.driveNode);
  files.LoadCatalog(2, true);  // lay the tree out as after a start-up

  std::vector<double> save, load, saveCpu, loadCpu;
  for (int r = 0; r < runs; ++r) {
    // Each timed save writes the same drive node over the same path.
    const Timing s = Seconds([&] { files.SaveCatalog(path, catalog.driveNode); });
    save.push_back(s.wall);
    saveCpu.push_back(s.cpu);
    // Each load goes into a new empty tree with its own CatalogFiles. The figure is a load into
    // nothing, not a reload over nodes already present.
    dv::CatalogTree fresh;
    dv::CatalogFiles freshFiles({drives, fresh, fs, xml, dialogs, log, hooks, folder, "x"});
    bool ok = false;
    const Timing l = Seconds([&] { ok = freshFiles.LoadCatalog(2, true); });
    load.push_back(l.wall);
    loadCpu.push_back(l.cpu);
    // A failed load, or a node count different from the generated tree's, ends the run with exit
    // code 1.
    if (!ok || fresh.NodeCount() != catalog.tree.NodeCount()) {
      std::printf("load failed\n");
      return 1;
    }
  }
  // The file is read back after the runs only to report its size in MB (bytes / 1e6).
  std::string contents;
  fs.ReadWholeFile(path, contents, error);
  std::printf(
      "folders %zu, file %.1f MB, median of %d: save %.3f s (cpu %.3f s), load %.3f s (cpu %.3f "
      "s)\n",
      folders, static_cast<double>(contents.size()) / 1e6, runs, Median(save), Median(saveCpu),
      Median(load), Median(loadCpu));
  // Output is flushed before the file is removed. The folder itself is left in the temp path.
  std::fflush(stdout);
  fs.RemoveFile(path, error);
  return 0;
}
