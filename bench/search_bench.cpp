// Search speed and memory on big synthetic catalogs: a mix of queries, the
// first search after a load, after one live change of each kind and after
// bursts of changes (each as a ratio to the unchanged search), and the
// raw-scan floor of `grep -F -c` over a file of the same folder names.
//   dv_search_bench [--folders=N[,N...]] [--runs=R] [--threads=T] [--no-grep]

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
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

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five;
  in >> one >> five;
  return one + " " + five;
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

struct Timed {
  double wall = 0;
  double cpu = 0;
};

Timed TimeSearch(FolderSearch& search, const SearchInput& input) {
  const double c0 = CpuMs();
  const auto s0 = Clock::now();
  search.RunSearch(input);
  return {Ms(Clock::now() - s0), CpuMs() - c0};
}

Timed Median(const std::vector<Timed>& v) {
  std::vector<double> wall, cpu;
  for (const Timed& t : v) {
    wall.push_back(t.wall);
    cpu.push_back(t.cpu);
  }
  return {Percentile(wall, 0.5), Percentile(cpu, 0.5)};
}

// Live changes of one kind at random places, as the change monitor makes
// them: leaves are added, renamed, moved and deleted.
class Changes {
 public:
  Changes(CatalogTree& tree, NodeId drive) : tree_(tree), drive_(drive), rng_(7) {}

  enum class Kind { kAdd, kRename, kMove, kDelete };

  void Make(Kind kind) {
    const std::string path = tree_.NodePath(RandomFolder());
    const std::string name = "Change " + std::to_string(++count_);
    switch (kind) {
      case Kind::kAdd:
        tree_.AddFolderByPath(path + "\\" + name);
        break;
      case Kind::kRename:
        tree_.RenameFolderByPath(Leaf(path), std::string(ParentPath(Leaf(path))) + "\\" + name);
        break;
      case Kind::kMove:
        tree_.MoveFolderByPath(Leaf(path), tree_.NodePath(RandomFolder()) + "\\" + name);
        break;
      case Kind::kDelete:
        tree_.DeleteFolderByPath(Leaf(path));
        break;
    }
  }

 private:
  NodeId RandomFolder() {
    // A random walk down from the drive: a folder at a random depth.
    NodeId n = drive_;
    for (;;) {
      std::vector<NodeId> children;
      for (NodeId c = tree_.FirstChild(n); c != kNoNode; c = tree_.NextSibling(c)) {
        children.push_back(c);
      }
      if (children.empty() || (n != drive_ && rng_() % 4 == 0)) return n;
      n = children[rng_() % children.size()];
    }
  }
  // The deepest first-child path below a folder: a leaf, so that a move or
  // deletion touches one folder, like most live changes.
  std::string Leaf(const std::string& path) {
    NodeId n = tree_.FindNodeByPath(path);
    while (n != kNoNode && tree_.HasChildren(n)) n = tree_.FirstChild(n);
    return n == kNoNode ? path : tree_.NodePath(n);
  }

  CatalogTree& tree_;
  NodeId drive_;
  std::mt19937 rng_;
  size_t count_ = 0;
};

