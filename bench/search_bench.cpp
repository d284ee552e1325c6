// Search speed and memory on big synthetic catalogs, against the raw-scan
// floor of `grep -F -c` over a file of the same folder names.
//   dv_search_bench [--folders=N[,N...]] [--runs=R] [--threads=T] [--no-grep]

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "catalog_generator.h"
#include "search/folder_search.h"

namespace dv::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of the whole process (every scan thread), in ms: on a machine
// shared with other work it shows the cost that wall time hides.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

struct Query {
  std::string text;
  bool wholeWords = false;
};

// 2 to 8 characters, frequent and rare, several keywords, whole words,
// accented (Windows-1252 bytes), quoted.
std::vector<Query> QueryMix() {
  return {
      {"da"},        {"Pro"},          {"ject"},      {"Photos"}, {"2008"},         {"zq"},
      {"qx7"},       {"Caf\xE9"},      {"cafe"},      {"resume"}, {"\xC9t\xE9"},    {"ete"},
      {"docu:2008"}, {"Music:Old"},    {"\"Data\""},  {"\"Q3\""}, {"art", true},    {"Work", true},
      {"Fr\xE8re"},  {"xyzzy"},        {"_v42"},      {"(12)"},   {"Ni\xF1os"},     {"Z\xFCrich"},
      {"k\xF6ln"},   {"temp:new:old"}, {"Summer 19"}, {"s_v9"},   {"Backup", true}, {"\x80uro"},
  };
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return v[i];
}

// Median time of `grep -F -c` for a fixed string over the names file.
double GrepMs(const std::string& file, const std::string& text) {
  const std::string pattern = file + ".pattern";
  std::ofstream(pattern, std::ios::binary) << text << "\n";
  // Not to /dev/null: GNU grep then stops at the first match.
  const std::string command =
      "LC_ALL=C grep -F -c -f '" + pattern + "' '" + file + "' >'" + file + ".count'";
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    const auto t0 = Clock::now();
    if (std::system(command.c_str()) < 0) return 0;
    times.push_back(Ms(Clock::now() - t0));
  }
  std::remove(pattern.c_str());
  std::remove((file + ".count").c_str());
  return Percentile(times, 0.5);
}

