// Scans a generated tree of about 200,000 folders with the POSIX enumerator
// and compares the time with `find <root> -type d | wc -l` on the same tree.
//   scan_bench [root]   (default /tmp/dv_scan_bench; made once, then reused)

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "building/catalog_task.h"
#include "building/drive_scanner.h"
#include "building/scan_progress.h"
#include "catalog/catalog_files.h"
#include "platform/native/libxml2_xml.h"
#include "platform/native/posix_file_system.h"
#include "platform/native/posix_folder_enumerator.h"
#include "scan_bench_quiet.h"

namespace {

using Clock = std::chrono::steady_clock;

using dv::bench::NullLog;
using dv::bench::NullView;

class NullDialogs final : public dv::UserDialogs {
 public:
  // Agrees to every question and prints messages to stderr. Typed messages return kResultOk.
  bool Ask(const std::string&, const std::string&, const std::string&, int) override {
    return true;
  }
  void ShowPlainMessage(const std::string& t) override { std::fprintf(stderr, "%s\n", t.c_str()); }
  int ShowTypedMessage(const std::string& t, dv::MessageType, dv::MessageButtons) override {
    std::fprintf(stderr, "%s\n", t.c_str());
    return dv::kResultOk;
  }
  void ShowSystemMessage(const std::string& t, const std::string& c, unsigned) override {
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  }
};

// The POSIX file system, with the bench drive's root mapped like the
// enumerator maps it.
class MappedFileSystem final : public dv::FileSystem {
 public:
  MappedFileSystem(dv::FileSystem& real, const dv::PosixFolderEnumerator& map)
      : real_(real), map_(map) {}
  bool FileExists(const std::string& p) override { return real_.FileExists(p); }
  // Only this call goes through the enumerator's NativePath, so a drive path such as "E:\..." is
  // checked at the mapped folder. Every other call goes straight to the real file system.
  bool DirectoryExists(const std::string& p) override {
    struct stat st;
    return ::stat(map_.NativePath(p).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  bool CreateDirectories(const std::string& p, dv::IoError& e) override {
    return real_.CreateDirectories(p, e);
  }
  bool ReadWholeFile(const std::string& p, std::string& c, dv::IoError& e) override {
    return real_.ReadWholeFile(p, c, e);
  }
  bool WriteNewFile(const std::string& p, std::string_view c, dv::IoError& e) override {
    return real_.WriteNewFile(p, c, e);
  }
  bool AppendToFile(const std::string& p, std::string_view c, dv::IoError& e) override {
    return real_.AppendToFile(p, c, e);
  }
  bool MoveReplace(const std::string& f, const std::string& t, dv::IoError& e) override {
    return real_.MoveReplace(f, t, e);
  }
  bool CopyFileOver(const std::string& f, const std::string& t, dv::IoError& e) override {
    return real_.CopyFileOver(f, t, e);
  }
  bool RemoveFile(const std::string& p, dv::IoError& e) override { return real_.RemoveFile(p, e); }

 private:
  // Both references must outlive this object; main declares posix and enumerator before fs.
  dv::FileSystem& real_;
  const dv::PosixFolderEnumerator& map_;
};

// Levels of 10, 20, 20 and 50 subfolders: 204,210 folders below the root.
long MakeTree(const std::string& root) {
  // The marker is written only after every folder exists, so an interrupted build is redone from
  // scratch.
  const std::string marker = root + "/.complete";
  // 10 top folders, each with 20 subfolders, each of those with 20, and each of those with 50.
  // That makes 10, 200, 4,000 and 200,000 new folders per level.
  const int fan[] = {10, 20, 20, 50};
  long count = 0;
  struct stat st;
  // A finished tree is not walked again; the same total is returned as a sum.
  if (::stat(marker.c_str(), &st) == 0) return 10 + 200 + 4000 + 200000;
  // Removes any partial tree before building.
  std::system(("rm -rf '" + root + "' && mkdir -p '" + root + "'").c_str());
  // level holds the folders at the current depth. Each pass makes their children, which then
  // become the next level.
  std::vector<std::string> level{root};
  for (int f : fan) {
    std::vector<std::string> next;
    for (const std::string& parent : level) {
      for (int i = 0; i < f; ++i) {
        std::string child = parent + "/Folder " + std::to_string(i);
        ::mkdir(child.c_str(), 0755);
        next.push_back(std::move(child));
        ++count;
      }
    }
    level = std::move(next);
  }
  std::FILE* m = std::fopen(marker.c_str(), "w");
  if (m) std::fclose(m);
  return count;
}

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Times the whole pipeline, including starting the shell. find also prints the root itself, so the
// full tree gives 204,211 lines. Returns -1 if popen fails, leaving folders unchanged, and sets
// folders to -1 if no number is read.
double FindTime(const std::string& root, long& folders) {
  const std::string command = "find '" + root + "' -type d | wc -l";
  const auto start = Clock::now();
  std::FILE* p = ::popen(command.c_str(), "r");
  if (!p) return -1;
  long n = 0;
  if (std::fscanf(p, "%ld", &n) != 1) n = -1;
  ::pclose(p);
  folders = n;
  return Seconds(Clock::now() - start);
}

// Takes a copy so the caller's order is kept. It gives the upper middle value for an even size,
// and v must not be empty.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : "/tmp/dv_scan_bench";
  const auto made = Clock::now();
  // On a reused tree this returns almost at once.
  const long expected = MakeTree(root);
  std::printf("tree: %s, %ld folders below the root (ready in %.1f s)\n", root.c_str(), expected,
              Seconds(Clock::now() - made));

  dv::DriveTable drives;
  drives.InitDriveTable();
  // Slot 4 becomes fixed, reachable drive E, the letter that the enumerator maps to root below.
  dv::DriveSlot& e = drives[4];
  e.letter = "E";
  e.kind = dv::DriveKind::kFixed;
  e.label = "Bench";
  e.serial = 0xBE;
  e.reachability = dv::Reachability::kReachable;
  dv::CatalogTree tree;
  dv::PosixFileSystem posix;
  dv::PosixFolderEnumerator enumerator;
  enumerator.MapDrive('E', root);
  MappedFileSystem fs(posix, enumerator);
  dv::LibXml2Factory xml;
  NullDialogs dialogs;
  NullLog log;
  dv::ScanHooks hooks;
  // Catalog files go next to the tree, for example in "/tmp/dv_scan_bench.data", not inside it, so
  // neither the scan nor find counts them.
  const std::string dataFolder = root + ".data";
  dv::IoError error;
  fs.CreateDirectories(dataFolder, error);
  dv::CatalogFiles files({drives, tree, fs, xml, dialogs, log, hooks, dataFolder, "/bench"});
  NullView view;
  dv::ScanProgress progress({view, log, [] { return false; }, [] { return 0; }});
  dv::CatalogTask task;
  dv::ScanOptions options;
  dv::DriveScanner scanner({drives, tree, files, fs, enumerator, dialogs, log, hooks, progress,
                            task, options, dataFolder});

  long found = 0;
  // The result is discarded; this run only fills the file system cache.
  FindTime(root, found);  // warms the cache
  std::vector<double> findTimes, walkTimes, scanTimes;
  for (int run = 0; run < 5; ++run) {
    findTimes.push_back(FindTime(root, found));

    // The walk goes under a temporary node that is deleted after timing, so the tree does not grow
    // from run to run.
    const dv::NodeId top = tree.AddFolderNode(tree.Root(), "[W:] - walk");
    // Reset so the count covers this walk alone.
    progress.foldersScanned = 0;
    auto start = Clock::now();
    scanner.WalkFolder("E:\\*.*", top);
    walkTimes.push_back(Seconds(Clock::now() - start));
    tree.DeleteNode(top);

    // ScanDrives takes its drives from scanList, which is set again on each run.
    scanner.scanList = {"E"};
    start = Clock::now();
    scanner.ScanDrives(dv::ScanMode::kInteractive);
    scanTimes.push_back(Seconds(Clock::now() - start));
  }
  // Each figure is the median of the five runs.
  const double findTime = Median(findTimes), walkTime = Median(walkTimes),
               scanTime = Median(scanTimes);
  std::printf("find -type d | wc -l: %ld lines, %.3f s (median of 5)\n", found, findTime);
  // The rate is progress.foldersScanned, as the loop left it, divided by the median walk time.
  std::printf("walk (enumerate + tree):  %d folders, %.3f s, %.0f folders/s, %.2fx find\n",
              progress.foldersScanned, walkTime, progress.foldersScanned / walkTime,
              walkTime / findTime);
  std::printf("whole scan (walk + sort + catalog file): %.3f s, %.2fx find\n", scanTime,
              scanTime / findTime);
  // NodeCount and MemoryBytes are read after the last whole scan.
  std::printf("tree nodes %zu, tree memory %.1f MB\n", tree.NodeCount(),
              static_cast<double>(tree.MemoryBytes()) / 1e6);
  return 0;
}
