// The favorites file and commands on libxml2 and an in-memory disk: loading
// a file of N favorites, and adding one more to N (its checks, the sort and
// the save).
//   dv_favorites_bench [google benchmark flags]

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "catalog/disk_tree_model.h"
#include "favorites/favorites_commands.h"
#include "favorites/favorites_file.h"
#include "platform/native/libxml2_xml.h"
#include "quiet_dialogs.h"

namespace dv::bench {
namespace {

// A Windows-form path, used only as a key in MemoryFileSystem.
constexpr char kPath[] = "C:\\Users\\u\\AppData\\Halvorn\\Dirvane\\DV_Favorites.XML";

// Files in memory; every folder exists, so adding asks nothing.
class MemoryFileSystem final : public FileSystem {
 public:
  bool FileExists(const std::string& path) override { return files_.count(path) > 0; }
  bool DirectoryExists(const std::string&) override { return true; }
  bool CreateDirectories(const std::string&, IoError&) override { return true; }
  bool ReadWholeFile(const std::string& path, std::string& contents, IoError&) override {
    // operator[] creates an empty entry for a missing path, so reading one gives empty contents
    // and true.
    contents = files_[path];
    return true;
  }
  bool WriteNewFile(const std::string& path, std::string_view contents, IoError&) override {
    files_[path] = std::string(contents);
    return true;
  }
  bool AppendToFile(const std::string& path, std::string_view contents, IoError&) override {
    files_[path] += contents;
    return true;
  }
  bool MoveReplace(const std::string& from, const std::string& to, IoError&) override {
    // Moves the contents, then erases the source entry.
    files_[to] = std::move(files_[from]);
    files_.erase(from);
    return true;
  }
  bool CopyFileOver(const std::string& from, const std::string& to, IoError&) override {
    files_[to] = files_[from];
    return true;
  }
  // Fails only when there is no such file.
  bool RemoveFile(const std::string& path, IoError&) override { return files_.erase(path) > 0; }

 private:
  std::map<std::string, std::string> files_;
};

// Member order matters: file and commands are built from fs, xml, dialogs and tree, which are
// declared earlier and so constructed before them. Typed messages answer kResultYes.
struct Favorites {
  MemoryFileSystem fs;
  bench::QuietDialogs dialogs{kResultYes};
  LibXml2Factory xml;
  FavoritesTree tree;
  FavoritesFile file{FavoritesFileEnvironment{fs, xml, dialogs, "C:\\Dirvane.exe"}};
  FavoritesCommands commands{FavoritesCommandsEnvironment{tree, file, fs, dialogs, kPath,
                                                          [] { return kImageOpenFolderBlue; }}};

  // Builds count favorites, sorts them and saves them, so Load has a file to read. The
  // multiplication scatters the numbers: i = 12 gives 95,028 and i = 13 gives 13 × 7,919 − 100,003
  // = 2,944, so the input is out of order and Sort has work to do.
  explicit Favorites(long count) {
    tree.Reset("C:\\Users\\u\\My Documents");
    for (long i = 0; i < count; ++i) {
      tree.Add(tree.Root(), "D:\\Projects\\Folder " + std::to_string(i * 7919 % 100'003),
               kImageOpenFolderBlue);
    }
    tree.Sort();
    file.Save(kPath, tree);
  }
};

void BM_FavoritesLoad(benchmark::State& state) {
  Favorites favorites(state.range(0));
  for (auto _ : state) {
    // Timed: reading and parsing the saved file, then sorting the result.
    favorites.file.Load(kPath, favorites.tree, "C:\\Users\\u\\My Documents", kImageFolder);
    favorites.tree.Sort();
    benchmark::DoNotOptimize(favorites.tree.Count());
  }
}
BENCHMARK(BM_FavoritesLoad)->Arg(100)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_FavoritesAdd(benchmark::State& state) {
  // Setup runs outside the loop, so it is not timed.
  Favorites favorites(state.range(0));
  long next = 0;
  for (auto _ : state) {
    // Each iteration uses a new path, "E:\New 0", "E:\New 1" and so on, so no path repeats an
    // earlier one.
    if (!favorites.commands.AddFavorite("E:\\New " + std::to_string(next++))) {
      state.SkipWithError("refused");
    }
  }
}
BENCHMARK(BM_FavoritesAdd)->Arg(100)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dv::bench

BENCHMARK_MAIN();