// A catalog loaded as at start-up, parsed on a loader thread: the search
// data is made there beside the parse, and the main thread imports the
// folders and takes the data over. Against the load where the main thread
// lays the names in as the folders are adopted.
void LoadOnLoaderThread(size_t folders, int runs, unsigned threads, size_t chunk) {
  DriveSlot slot;
  slot.letter = "C";
  slot.label = "System";
  DriveTable drives;
  drives[2].letter = "C";
  drives[2].kind = DriveKind::kFixed;
  drives.SetCatalogStatus(2, CatalogStatus::kMonitored);
  DriveFilter filter;
  filter.AddDrive(2);
  SearchSettings settings;
  const SearchInput probe{"Photos", settings, false, filter, drives, 1};

  // In tree order, as a parse leaves it (the generator makes the shape
  // first and the order then is another).
  CatalogTree loaderTree;
  NodeId loaderHolder = kNoNode;
  {
    CatalogTree generated;
    loaderHolder = loaderTree.ImportDetached(
        generated, GenerateDetached(generated, {.folders = folders, .seed = 1}));
  }
  // The load that parses on the main thread: once the folders are in the
  // tree (here a copy stands for the parse), their adoption lays the names in.
  double laidIn = 0, laidInCpu = 0;
  {
    CatalogTree tree;
    FolderSearch search(tree, SearchTuning{.threads = threads, .chunkBytes = chunk});
    const NodeId holder = tree.ImportDetached(loaderTree, loaderHolder);
    const NodeId drive = tree.GetDriveNode(2, slot);
    const auto t0 = Clock::now();
    const double c0 = CpuMs();
    tree.AdoptChildren(holder, drive);
    laidIn = Ms(Clock::now() - t0);
    laidInCpu = CpuMs() - c0;
  }

  CatalogTree tree;
  FolderSearch search(tree, SearchTuning{.threads = threads, .chunkBytes = chunk});
  auto t0 = Clock::now();
  std::unique_ptr<AdoptionExtra> extra;
  std::thread loader([&] { extra = search.AdoptionPreparer()(loaderTree, loaderHolder); });
  loader.join();
  const double prepared = Ms(Clock::now() - t0);
  t0 = Clock::now();
  const double c0 = CpuMs();
  const NodeId holder = tree.ImportDetached(loaderTree, loaderHolder);
  const double importedCpu = CpuMs() - c0;
  tree.AdoptChildren(holder, tree.GetDriveNode(2, slot), extra.get());
  const double adopted = Ms(Clock::now() - t0);
  const double adoptedCpu = CpuMs() - c0;
  const Timed first = TimeSearch(search, probe);
  std::vector<Timed> unchanged;
  for (int r = 0; r < runs; ++r) unchanged.push_back(TimeSearch(search, probe));
  const Timed base = Median(unchanged);
  std::printf(
      "parsed on the main thread: adopted with the names laid in in %.0f ms (cpu %.0f ms)\n"
      "parsed on a loader thread: search data made there in %.0f ms; main thread imported and "
      "adopted in %.0f ms (cpu %.0f ms, of it %.0f ms the import), %zu names taken over, %zu laid "
      "in\n"
      "  first search after that load %.2f ms wall %.2f ms cpu, unchanged %.2f ms wall %.2f ms "
      "cpu: ratio %.2f wall, %.2f cpu\n",
      laidIn, laidInCpu, prepared, adopted, adoptedCpu, importedCpu,
      search.DataWork().nodesTakenOver, search.DataWork().nodesLaid, first.wall, first.cpu,
      base.wall, base.cpu, first.wall / base.wall, first.cpu / base.cpu);
}

