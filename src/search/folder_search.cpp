/*
 * Runs a folder-name search over a catalog tree. RunSearch builds keywords from the input, and
 * FindMatches scans the tree-ordered name chunks in consecutive byte-balanced parts on the worker
 * pool, merging the hits in part order up to the result cap. Rows then turns the kept nodes into
 * path rows, again split across workers. The last keywords and found count are kept, and a waiting
 * input reports them again without scanning. Exceptions inside the search become the outcome's
 * error message.
 */
#include "search/folder_search.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <thread>
#include <typeinfo>

#include "search/name_scan.h"

namespace dv {
namespace {

SearchTuning Normalized(SearchTuning t) {
  // hardware_concurrency may report 0, so at least one thread is kept.
  if (t.threads == 0) t.threads = std::max(1u, std::thread::hardware_concurrency());
  // At least 1, since FindMatches divides the name bytes by it.
  t.bytesPerExtraThread = std::max<size_t>(1, t.bytesPerExtraThread);
  return t;
}

// NodePath in one walk up the tree (NodePath walks it twice): the same
// text; top is set to the node below the root that the walk ended at.
std::string FolderPath(const CatalogTree& tree, NodeId node, NodeId& top) {
  // The first 64 names stay in this fixed array; a deeper path copies them into deep and continues
  // there, which is why the loop below picks its source by count.
  std::string_view parts[64];
  std::vector<std::string_view> deep;
  size_t count = 0;
  size_t length = 0;
  const NodeId root = tree.Root();
  NodeId n = node;
  for (; tree.Parent(n) != root; n = tree.Parent(n)) {
    const std::string_view name = tree.Text(n);
    if (count < 64) {
      parts[count] = name;
    } else {
      if (deep.empty()) deep.assign(parts, parts + 64);
      deep.push_back(name);
    }
    ++count;
    length += name.size() + 1;
  }
  top = n;
  const std::string_view drive = tree.Text(n);
  // A top node whose text is shorter than two characters, or has a zero second character, gives an
  // empty path; otherwise that second character is the drive letter.
  if (drive.size() < 2 || drive[1] == 0) return {};
  std::string path;
  path.reserve(length + 3);
  path += drive[1];
  path += ":\\";
  // Names were collected from the node upward, so they are appended in reverse: for folder b under
  // a, the path ends a\b.
  for (size_t i = count; i-- > 0;) {
    path.append(count <= 64 ? parts[i] : deep[i]);
    if (i > 0) path += '\\';
  }
  return path;
}

// Paths are built on every core past this many rows.
constexpr size_t kRowsPerExtraThread = 256;

}  // namespace

std::string ExceptionTypeName(const std::exception& e) {
  const char* raw = typeid(e).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, freed here by std::free; when demangling fails the
  // mangled name is returned instead.
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(raw);
}

// Members are initialized in declaration order, so names_ sees the normalized chunk size; threads
// is at least 1, so threads - 1 never wraps.
FolderSearch::FolderSearch(CatalogTree& tree, SearchTuning tuning)
    : tree_(tree),
      tuning_(Normalized(tuning)),
      names_(tree, tuning_.chunkBytes),
      pool_(tuning_.threads - 1) {}

size_t FolderSearch::MemoryBytes() const {
  return names_.MemoryBytes();
}

SearchOutcome FolderSearch::RunSearch(const SearchInput& input,
                                      const std::function<void()>& searching) {
  SearchOutcome out;
  // A waiting input scans nothing and repeats the keywords and count of the last search that ran.
  if (SearchWaits(input)) {
    FillWaitingOutcome(input, out);
    out.keywords = lastKeywords_;
    out.foundCount = lastFound_;
    FinishOutcome(input, out);
    return out;
  }
  // Reset before the scan, so a search that throws reports zero found.
  lastFound_ = 0;
  if (searching) searching();
  out.statusText = kSearchingText;
  try {
    lastKeywords_ = BuildKeywords(input.text, input.settings);
    const Matches matches = FindMatches(lastKeywords_, input.settings, input.wholeWordsOnly);
    lastFound_ = matches.total;
    if (!matches.first.empty()) out.locatePath = tree_.NodePath(matches.first.front());
    out.rows = Rows(matches.first, input);
  } catch (const std::exception& e) {
    out.errorMessage = InternalErrorMessage(ExceptionTypeName(e), e.what());
  }
  if (!out.rows.empty()) out.selectedRow = 0;
  out.keywords = lastKeywords_;
  out.foundCount = lastFound_;
  FinishOutcome(input, out);
  return out;
}

FolderSearch::Matches FolderSearch::FindMatches(const KeywordList& keywords,
                                                const SearchSettings& settings, bool wholeWords) {
  Matches result;
  for (const std::string& k : keywords.keywords) {
    if (k.empty()) return result;  // an empty keyword is never satisfied
  }
  names_.Sync();
  const FoldMap fold(settings.IgnoreCharCase, settings.IgnoreCharAccents);
  ScanPlan plan = PlanScan(keywords, fold, wholeWords, names_.ByteCounts());
  plan.vectors = tuning_.vectors;

  const auto& chunks = names_.Chunks();
  const size_t bytes = names_.NameBytes();
  // One part per bytesPerExtraThread of name bytes, between 1 and threads: 3 MB at 1 MB each on 8
  // threads gives 3 parts.
  const unsigned parts = static_cast<unsigned>(
      std::clamp<size_t>(bytes / tuning_.bytesPerExtraThread, 1, tuning_.threads));
  // Consecutive chunks of about equal bytes for each part.
  std::vector<size_t> cut(parts + 1, chunks.size());
  cut[0] = 0;
  // Part p begins after the chunk whose running byte sum first reaches p/parts of the total:
  // chunks of 3, 4 and 3 bytes in 2 parts give a threshold of 5, reached after the second chunk,
  // so cut is {0, 2, 3}. Cuts never reached stay at chunks.size(), leaving those parts empty.
  for (size_t i = 0, part = 1, sum = 0; i < chunks.size() && part < parts; ++i) {
    sum += chunks[i]->NameBytes();
    while (part < parts && sum >= bytes / parts * part) cut[part++] = i + 1;
  }
  const int cap = settings.MaxSearchResults;
  // A cap of zero or less keeps every match.
  const size_t keep = cap > 0 ? static_cast<size_t>(cap) : SIZE_MAX;
  std::vector<ScanHits> found(parts);
  pool_.Run(parts, [&](unsigned i) {
    found[i].keep = keep;
    for (size_t c = cut[i]; c < cut[i + 1]; ++c) {
      // The next chunks are elsewhere in memory: ask for them early.
      if (c + 2 < cut[i + 1]) __builtin_prefetch(chunks[c + 2].get());
      if (c + 1 < cut[i + 1]) {
        const NameChunk& next = *chunks[c + 1];
        for (size_t line = 0; line < 512 && line < next.bytes.size(); line += 64) {
          __builtin_prefetch(next.bytes.data() + line);
        }
        __builtin_prefetch(next.ends.data());
        __builtin_prefetch(next.blockFirst.data());
      }
      ScanChunk(*chunks[c], plan, found[i]);
    }
  });
  for (const ScanHits& f : found) {
    result.total += f.count;
    // Parts are consecutive in tree order, so taking them in turn keeps the listed nodes in tree
    // order; total still counts matches past the cap.
    const size_t take = std::min(f.nodes.size(), keep - result.first.size());
    result.first.insert(result.first.end(), f.nodes.begin(),
                        f.nodes.begin() + static_cast<std::ptrdiff_t>(take));
  }
  return result;
}

std::vector<ResultRow> FolderSearch::Rows(const std::vector<NodeId>& nodes,
                                          const SearchInput& input) {
  // One part per 256 nodes, between 1 and threads.
  const unsigned parts = static_cast<unsigned>(
      std::clamp<size_t>(nodes.size() / kRowsPerExtraThread, 1, tuning_.threads));
  std::vector<std::vector<ResultRow>> rows(parts);
  pool_.Run(parts, [&](unsigned part) {
    // Each part takes a contiguous slice: 1000 nodes in 3 parts give 0-333, 333-666 and 666-1000,
    // so joining the parts in order below keeps the node order.
    const size_t from = nodes.size() * part / parts;
    const size_t to = nodes.size() * (part + 1) / parts;
    for (size_t i = from; i < to; ++i) {
      // The rows lie all over the tree: fetch the next rows' nodes, their
      // parents and names while this one is built.
      if (i + 8 < to) tree_.Prefetch(nodes[i + 8]);
      if (i + 4 < to) {
        tree_.Prefetch(tree_.Parent(nodes[i + 4]));
        tree_.PrefetchName(nodes[i + 4]);
      }
      NodeId top = kNoNode;
      std::string path = FolderPath(tree_, nodes[i], top);
      const std::string_view drive = tree_.Text(top);
      // The drive index is -1 when the top node's text is shorter than two characters; PassesDrive
      // decides whether such rows stay.
      const int driveIndex = drive.size() < 2 ? -1 : DriveIndex(drive.substr(1));
      if (!input.filter.PassesDrive(driveIndex, input.drives)) continue;
      rows[part].push_back({std::move(path), kFolderImage});
    }
  });
  std::vector<ResultRow> all = std::move(rows[0]);
  for (unsigned p = 1; p < parts; ++p) {
    all.insert(all.end(), std::make_move_iterator(rows[p].begin()),
               std::make_move_iterator(rows[p].end()));
  }
  return all;
}

}  // namespace dv