void Run(size_t folders, int runs, unsigned threads, bool grep) {
  std::printf("== %zu folders, %u scan threads\n", folders, threads);
  const long kb0 = ResidentKb();
  auto t0 = Clock::now();
  GeneratedCatalog catalog;
  MakeCatalog(catalog, {.folders = folders, .seed = 1});
  std::printf("catalog built in %.0f ms, tree %.1f bytes/folder (resident +%ld MB)\n",
              Ms(Clock::now() - t0),
              static_cast<double>(catalog.tree.MemoryBytes()) / static_cast<double>(folders),
              (ResidentKb() - kb0) / 1024);

  DriveTable drives;
  drives[2].letter = "C";
  drives[2].kind = DriveKind::kFixed;
  drives.SetCatalogStatus(2, CatalogStatus::kMonitored);
  DriveFilter filter;
  filter.AddDrive(2);
  SearchSettings settings;
  settings.CharsToStartSearch = 2;  // the two-letter queries run too

  const long kb1 = ResidentKb();
  FolderSearch search(catalog.tree, SearchTuning{.threads = threads});
  t0 = Clock::now();
  search.Prepare();
  std::printf("first preparation %.0f ms; search data %.2f bytes/folder (resident +%ld MB)\n",
              Ms(Clock::now() - t0),
              static_cast<double>(search.MemoryBytes()) / static_cast<double>(folders),
              (ResidentKb() - kb1) / 1024);

  std::vector<double> all;
  std::vector<double> allCpu;
  std::printf("%-16s %4s %9s %7s %9s %9s\n", "query", "ww", "found", "rows", "median ms", "cpu ms");
  for (const Query& q : QueryMix()) {
    const SearchInput input{q.text, settings, q.wholeWords, filter, drives, 1};
    std::vector<double> times;
    std::vector<double> cpu;
    size_t found = 0;
    size_t rows = 0;
    for (int r = 0; r < runs; ++r) {
      const double c0 = CpuMs();
      const auto s0 = Clock::now();
      const SearchOutcome out = search.RunSearch(input);
      times.push_back(Ms(Clock::now() - s0));
      cpu.push_back(CpuMs() - c0);
      found = out.foundCount;
      rows = out.rows.size();
    }
    all.insert(all.end(), times.begin(), times.end());
    allCpu.insert(allCpu.end(), cpu.begin(), cpu.end());
    std::string shown;
    for (char c : q.text) shown += static_cast<unsigned char>(c) >= 128 ? '?' : c;
    std::printf("%-16s %4s %9zu %7zu %9.2f %9.2f\n", shown.c_str(), q.wholeWords ? "yes" : "",
                found, rows, Percentile(times, 0.5), Percentile(cpu, 0.5));
  }
  std::printf("ALL QUERIES cpu: median %.2f ms, p99 %.2f ms\n", Percentile(allCpu, 0.5),
              Percentile(allCpu, 0.99));
  std::printf("ALL QUERIES: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n",
              Percentile(all, 0.5), Percentile(all, 0.9), Percentile(all, 0.99),
              Percentile(all, 1.0));

  // The first search after a live change folds it in.
  {
    const SearchInput input{"Photos", settings, false, filter, drives, 1};
    const std::string parent = catalog.tree.NodePath(catalog.tree.FirstChild(catalog.driveNode));
    const auto timed = [&] {
      const double c0 = CpuMs();
      const auto s0 = Clock::now();
      search.RunSearch(input);
      return std::make_pair(Ms(Clock::now() - s0), CpuMs() - c0);
    };
    const auto plain = timed();
    catalog.tree.AddFolderByPath(parent + "\\Brand new");
    const auto added = timed();
    catalog.tree.RenameFolderByPath(parent + "\\Brand new", parent + "\\Renamed");
    const auto renamed = timed();
    catalog.tree.MoveFolderByPath(parent + "\\Renamed", "C:\\Moved");
    const auto moved = timed();
    catalog.tree.DeleteFolderByPath("C:\\Moved");
    const auto deleted = timed();
    std::printf(
        "one search, wall/cpu ms: unchanged tree %.1f/%.1f; first after one added folder "
        "%.1f/%.1f, a rename %.1f/%.1f, a move %.1f/%.1f, a deletion %.1f/%.1f\n",
        plain.first, plain.second, added.first, added.second, renamed.first, renamed.second,
        moved.first, moved.second, deleted.first, deleted.second);
    std::printf("search data after the changes: %.2f bytes/folder\n",
                static_cast<double>(search.MemoryBytes()) / static_cast<double>(folders));
  }

  if (grep) {
    char dir[] = "/tmp/dv_search_bench_XXXXXX";
    if (mkdtemp(dir) == nullptr) return;
    const std::string file = std::string(dir) + "/names.txt";
    {
      std::ofstream out(file, std::ios::binary);
      const NodeId root = catalog.tree.Root();
      for (NodeId n = root; n != kNoNode; n = catalog.tree.NextInTreeOrder(n, root)) {
        if (n != root && catalog.tree.Parent(n) != root) out << catalog.tree.Text(n) << '\n';
      }
    }
    std::vector<double> ratios;
    std::printf("%-16s %9s %9s %7s\n", "vs grep -F -c", "grep ms", "ours ms", "ratio");
    for (const char* text : {"Photos", "2008", "xyzzy", "ject", "da"}) {
      const double g = GrepMs(file, text);
      const SearchInput input{text, settings, false, filter, drives, 1};
      std::vector<double> times;
      for (int r = 0; r < runs; ++r) {
        const auto s0 = Clock::now();
        search.RunSearch(input);
        times.push_back(Ms(Clock::now() - s0));
      }
      const double ours = Percentile(times, 0.5);
      ratios.push_back(ours / g);
      std::printf("%-16s %9.2f %9.2f %7.3f\n", text, g, ours, ours / g);
    }
    std::printf("ratio to grep (median of queries): %.3f\n", Percentile(ratios, 0.5));
    std::remove(file.c_str());
    rmdir(dir);
  }
}

}  // namespace
}  // namespace dv::bench

int main(int argc, char** argv) {
  std::vector<size_t> sizes{1'000'000, 10'000'000};
  int runs = 30;
  unsigned threads = 0;
  bool grep = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--folders=", 10) == 0) {
      sizes.clear();
      for (char* p = argv[i] + 10; *p != 0;) {
        sizes.push_back(std::strtoull(p, &p, 10));
        if (*p == ',') ++p;
      }
    } else if (std::strncmp(argv[i], "--runs=", 7) == 0) {
      runs = std::max(1, std::atoi(argv[i] + 7));
    } else if (std::strncmp(argv[i], "--threads=", 10) == 0) {
      threads = static_cast<unsigned>(std::atoi(argv[i] + 10));
    } else if (std::strcmp(argv[i], "--no-grep") == 0) {
      grep = false;
    } else {
      std::fprintf(stderr, "usage: %s [--folders=N[,N...]] [--runs=R] [--threads=T] [--no-grep]\n",
                   argv[0]);
      return 2;
    }
  }
  for (size_t n : sizes) dv::bench::Run(n, runs, threads, grep);
  return 0;
}