void Run(size_t folders, int runs, unsigned threads, bool grep, size_t chunk) {
  std::printf("== %zu folders, %u scan threads, load average %s\n", folders, threads,
              LoadAverage().c_str());
  GeneratedCatalog catalog;
  DriveSlot slot;
  slot.letter = "C";
  slot.label = "System";
  catalog.driveNode = catalog.tree.GetDriveNode(2, slot);
  // As in the program, the search exists before the catalogs load.
  FolderSearch search(catalog.tree, SearchTuning{.threads = threads, .chunkBytes = chunk});

  const long kb0 = ResidentKb();
  auto t0 = Clock::now();
  const NodeId holder = GenerateDetached(catalog.tree, {.folders = folders, .seed = 1});
  const double generated = Ms(Clock::now() - t0);
  t0 = Clock::now();
  const double c0 = CpuMs();
  catalog.tree.AdoptChildren(holder, catalog.driveNode);
  const double adopted = Ms(Clock::now() - t0);
  const double adoptedCpu = CpuMs() - c0;
  std::printf(
      "catalog generated in %.0f ms, adopted in %.0f ms (cpu %.0f ms; the search data laid in "
      "meanwhile on the main thread); "
      "tree %.1f bytes/folder, search data %.1f bytes/folder = %.0f MB (resident +%ld MB)\n",
      generated, adopted, adoptedCpu,
      static_cast<double>(catalog.tree.MemoryBytes()) / static_cast<double>(folders),
      static_cast<double>(search.MemoryBytes()) / static_cast<double>(folders),
      static_cast<double>(search.MemoryBytes()) / 1e6, (ResidentKb() - kb0) / 1024);

  DriveTable drives;
  drives[2].letter = "C";
  drives[2].kind = DriveKind::kFixed;
  drives.SetCatalogStatus(2, CatalogStatus::kMonitored);
  DriveFilter filter;
  filter.AddDrive(2);
  SearchSettings settings;
  settings.CharsToStartSearch = 2;  // the two-letter queries run too

  const SearchInput probe{"Photos", settings, false, filter, drives, 1};
  const Timed afterLoad = TimeSearch(search, probe);
  const double scanned = static_cast<double>(search.ScannedBytes());

  std::vector<double> all;
  std::vector<double> allCpu;
  std::printf("%-16s %4s %9s %7s %9s %9s %7s\n", "query", "ww", "found", "rows", "median ms",
              "cpu ms", "GB/s");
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
    const double median = Percentile(times, 0.5);
    std::printf("%-16s %4s %9zu %7zu %9.2f %9.2f %7.1f\n", shown.c_str(), q.wholeWords ? "yes" : "",
                found, rows, median, Percentile(cpu, 0.5), scanned / median / 1e6);
  }
  const double median = Percentile(all, 0.5);
  std::printf("bytes scanned per search: %.1f MB\n", scanned / 1e6);
  std::printf("ALL QUERIES cpu: median %.2f ms, p99 %.2f ms\n", Percentile(allCpu, 0.5),
              Percentile(allCpu, 0.99));
  std::printf("ALL QUERIES: median %.2f ms (%.1f GB/s), p90 %.2f ms, p99 %.2f ms, max %.2f ms\n",
              median, scanned / median / 1e6, Percentile(all, 0.9), Percentile(all, 0.99),
              Percentile(all, 1.0));

  // The first search after live changes, against the unchanged search of
  // the same text measured in between.
  {
    Changes changes(catalog.tree, catalog.driveNode);
    std::vector<Timed> unchanged;
    for (int r = 0; r < runs; ++r) unchanged.push_back(TimeSearch(search, probe));
    const Timed base = Median(unchanged);
    std::printf("unchanged search of \"Photos\": %.2f ms wall, %.2f ms cpu\n", base.wall, base.cpu);
    const auto report = [&](const char* what, const Timed& t) {
      std::printf("  %-34s %8.2f ms wall %8.2f ms cpu   ratio %.2f wall, %.2f cpu\n", what, t.wall,
                  t.cpu, t.wall / base.wall, t.cpu / base.cpu);
    };
    report("first search after the load", afterLoad);
    const std::pair<Changes::Kind, const char*> kinds[] = {
        {Changes::Kind::kAdd, "first after one added folder"},
        {Changes::Kind::kRename, "first after one rename"},
        {Changes::Kind::kMove, "first after one move"},
        {Changes::Kind::kDelete, "first after one deletion"}};
    for (const auto& [kind, what] : kinds) {
      std::vector<Timed> first;
      for (int r = 0; r < runs; ++r) {
        changes.Make(kind);
        first.push_back(TimeSearch(search, probe));
      }
      report(what, Median(first));
    }
    std::vector<Timed> first;
    std::vector<double> applied;
    for (int r = 0; r < 3; ++r) {
      const auto b0 = Clock::now();
      for (int i = 0; i < 10'000; ++i) changes.Make(static_cast<Changes::Kind>(i % 4));
      applied.push_back(Ms(Clock::now() - b0));
      first.push_back(TimeSearch(search, probe));
    }
    report("first after 10,000 changes", Median(first));
    std::printf("  (a burst of 10,000 changes took %.0f ms to apply, tree and search data)\n",
                Percentile(applied, 0.5));
    std::printf("search data after the changes: %.1f bytes/folder\n",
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
  size_t chunk = dv::SearchTuning{}.chunkBytes;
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
    } else if (std::strncmp(argv[i], "--chunk=", 8) == 0) {
      chunk = std::strtoull(argv[i] + 8, nullptr, 10);
    } else if (std::strcmp(argv[i], "--no-grep") == 0) {
      grep = false;
    } else {
      std::fprintf(stderr, "usage: %s [--folders=N[,N...]] [--runs=R] [--threads=T] [--no-grep]\n",
                   argv[0]);
      return 2;
    }
  }
  for (size_t n : sizes) {
    dv::bench::Run(n, runs, threads, grep, chunk);
    dv::bench::LoadOnLoaderThread(n, runs, threads, chunk);
  }
  return 0;
}
