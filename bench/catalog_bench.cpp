// Load, save and memory of big catalogs through the real catalog file code,
// the POSIX file system and libxml2.
//   dv_catalog_bench [--folders=N] [google benchmark flags]

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "catalog/catalog_files.h"
#include "catalog_generator.h"
#include "platform/native/libxml2_xml.h"
#include "platform/native/posix_file_system.h"

namespace dv::bench {
namespace {

// Folder count for the shared catalog. main overwrites it from --folders before any benchmark
// runs, which matters because World reads it only once, when TheWorld is first called.
size_t gFolders = 1'000'000;

// Answers every question with yes and every typed message with kResultOk, printing the text to
// stderr, so a dialog raised during a save or load shows in the output without stopping the run.
class QuietDialogs final : public UserDialogs {
 public:
  bool Ask(const std::string& text, const std::string&, const std::string&, int) override {
    std::fprintf(stderr, "Ask: %s\n", text.c_str());
    return true;
  }
  void ShowPlainMessage(const std::string& text) override {
    std::fprintf(stderr, "Message: %s\n", text.c_str());
  }
  int ShowTypedMessage(const std::string& text, MessageType, MessageButtons) override {
    std::fprintf(stderr, "Message: %s\n", text.c_str());
    return kResultOk;
  }
  void ShowSystemMessage(const std::string& text, const std::string& caption, unsigned) override {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  }
};

// Accepts and drops every event, so no log output mixes into the timed loops.
class QuietLog final : public EventLog {
 public:
  bool LogEvent(const std::string&, const std::string&, bool) override { return true; }
  void RaiseNewWarnings() override {}
};

// Reads the VmRSS line of /proc/self/status. std::stol skips the spaces after "VmRSS:" and stops
// at " kB", so "VmRSS:   523400 kB" gives 523400. Gives 0 when the file or the line is missing.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// Turns backslashes into slashes so std::filesystem can find a path given in Windows form; for
// example "a\b" becomes "a/b".
std::string NativePath(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// One catalog and its file, shared by the benchmarks.
struct World {
  DriveTable drives;
  GeneratedCatalog catalog;
  PosixFileSystem fs;
  LibXml2Factory xml;
  QuietDialogs dialogs;
  QuietLog log;
  CatalogHooks hooks;
  std::string folder;
  // Built last in the constructor, because its environment refers to the drive table, tree and
  // services above, which must already be set up.
  std::unique_ptr<CatalogFiles> files;
  std::string path;
  // Growth of resident memory, in kB, across generation alone. It is 0 when ResidentKb cannot read
  // the figure.
  long treeKb = 0;
  double sortSeconds = 0;

  // The folder name carries the process id, so two runs at the same time do not share catalog
  // files.
  World() {
    folder = (std::filesystem::temp_directory_path() / ("dv-bench-" + std::to_string(getpid())))
                 .string();
    std::filesystem::create_directories(folder);
    drives.InitDriveTable();
    // Slot 2 becomes fixed, reachable drive C. The same index 2 is passed to CatalogFilePath and
    // LoadCatalog here and in the benchmarks.
    DriveSlot& c = drives[2];
    c.letter = "C";
    c.label = "System";
    c.kind = DriveKind::kFixed;
    c.serial = 0x00A1B2C3;
    c.reachability = Reachability::kReachable;
    const long before = ResidentKb();
    MakeCatalog(catalog, {.folders = gFolders, .seed = 7});
    treeKb = ResidentKb() - before;
    // The sort is timed once here, on the freshly generated tree, and reported later as
    // first_sort_ms.
    const auto t0 = std::chrono::steady_clock::now();
    catalog.tree.SortCatalogTree();
    sortSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    files = std::make_unique<CatalogFiles>(CatalogEnvironment{
        drives, catalog.tree, fs, xml, dialogs, log, hooks, folder, "C:\\Dirvane\\Dirvane.exe"});
    path = files->CatalogFilePath(2);
    // Save once and load back, so the tree is laid out as after a start-up.
    files->SaveCatalog(path, catalog.driveNode);
    files->LoadCatalog(2, true);
  }
  // Runs at program exit, since the only World is a function-local static.
  ~World() { std::filesystem::remove_all(folder); }
};

// Built on the first call, before the first timed loop starts, and then shared by every benchmark
// and repetition, so generation and the first save are never timed.
World& TheWorld() {
  static World world;
  return world;
}

// Each iteration writes the whole tree over the same file.
void BM_SaveCatalog(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    if (!w.files->SaveCatalog(w.path, w.catalog.driveNode)) state.SkipWithError("save failed");
  }
  state.counters["folders"] = static_cast<double>(gFolders);
  // Measured once after the loop, from the last save.
  state.counters["file_MB"] =
      static_cast<double>(std::filesystem::file_size(NativePath(w.path))) / 1e6;
  state.counters["first_sort_ms"] = w.sortSeconds * 1e3;
}

// Start-up: a catalog loaded into a tree that does not hold it yet.
void BM_LoadCatalog(benchmark::State& state) {
  World& w = TheWorld();
  // Keeps the figure from the last iteration only.
  double bytesPerFolder = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Paused setup: a new empty tree and a CatalogFiles over the same folder and drive table, so
    // LoadCatalog reads the file that World saved.
    auto tree = std::make_unique<CatalogTree>();
    CatalogFiles files({w.drives, *tree, w.fs, w.xml, w.dialogs, w.log, w.hooks, w.folder, "x"});
    state.ResumeTiming();
    if (!files.LoadCatalog(2, true)) state.SkipWithError("load failed");
    state.PauseTiming();
    // Measured while timing is paused and before the reset, so neither the count nor freeing the
    // tree is timed.
    bytesPerFolder = static_cast<double>(tree->MemoryBytes()) / static_cast<double>(gFolders);
    tree.reset();
    state.ResumeTiming();
  }
  state.counters["folders"] = static_cast<double>(gFolders);
  state.counters["model_bytes_per_folder"] = bytesPerFolder;
  // For example, 80,000 kB grown over 1,000,000 folders gives 80,000 × 1024 / 1,000,000 = 81.92
  // bytes per folder.
  state.counters["generated_rss_bytes_per_folder"] =
      static_cast<double>(w.treeKb) * 1024 / static_cast<double>(gFolders);
}

// The reload pass: the drive's old folders are replaced.
void BM_ReloadCatalog(benchmark::State& state) {
  // Loads into World's own tree, which already holds the drive's folders from the constructor and
  // from earlier iterations.
  World& w = TheWorld();
  for (auto _ : state) {
    if (!w.files->LoadCatalog(2, true)) state.SkipWithError("load failed");
  }
  state.counters["model_bytes_per_folder"] =
      static_cast<double>(w.catalog.tree.MemoryBytes()) / static_cast<double>(gFolders);
}

// Each benchmark runs 5 timed iterations in each of 3 repetitions, and only the aggregates over
// the repetitions are reported.
BENCHMARK(BM_SaveCatalog)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadCatalog)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReloadCatalog)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace dv::bench

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // 10 is the length of "--folders=". std::stoul throws on text that is not a number. The flag
    // is read before benchmark::Initialize, so the count is set before any World exists.
    if (std::strncmp(argv[i], "--folders=", 10) == 0)
      dv::bench::gFolders = std::stoul(argv[i] + 10);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
