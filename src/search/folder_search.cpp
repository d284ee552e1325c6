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
  if (t.threads == 0) t.threads = std::max(1u, std::thread::hardware_concurrency());
  t.bytesPerExtraThread = std::max<size_t>(1, t.bytesPerExtraThread);
  return t;
}

// NodePath in one walk up the tree (NodePath walks it twice): the same text.
std::string FolderPath(const CatalogTree& tree, NodeId node) {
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
  const std::string_view drive = tree.Text(n);
  if (drive.size() < 2 || drive[1] == 0) return {};
  std::string path;
  path.reserve(length + 3);
  path += drive[1];
  path += ":\\";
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
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(raw);
}

FolderSearch::FolderSearch(CatalogTree& tree, SearchTuning tuning)
    : tree_(tree), layout_(tree), tuning_(Normalized(tuning)), pool_(tuning_.threads - 1) {}

size_t FolderSearch::MemoryBytes() const {
  return layout_.MemoryBytes() + rankBits_.capacity() * sizeof(uint64_t);
}

SearchOutcome FolderSearch::RunSearch(const SearchInput& input,
                                      const std::function<void()>& searching) {
  SearchOutcome out;
  if (SearchWaits(input)) {
    FillWaitingOutcome(input, out);
    out.keywords = lastKeywords_;
    out.foundCount = lastFound_;
    FinishOutcome(input, out);
    return out;
  }
  lastFound_ = 0;
  if (searching) searching();
  out.statusText = kSearchingText;
  try {
    lastKeywords_ = BuildKeywords(input.text, input.settings);
    const Matches matches = FindMatches(lastKeywords_, input.settings, input.wholeWordsOnly);
    lastFound_ = matches.total;
    if (!matches.firstRanks.empty()) {
      out.locatePath = tree_.NodePath(layout_.NodeAtRank(matches.firstRanks.front()));
    }
    out.rows = Rows(matches.firstRanks, input);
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
  layout_.Sync();
  const FoldMap fold(settings.IgnoreCharCase, settings.IgnoreCharAccents);
  ScanPlan plan = PlanScan(keywords, fold, wholeWords, layout_.ByteCounts());
  plan.vectors = tuning_.vectors;

  const std::vector<NameSegment>& segs = layout_.Segments();
  const size_t segments = layout_.SegmentCount();
  const size_t bytes = segs.back().start;
  const unsigned parts = static_cast<unsigned>(
      std::clamp<size_t>(bytes / tuning_.bytesPerExtraThread, 1, tuning_.threads));
  // Cut at segment starts near equal byte shares.
  std::vector<size_t> cut(parts + 1, segments);
  cut[0] = 0;
  for (unsigned i = 1; i < parts; ++i) {
    const uint32_t target = static_cast<uint32_t>(bytes / parts * i);
    cut[i] = static_cast<size_t>(
        std::upper_bound(segs.begin(), segs.begin() + static_cast<std::ptrdiff_t>(segments), target,
                         [](uint32_t t, const NameSegment& s) { return t < s.start; }) -
        segs.begin());
    cut[i] = std::max(cut[i], cut[i - 1]);
  }
  std::vector<std::vector<uint32_t>> found(parts);
  pool_.Run(parts, [&](unsigned i) { ScanSegments(layout_, plan, cut[i], cut[i + 1], found[i]); });

  for (const auto& f : found) result.total += f.size();
  const int cap = settings.MaxSearchResults;
  const size_t wanted = cap > 0 ? std::min(result.total, static_cast<size_t>(cap)) : result.total;
  result.firstRanks = InTreeOrder(found, result.total, wanted);
  return result;
}

std::vector<ResultRow> FolderSearch::Rows(const std::vector<uint32_t>& ranks,
                                          const SearchInput& input) {
  const unsigned parts = static_cast<unsigned>(
      std::clamp<size_t>(ranks.size() / kRowsPerExtraThread, 1, tuning_.threads));
  std::vector<std::vector<ResultRow>> rows(parts);
  pool_.Run(parts, [&](unsigned part) {
    const size_t from = ranks.size() * part / parts;
    const size_t to = ranks.size() * (part + 1) / parts;
    for (size_t i = from; i < to; ++i) {
      if (!input.filter.PassesDrive(layout_.DriveIndexOfRank(ranks[i]), input.drives)) continue;
      rows[part].push_back({FolderPath(tree_, layout_.NodeAtRank(ranks[i])), kFolderImage});
    }
  });
  std::vector<ResultRow> all = std::move(rows[0]);
  for (unsigned p = 1; p < parts; ++p) {
    all.insert(all.end(), std::make_move_iterator(rows[p].begin()),
               std::make_move_iterator(rows[p].end()));
  }
  return all;
}

std::vector<uint32_t> FolderSearch::InTreeOrder(std::vector<std::vector<uint32_t>>& parts,
                                                size_t total, size_t wanted) {
  std::vector<uint32_t> out;
  if (total == 0 || wanted == 0) return out;
  if (total <= tuning_.sortLimit) {
    out.reserve(total);
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    if (wanted < total) {
      std::partial_sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(wanted), out.end());
      out.resize(wanted);
    } else {
      std::sort(out.begin(), out.end());
    }
    return out;
  }
  rankBits_.assign((layout_.OrderSize() + 63) / 64, 0);
  for (const auto& p : parts) {
    for (uint32_t r : p) rankBits_[r / 64] |= uint64_t{1} << (r % 64);
  }
  out.reserve(wanted);
  for (size_t w = 0; w < rankBits_.size() && out.size() < wanted; ++w) {
    for (uint64_t bits = rankBits_[w]; bits != 0 && out.size() < wanted; bits &= bits - 1) {
      out.push_back(static_cast<uint32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits))));
    }
  }
  return out;
}

}  // namespace dv
