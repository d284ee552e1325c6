#include "search/name_layout.h"

#include <algorithm>

namespace dv {
namespace {

// Past this many changes between two searches a fresh walk is cheaper than
// placing each change.
constexpr size_t kMaxPendingRoots = 4096;

// Below this many segments a comparison sort beats the counting passes,
// whose tables alone cost 1 MB to clear.
constexpr size_t kCountingSortMin = 16384;

void SortByStart(std::vector<uint32_t>& starts, std::vector<uint32_t>& lengths,
                 std::vector<uint32_t>& ranks) {
  const size_t n = starts.size();
  if (std::is_sorted(starts.begin(), starts.end())) return;
  std::vector<uint32_t> s2(n), l2(n), r2(n);
  if (n < kCountingSortMin) {
    std::vector<uint32_t> index(n);
    for (size_t i = 0; i < n; ++i) index[i] = static_cast<uint32_t>(i);
    std::stable_sort(index.begin(), index.end(),
                     [&](uint32_t a, uint32_t b) { return starts[a] < starts[b]; });
    for (size_t i = 0; i < n; ++i) {
      s2[i] = starts[index[i]];
      l2[i] = lengths[index[i]];
      r2[i] = ranks[index[i]];
    }
    starts.swap(s2);
    lengths.swap(l2);
    ranks.swap(r2);
    return;
  }
  // Two stable counting passes of 16 bits each.
  for (int shift = 0; shift < 32; shift += 16) {
    std::vector<size_t> count(65537, 0);
    for (uint32_t s : starts) ++count[((s >> shift) & 0xFFFF) + 1];
    for (size_t i = 1; i < count.size(); ++i) count[i] += count[i - 1];
    for (size_t i = 0; i < n; ++i) {
      const size_t to = count[(starts[i] >> shift) & 0xFFFF]++;
      s2[to] = starts[i];
      l2[to] = lengths[i];
      r2[to] = ranks[i];
    }
    starts.swap(s2);
    lengths.swap(l2);
    ranks.swap(r2);
  }
}

}  // namespace

NameLayout::NameLayout(CatalogTree& tree) : tree_(tree) {
  tree_.AddObserver(this);
}

NameLayout::~NameLayout() {
  tree_.RemoveObserver(this);
}

void NameLayout::Set(std::vector<uint64_t>& bits, NodeId id) {
  if (id / 64 >= bits.size()) bits.resize(id / 64 + 1, 0);
  bits[id / 64] |= uint64_t{1} << (id % 64);
}

void NameLayout::Sync() {
  if (rebuild_) {
    Rebuild();
  } else if (dirty_) {
    CatchUp();
  }
}

int NameLayout::DriveIndexOfNode(NodeId drive) const {
  const std::string_view text = tree_.Text(drive);
  return text.size() < 2 ? -1 : DriveIndex(text.substr(1));
}

int NameLayout::DriveIndexOfRank(uint32_t rank) const {
  auto it = std::upper_bound(drives_.begin(), drives_.end(), rank,
                             [](uint32_t r, const DriveRange& d) { return r < d.firstRank; });
  return it == drives_.begin() ? -1 : std::prev(it)->driveIndex;
}

void NameLayout::AddSegment(NodeId node, uint32_t rank, std::vector<NewSegment>& out) const {
  const std::string_view text = tree_.Text(node);
  // An empty name holds no keyword, so it needs no place in the scan.
  if (!text.empty()) {
    out.push_back({tree_.NameOffset(node), static_cast<uint32_t>(text.size()), rank});
  }
}

void NameLayout::SampleBytes() {
  byteCounts_.fill(1);
  const std::string_view arena = Arena();
  for (size_t i = 0; i < arena.size(); i += 7) ++byteCounts_[static_cast<unsigned char>(arena[i])];
}

size_t NameLayout::MemoryBytes() const {
  return order_.capacity() * sizeof(NodeId) + segs_.capacity() * sizeof(NameSegment) +
         blockFirst_.capacity() * sizeof(uint32_t) + drives_.capacity() * sizeof(DriveRange) +
         (ranked_.capacity() + renamed_.capacity()) * sizeof(uint64_t) +
         pendingRoots_.capacity() * sizeof(NodeId);
}

// --- Observer ---

void NameLayout::SubtreeAdded(NodeId node) {
  if (rebuild_) return;
  dirty_ = true;
  pendingRoots_.push_back(node);
  if (pendingRoots_.size() > kMaxPendingRoots) rebuild_ = true;
}

void NameLayout::Unrank(NodeId top) {
  for (NodeId n = top; n != kNoNode; n = tree_.NextInTreeOrder(n, top)) Clear(ranked_, n);
}

void NameLayout::SubtreeRemoving(NodeId node) {
  if (rebuild_) return;
  dirty_ = true;
  // A big subtree (a whole drive going) is cheaper to forget by walking
  // what stays, once, at the next search.
  size_t budget = order_.size() / 8 + 64;
  for (NodeId n = node; n != kNoNode; n = tree_.NextInTreeOrder(n, node)) {
    if (budget-- == 0) {
      rebuild_ = true;
      return;
    }
    Clear(ranked_, n);
  }
  lostRanks_ = true;
}

void NameLayout::SubtreeMoved(NodeId node) {
  if (rebuild_) return;
  dirty_ = true;
  Unrank(node);
  lostRanks_ = true;
  pendingRoots_.push_back(node);
  if (pendingRoots_.size() > kMaxPendingRoots) rebuild_ = true;
}

void NameLayout::NodeRenamed(NodeId node) {
  if (rebuild_) return;
  dirty_ = true;
  renamedAny_ = true;
  Set(renamed_, node);
}

// --- Full walk ---

void NameLayout::Rebuild() {
  rebuild_ = true;  // stays set if anything below throws
  dirty_ = false;
  lostRanks_ = false;
  renamedAny_ = false;
  pendingRoots_.clear();
  order_.clear();
  drives_.clear();
  const size_t words = (tree_.NodeCapacity() + 63) / 64;
  ranked_.assign(words, 0);
  renamed_.assign(words, 0);
  std::vector<NewSegment> segments;
  segments.reserve(tree_.NodeCount());
  order_.reserve(tree_.NodeCount());
  const NodeId root = tree_.Root();
  NodeId nextDrive = tree_.FirstChild(root);
  for (NodeId n = root; n != kNoNode; n = tree_.NextInTreeOrder(n, root)) {
    const auto rank = static_cast<uint32_t>(order_.size());
    order_.push_back(n);
    Set(ranked_, n);
    if (n == nextDrive) {
      drives_.push_back({rank, DriveIndexOfNode(n)});
      nextDrive = tree_.NextSibling(n);
    } else if (n != root) {
      AddSegment(n, rank, segments);
    }
  }
  order_.shrink_to_fit();
  segs_.assign(1, NameSegment{0, kGapRank});
  MergePartition({}, segments);
  SampleBytes();
  rebuild_ = false;
}

// --- Placing changes ---

bool NameLayout::IsInTree(NodeId node) const {
  const NodeId root = tree_.Root();
  for (NodeId n = node;; n = tree_.Parent(n)) {
    if (!tree_.IsLive(n)) return false;
    if (n == root) return true;
  }
}

// The nearest node before this unranked one in tree order that has a rank:
// the changed nodes right after it, in tree order, are the ones to place
// there. Unranked subtrees are skipped whole (a subtree is contiguous in
// tree order and everything below an unranked node is unranked).
NodeId NameLayout::AnchorOf(NodeId node) const {
  NodeId top = node;
  for (;;) {
    while (!Test(ranked_, tree_.Parent(top))) top = tree_.Parent(top);
    const NodeId parent = tree_.Parent(top);
    NodeId before = kNoNode;
    for (NodeId c = tree_.FirstChild(parent); c != top; c = tree_.NextSibling(c)) {
      if (Test(ranked_, c)) before = c;
    }
    if (before == kNoNode) return parent;
    NodeId last = before;
    while (tree_.HasChildren(last)) {
      NodeId c = tree_.FirstChild(last);
      while (tree_.NextSibling(c) != kNoNode) c = tree_.NextSibling(c);
      last = c;
    }
    if (Test(ranked_, last)) return last;
    top = last;
  }
}

void NameLayout::CatchUp() {
  rebuild_ = true;  // stays set if anything below throws
  const NodeId root = tree_.Root();

  std::sort(pendingRoots_.begin(), pendingRoots_.end());
  pendingRoots_.erase(std::unique(pendingRoots_.begin(), pendingRoots_.end()), pendingRoots_.end());
  std::vector<NodeId> anchors;
  for (NodeId r : pendingRoots_) {
    if (IsInTree(r) && !Test(ranked_, r)) anchors.push_back(AnchorOf(r));
  }
  std::sort(anchors.begin(), anchors.end());
  anchors.erase(std::unique(anchors.begin(), anchors.end()), anchors.end());
  std::vector<std::vector<NodeId>> runs(anchors.size());
  std::vector<uint64_t> anchorBits;
  size_t runTotal = 0;
  for (size_t i = 0; i < anchors.size(); ++i) {
    Set(anchorBits, anchors[i]);
    for (NodeId n = tree_.NextInTreeOrder(anchors[i], root); n != kNoNode && !Test(ranked_, n);
         n = tree_.NextInTreeOrder(n, root)) {
      runs[i].push_back(n);
    }
    runTotal += runs[i].size();
  }
  if (!lostRanks_ && !renamedAny_ && anchors.size() <= 16 && InsertRuns(anchors, runs)) {
    for (const std::vector<NodeId>& run : runs) {
      for (NodeId n : run) Set(ranked_, n);
    }
    pendingRoots_.clear();
    dirty_ = false;
    rebuild_ = false;
    return;
  }

  std::vector<NodeId> order;
  order.reserve(order_.size() + runTotal);
  std::vector<uint32_t> oldToNew(order_.size());
  std::vector<NewSegment> segments;
  std::vector<DriveRange> drives;
  NodeId nextDrive = tree_.FirstChild(root);
  const auto place = [&](NodeId id, bool needsSegment) {
    const auto rank = static_cast<uint32_t>(order.size());
    order.push_back(id);
    if (id == nextDrive) {
      drives.push_back({rank, DriveIndexOfNode(id)});
      nextDrive = tree_.NextSibling(id);
    } else if (needsSegment && id != root) {
      AddSegment(id, rank, segments);
    }
    return rank;
  };
  for (size_t r = 0; r < order_.size(); ++r) {
    const NodeId id = order_[r];
    if (!Test(ranked_, id)) {
      oldToNew[r] = kGapRank;
      continue;
    }
    const bool renamed = Test(renamed_, id);
    const uint32_t rank = place(id, renamed);
    oldToNew[r] = renamed ? kGapRank : rank;
    if (Test(anchorBits, id)) {
      const size_t i = static_cast<size_t>(std::lower_bound(anchors.begin(), anchors.end(), id) -
                                           anchors.begin());
      for (NodeId n : runs[i]) place(n, true);
    }
  }
  for (const std::vector<NodeId>& run : runs) {
    for (NodeId n : run) Set(ranked_, n);
  }
  std::fill(renamed_.begin(), renamed_.end(), 0);

  // New folders and renames put their names past everything placed so far:
  // the partition is then renumbered where it lies and extended. Moved
  // folders keep their bytes inside it and need the merge.
  const uint32_t covered = segs_.back().start;
  if (std::all_of(segments.begin(), segments.end(),
                  [covered](const NewSegment& s) { return s.start >= covered; })) {
    for (size_t i = 0; i + 1 < segs_.size(); ++i) {
      if (segs_[i].rank != kGapRank) segs_[i].rank = oldToNew[segs_[i].rank];
    }
    AppendSegments(segments);
  } else {
    MergePartition(oldToNew, segments);
  }
  lostRanks_ = false;
  renamedAny_ = false;
  order_.swap(order);
  drives_.swap(drives);
  pendingRoots_.clear();
  dirty_ = false;
  rebuild_ = false;
}

// Only new folders since the last sync: their runs go in after their anchors
// and every later rank moves up by the folders placed before it, in place.
// False (nothing changed) when an anchor has no rank.
bool NameLayout::InsertRuns(const std::vector<NodeId>& anchors,
                            const std::vector<std::vector<NodeId>>& runs) {
  struct Insert {
    uint32_t after;  // the anchor's rank
    size_t run;
    uint32_t shift;  // folders placed up to and including this run
  };
  std::vector<Insert> inserts;
  size_t total = 0;
  for (size_t i = 0; i < anchors.size(); ++i) {
    const auto it = std::find(order_.begin(), order_.end(), anchors[i]);
    if (it == order_.end()) return false;
    inserts.push_back({static_cast<uint32_t>(it - order_.begin()), i, 0});
    total += runs[i].size();
  }
  std::sort(inserts.begin(), inserts.end(),
            [](const Insert& a, const Insert& b) { return a.after < b.after; });
  uint32_t cumulative = 0;
  for (Insert& in : inserts) in.shift = cumulative += static_cast<uint32_t>(runs[in.run].size());
  const auto shifted = [&inserts](uint32_t rank) {
    uint32_t add = 0;
    for (const Insert& in : inserts) {
      if (rank <= in.after) break;
      add = in.shift;
    }
    return rank + add;
  };

  const NodeId root = tree_.Root();
  std::vector<NodeId> order;
  order.reserve(order_.size() + total);
  std::vector<NewSegment> segments;
  std::vector<DriveRange> drives;
  size_t from = 0;
  for (const Insert& in : inserts) {
    order.insert(order.end(), order_.begin() + static_cast<std::ptrdiff_t>(from),
                 order_.begin() + static_cast<std::ptrdiff_t>(in.after) + 1);
    from = in.after + 1;
    for (NodeId n : runs[in.run]) {
      const auto rank = static_cast<uint32_t>(order.size());
      order.push_back(n);
      if (tree_.Parent(n) == root) {
        drives.push_back({rank, DriveIndexOfNode(n)});
      } else {
        AddSegment(n, rank, segments);
      }
    }
  }
  order.insert(order.end(), order_.begin() + static_cast<std::ptrdiff_t>(from), order_.end());

  for (const DriveRange& d : drives_) drives.push_back({shifted(d.firstRank), d.driveIndex});
  std::sort(drives.begin(), drives.end(),
            [](const DriveRange& a, const DriveRange& b) { return a.firstRank < b.firstRank; });
  const uint32_t covered = segs_.back().start;
  if (std::all_of(segments.begin(), segments.end(),
                  [covered](const NewSegment& s) { return s.start >= covered; })) {
    for (size_t i = 0; i + 1 < segs_.size(); ++i) {
      if (segs_[i].rank != kGapRank) segs_[i].rank = shifted(segs_[i].rank);
    }
    AppendSegments(segments);
  } else {
    std::vector<uint32_t> oldToNew(order_.size());
    for (size_t r = 0; r < order_.size(); ++r) oldToNew[r] = shifted(static_cast<uint32_t>(r));
    MergePartition(oldToNew, segments);
  }
  order_.swap(order);
  drives_.swap(drives);
  return true;
}

void NameLayout::AppendSegments(std::vector<NewSegment>& segments) {
  const auto byStart = [](const NewSegment& a, const NewSegment& b) { return a.start < b.start; };
  if (!std::is_sorted(segments.begin(), segments.end(), byStart)) {
    std::sort(segments.begin(), segments.end(), byStart);
  }
  // Grow by an eighth, not by doubling: this data is most of the search's memory.
  const size_t need = segs_.size() + 2 * segments.size() + 1;
  if (segs_.capacity() < need) segs_.reserve(need + need / 8);
  const size_t firstNew = segs_.size() - 1;
  uint32_t cur = segs_.back().start;
  segs_.pop_back();  // the end, pushed again below
  for (const NewSegment& s : segments) {
    if (s.start > cur) segs_.push_back({cur, kGapRank});
    segs_.push_back({s.start, s.rank});
    cur = s.start + s.length;
  }
  segs_.push_back({cur, kGapRank});
  MapBlocks(firstNew);
}

void NameLayout::MapBlocks(size_t fromSegment) {
  const uint32_t end = segs_.back().start;
  const size_t blocks = (static_cast<size_t>(end) + (1u << kBlockShift) - 1) >> kBlockShift;
  // Blocks that start before the first segment given are unchanged.
  const size_t from = segs_[fromSegment].start;
  size_t b = (from + (1u << kBlockShift) - 1) >> kBlockShift;
  if (blockFirst_.size() > b) blockFirst_.resize(b);
  if (blockFirst_.capacity() < blocks) blockFirst_.reserve(blocks + blocks / 8);
  size_t seg = fromSegment;
  for (b = blockFirst_.size(); b < blocks; ++b) {
    const size_t at = b << kBlockShift;
    while (segs_[seg + 1].start <= at) ++seg;
    blockFirst_.push_back(static_cast<uint32_t>(seg));
  }
}

// Rewrites the partition: old segments take their new ranks (or become
// gaps), and the new segments, which always lie in gaps or past the covered
// end, are laid in. Neighbouring gaps merge.
void NameLayout::MergePartition(const std::vector<uint32_t>& oldToNew,
                                std::vector<NewSegment>& segments) {
  {
    std::vector<uint32_t> starts(segments.size()), lengths(segments.size()), ranks(segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
      starts[i] = segments[i].start;
      lengths[i] = segments[i].length;
      ranks[i] = segments[i].rank;
    }
    SortByStart(starts, lengths, ranks);
    for (size_t i = 0; i < segments.size(); ++i) segments[i] = {starts[i], lengths[i], ranks[i]};
  }
  std::vector<NameSegment> out;
  out.reserve(segs_.size() + 2 * segments.size() + 1);
  uint32_t cur = 0;
  const auto emit = [&](uint32_t start, uint32_t end, uint32_t rank) {
    if (end <= start) return;
    if (rank == kGapRank && !out.empty() && out.back().rank == kGapRank) {
      cur = end;
      return;
    }
    out.push_back({start, rank});
    cur = end;
  };
  size_t j = 0;
  const auto layNewBefore = [&](uint32_t limit) {
    // New segments that start before limit, with gaps between them.
    while (j < segments.size() && segments[j].start < limit) {
      const NewSegment& s = segments[j++];
      if (s.start < cur) continue;  // cannot happen: new names never overlap placed ones
      emit(cur, s.start, kGapRank);
      emit(s.start, s.start + s.length, s.rank);
    }
  };
  for (size_t i = 0; i + 1 < segs_.size(); ++i) {
    const uint32_t end = segs_[i + 1].start;
    if (end <= cur) continue;
    const uint32_t start = std::max(segs_[i].start, cur);
    uint32_t rank = segs_[i].rank;
    if (rank != kGapRank) rank = oldToNew[rank];
    if (rank != kGapRank) {
      emit(start, end, rank);
      continue;
    }
    layNewBefore(end);
    emit(cur, end, kGapRank);
  }
  layNewBefore(UINT32_MAX);
  out.push_back({cur, kGapRank});
  if (out.capacity() > out.size() + out.size() / 4) out.shrink_to_fit();
  segs_.swap(out);
  blockFirst_.clear();
  MapBlocks(0);
}

}  // namespace dv
