// The search, in every engine set-up, against the plain reference walk:
// the same rows, counts and status for any tree, settings and query.

#include <memory>

#include "fuzz_support.h"
#include "search/folder_search.h"
#include "search/reference_search.h"

namespace dv::fuzz {
namespace {

// Letters in both cases and with accents, the word delimiters, the keyword
// separator and quotes: texts that match each other often.
std::string Text(Bytes& in, size_t maxLength) {
  static constexpr char kAlphabet[] = "abeABE\xC9\xE9\xC0\xE0\xDF\xFF\x8A\x9A \"():,._-1\\";
  std::string text;
  // The length runs from 0 to maxLength inclusive, so an empty text is possible.
  const size_t length = in.Below(maxLength + 1);
  // sizeof kAlphabet - 1 leaves out the array's closing null, so every character picked is one of
  // the listed ones.
  for (size_t i = 0; i < length; ++i) text += kAlphabet[in.Below(sizeof kAlphabet - 1)];
  return text;
}

// Built once and kept across runs: drives 2, 3 and 4 with their filter, the three engines over one
// tree, and the reference walk's state.
struct World {
  World() {
    drives.InitDriveTable();
    drives.AddObserver(&filter);
    // Drives C and D are fixed and monitored, E is a CD whose catalog is only loaded; all three
    // are in the filter.
    for (const int i : {2, 3, 4}) {
      DriveSlot& slot = drives[i];
      slot.letter = std::string(1, static_cast<char>('A' + i));
      slot.label = "Disk";
      slot.kind = i == 4 ? DriveKind::kCdrom : DriveKind::kFixed;
      drives.SetCatalogStatus(i, i == 4 ? CatalogStatus::kLoaded : CatalogStatus::kMonitored);
      filter.AddDrive(i);
    }
    // Three set-ups compared against the reference: the default tuning, three threads with very
    // small per-thread and chunk byte sizes and SSE2 scanning, and one thread with scalar
    // scanning.
    engines.push_back(std::make_unique<FolderSearch>(tree));
    engines.push_back(
        std::make_unique<FolderSearch>(tree, SearchTuning{.threads = 3,
                                                          .bytesPerExtraThread = 8,
                                                          .chunkBytes = 8,
                                                          .vectors = ScanVectors::kSse2}));
    engines.push_back(std::make_unique<FolderSearch>(
        tree, SearchTuning{.threads = 1, .vectors = ScanVectors::kScalar}));
  }
  CatalogTree tree;
  DriveTable drives;
  DriveFilter filter;
  std::vector<std::unique_ptr<FolderSearch>> engines;
  reference::State state;
};

// Compares every part of an outcome the reference produces, including the parsed keywords and
// their exact-name flag.
bool Same(const SearchOutcome& a, const SearchOutcome& b) {
  return a.waiting == b.waiting && a.rows == b.rows && a.selectedRow == b.selectedRow &&
         a.statusText == b.statusText && a.collapseToDrives == b.collapseToDrives &&
         a.highlightAttached == b.highlightAttached && a.locatePath == b.locatePath &&
         a.errorMessage == b.errorMessage && a.foundCount == b.foundCount &&
         a.keywords.keywords == b.keywords.keywords && a.keywords.exactName == b.keywords.exactName;
}

}  // namespace
}  // namespace dv::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dv;
  using namespace dv::fuzz;
  // Static, so the engines keep whatever they hold between runs and must follow each reset and
  // rebuild of the tree.
  static World world;
  Bytes in(data, size);
  CatalogTree& tree = world.tree;

  // The engines follow the tree through its observer, as in the program.
  tree.ResetCatalogTree();
  std::vector<NodeId> parents;
  for (const int i : {2, 3, 4}) {
    // Drive 2 is always added, so parents is never empty when a folder picks its parent.
    if (in.Flag() || i == 2) parents.push_back(tree.GetDriveNode(i, world.drives[i]));
  }
  const size_t folders = in.Below(48);
  for (size_t i = 0; i < folders; ++i) {
    // Each folder goes under any node made so far, so depth can reach 48, and short names from the
    // small alphabet often repeat among siblings.
    parents.push_back(tree.AddFolderNode(parents[in.Below(parents.size())], Text(in, 6)));
  }
  if (in.Below(8) == 0) tree.SortCatalogTree();

  SearchSettings settings;
  settings.IgnoreCharCase = in.Flag();
  settings.IgnoreCharAccents = in.Flag();
  // CharsToStartSearch ranges over 2 to 6.
  settings.CharsToStartSearch = 2 + static_cast<int>(in.Below(5));
  const int caps[] = {0, 1, 2, 3, 7, 1000};
  // The caps include 0 and 1, so the result limit is reached at once as well as never.
  settings.MaxSearchResults = caps[in.Below(6)];
  const bool wholeWords = in.Below(4) == 0;
  // One run in eight starts with nothing loaded.
  const int loadedAtStart = in.Below(8) == 0 ? 0 : 1;

  while (!in.Empty()) {
    const std::string query = Text(in, 12);
    const SearchInput input{query, settings, wholeWords, world.filter, world.drives, loadedAtStart};
    const SearchOutcome expected = reference::RunSearch(tree, input, world.state);
    for (auto& engine : world.engines) DV_FUZZ_CHECK(Same(engine->RunSearch(input), expected));
    // A change between two searches: a rename or a removal of a folder.
    if (parents.size() > 1 && in.Flag()) {
      // Starting at 1 skips parents[0], the node of drive 2. The other drive nodes can still be
      // picked, hence the IsDriveNode test; IsLive drops a folder that an earlier deletion removed
      // along with itself or an ancestor.
      const NodeId node = parents[1 + in.Below(parents.size() - 1)];
      if (tree.IsLive(node) && !tree.IsDriveNode(node)) {
        const std::string path = tree.NodePath(node);
        if (in.Flag()) {
          tree.DeleteFolderByPath(path);
        } else {
          // The renamed folder stays under the same parent, with a new name of up to four
          // characters, possibly empty.
          tree.RenameFolderByPath(path, std::string(ParentPath(path)) + "\\" + Text(in, 4));
        }
      }
    }
  }
  return 0;
}
