/*
 * Keeps chunks_ in step with the catalog tree as its observer. Each tree event becomes a run of
 * nodes laid in or removed, or a name rewritten in place. An exception while following one sets
 * stale_, and later events are skipped until Sync or a reset rebuilds from one tree walk. After
 * each change, chunks_ is in tree order with each index equal to its place, byId_ maps chunk ids
 * to chunks, chunkOf_ maps laid nodes to chunk ids, and the totals match the bytes. PrepareNames
 * builds the same layout apart from the tree, and TakeOver splices it in by renumbering nodes.
 */
#include "search/tree_order_names.h"

#include <algorithm>
#include <stdexcept>

namespace dv {

// With ends {50, 100, 130}: 130 bytes give 3 blocks starting at 0, 64 and 128, whose first bytes
// lie in names 0, 1 and 2. Empty names are skipped because their end does not pass the block
// start.
void NameChunk::MapBlocks() {
  const size_t blocks = (NameBytes() + (size_t{1} << kNameBlockShift) - 1) >> kNameBlockShift;
  blockFirst.resize(blocks);
  size_t name = 0;
  for (size_t b = 0; b < blocks; ++b) {
    const size_t at = b << kNameBlockShift;
    while (ends[name] <= at) ++name;
    blockFirst[b] = static_cast<uint32_t>(name);
  }
}

// A chunkBytes of 0 becomes 1. stale_ starts true, so if the first build throws, the next Sync
// builds again.
TreeOrderNames::TreeOrderNames(CatalogTree& tree, size_t chunkBytes)
    : tree_(tree), chunkBytes_(std::max<size_t>(1, chunkBytes)) {
  tree_.AddObserver(this);
  Guarded([this] { Rebuild(); });
}

TreeOrderNames::~TreeOrderNames() {
  // Stops the tree from calling into this object once it is destroyed.
  tree_.RemoveObserver(this);
}

template <typename F>
void TreeOrderNames::Guarded(F&& f) {
  // Only std::exception is caught, including the logic_error thrown below; the chunks may be half
  // changed, and stale_ guards every later use.
  try {
    f();
  } catch (const std::exception&) {
    // Out of memory, most likely: start afresh at the next search.
    stale_ = true;
  }
}

void TreeOrderNames::Sync() {
  if (stale_) Rebuild();
}

size_t TreeOrderNames::MemoryBytes() const {
  // Sums reserved capacity rather than used size, plus each chunk's struct.
  size_t bytes = chunkOf_.capacity() * sizeof(uint32_t) + byId_.capacity() * sizeof(NameChunk*) +
                 freeIds_.capacity() * sizeof(uint32_t) +
                 chunks_.capacity() * sizeof(std::unique_ptr<NameChunk>);
  for (const auto& c : chunks_) {
    bytes += sizeof(NameChunk) + c->bytes.capacity() + c->nodes.capacity() * sizeof(NodeId) +
             (c->ends.capacity() + c->blockFirst.capacity()) * sizeof(uint32_t);
  }
  return bytes;
}

std::string_view TreeOrderNames::NameOf(NodeId node) const {
  // The root and the drive nodes are never matched: they take no bytes.
  const NodeId root = tree_.Root();
  // These nodes still take a place in nodes and ends, with an empty name, so every node in the
  // tree can be located and can serve as a successor.
  if (node == root || tree_.Parent(node) == root) return {};
  return tree_.Text(node);
}

// --- Chunks ---

namespace {

std::unique_ptr<NameChunk> EmptyChunk() {
  auto chunk = std::make_unique<NameChunk>();
  // The padding goes in first; names are always inserted before it, so it stays at the end.
  chunk->bytes.assign(kNamePadding, '\0');
  return chunk;
}

void AppendName(NameChunk& chunk, NodeId node, std::string_view name) {
  // Appending "abc" to an empty chunk gives ends {3}, and Begin(1) is then 3.
  chunk.bytes.insert(chunk.bytes.end() - kNamePadding, name.begin(), name.end());
  chunk.nodes.push_back(node);
  chunk.ends.push_back(static_cast<uint32_t>(chunk.NameBytes()));
}

void Finish(NameChunk& chunk) {
  // Called once a chunk stops growing: drops spare capacity and builds the block map.
  chunk.bytes.shrink_to_fit();
  chunk.nodes.shrink_to_fit();
  chunk.ends.shrink_to_fit();
  chunk.MapBlocks();
}

}  // namespace

std::unique_ptr<PreparedNames> PrepareNames(const CatalogTree& tree, NodeId holder,
                                            size_t chunkBytes) {
  chunkBytes = std::max<size_t>(1, chunkBytes);
  auto prepared = std::make_unique<PreparedNames>();
  auto& chunks = prepared->chunks;
  NodeId place = 0;
  // Starts after the holder, so the holder itself is not included. Nodes get places counted from
  // 0, not ids, and names come from Text, so no node gets an empty name here.
  for (NodeId n = tree.NextInTreeOrder(holder, holder); n != kNoNode;
       n = tree.NextInTreeOrder(n, holder), ++place) {
    const std::string_view name = tree.Text(n);
    // A chunk is closed only when it already holds bytes, so a name longer than chunkBytes goes
    // alone into an empty chunk. With chunkBytes 10, a chunk of 8 bytes and a 5-byte name start a
    // new chunk.
    if (chunks.empty() ||
        (chunks.back()->NameBytes() > 0 && chunks.back()->NameBytes() + name.size() > chunkBytes)) {
      if (!chunks.empty()) Finish(*chunks.back());
      chunks.push_back(EmptyChunk());
    }
    AppendName(*chunks.back(), place, name);
    for (char c : name) ++prepared->byteCounts[static_cast<unsigned char>(c)];
    prepared->nameBytes += name.size();
  }
  if (!chunks.empty()) Finish(*chunks.back());
  prepared->nodeCount = place;
  return prepared;
}

void TreeOrderNames::Register(NameChunk& chunk) {
  // Freed ids are reused, so byId_ grows only with the most chunks alive at once.
  if (freeIds_.empty()) {
    chunk.id = static_cast<uint32_t>(byId_.size());
    byId_.push_back(&chunk);
  } else {
    chunk.id = freeIds_.back();
    freeIds_.pop_back();
    byId_[chunk.id] = &chunk;
  }
}

std::unique_ptr<NameChunk> TreeOrderNames::NewChunk() {
  auto chunk = EmptyChunk();
  Register(*chunk);
  return chunk;
}

void TreeOrderNames::DropChunk(size_t chunk) {
  // The chunk's nodes must already point elsewhere or at kNoChunk; both callers drop only empty
  // chunks.
  const uint32_t id = chunks_[chunk]->id;
  byId_[id] = nullptr;
  freeIds_.push_back(id);
  chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk));
  Renumber(chunk);
}

void TreeOrderNames::Renumber(size_t from) {
  for (size_t i = from; i < chunks_.size(); ++i) chunks_[i]->index = i;
}

void TreeOrderNames::Count(std::string_view bytes, bool added) {
  // Removal expects the same bytes to have been counted before.
  for (char c : bytes) {
    uint32_t& n = byteCounts_[static_cast<unsigned char>(c)];
    n = added ? n + 1 : n - 1;
  }
}

// Updates the totals but not chunkOf_; Splice's Claim does that once the chunk is registered in
// place.
void TreeOrderNames::Append(NameChunk& chunk, NodeId node) {
  const std::string_view name = NameOf(node);
  AppendName(chunk, node, name);
  Count(name, true);
  nameBytes_ += name.size();
  ++nodeCount_;
}

// The nodes of chunk from position `from` on now belong to it.
void TreeOrderNames::Claim(const NameChunk& chunk, size_t from) {
  // Node ids can reach the tree's current capacity, which may exceed chunkOf_'s last size.
  if (chunkOf_.size() < tree_.NodeCapacity()) chunkOf_.resize(tree_.NodeCapacity(), kNoChunk);
  for (size_t i = from; i < chunk.nodes.size(); ++i) chunkOf_[chunk.nodes[i]] = chunk.id;
}

// Callers check Has first, since a kNoChunk entry would index byId_ out of range. The chunk is
// found directly; the position costs a linear scan of that chunk's nodes.
void TreeOrderNames::Locate(NodeId node, size_t& chunk, size_t& position) const {
  const NameChunk& c = *byId_[chunkOf_[node]];
  chunk = c.index;
  position = static_cast<size_t>(std::find(c.nodes.begin(), c.nodes.end(), node) - c.nodes.begin());
  if (position == c.nodes.size()) throw std::logic_error("search data lost a node");
}

// Lays the run's names in before position `position` of chunk `chunk`: in
// place when the chunk has room, else the chunk is cut there and the run
// goes in as chunks of its own.
void TreeOrderNames::InsertRun(size_t chunk, size_t position, const std::vector<NodeId>& run) {
  if (run.empty()) return;
  size_t runBytes = 0;
  for (NodeId n : run) runBytes += NameOf(n).size();
  // A chunk may grow to twice the cut size before it is cut. With chunkBytes_ 65536, 100000 bytes
  // plus a 20000-byte run goes in place; a 40000-byte run does not.
  if (chunk < chunks_.size() && chunks_[chunk]->NameBytes() + runBytes <= 2 * chunkBytes_) {
    NameChunk& c = *chunks_[chunk];
    // When position equals the node count, this is the end of the last name, so the run is
    // appended before the padding.
    const uint32_t at = c.Begin(position);
    std::string added;
    added.reserve(runBytes);
    std::vector<uint32_t> ends;
    ends.reserve(run.size());
    for (NodeId n : run) {
      added.append(NameOf(n));
      ends.push_back(at + static_cast<uint32_t>(added.size()));
    }
    c.bytes.insert(at, added);
    Count(added, true);
    // The existing ends must be shifted before the new ones are inserted; shifting afterwards
    // would move the new ends too.
    for (size_t i = position; i < c.ends.size(); ++i) c.ends[i] += static_cast<uint32_t>(runBytes);
    c.ends.insert(c.ends.begin() + static_cast<std::ptrdiff_t>(position), ends.begin(), ends.end());
    c.nodes.insert(c.nodes.begin() + static_cast<std::ptrdiff_t>(position), run.begin(), run.end());
    nameBytes_ += runBytes;
    nodeCount_ += run.size();
    if (chunkOf_.size() < tree_.NodeCapacity()) chunkOf_.resize(tree_.NodeCapacity(), kNoChunk);
    for (NodeId n : run) chunkOf_[n] = c.id;
    c.MapBlocks();
    work_.nodesLaid += run.size();
    return;
  }

  // Cut into new chunks by the same rule as PrepareNames, then spliced in at the target place.
  std::vector<std::unique_ptr<NameChunk>> made;
  made.push_back(NewChunk());
  for (NodeId n : run) {
    if (made.back()->NameBytes() > 0 && made.back()->NameBytes() + NameOf(n).size() > chunkBytes_) {
      made.push_back(NewChunk());
    }
    Append(*made.back(), n);
  }
  for (auto& m : made) Finish(*m);
  work_.nodesLaid += run.size();
  Splice(chunk, position, std::move(made));
}

// Puts whole registered chunks in before position `position` of chunk
// `chunk` (after the last chunk when it is past them), cutting that chunk.
void TreeOrderNames::Splice(size_t chunk, size_t position,
                            std::vector<std::unique_ptr<NameChunk>> made) {
  if (chunk < chunks_.size()) {
    NameChunk& c = *chunks_[chunk];
    // For nodes a b c, position 1 and new chunk M, the head keeps a and the tail takes b c, giving
    // a, M, tail.
    if (position < c.nodes.size()) {
      // The tail of the cut chunk, after the new ones.
      auto tail = NewChunk();
      const uint32_t at = c.Begin(position);
      // Inserted at 0, before the tail's padding; each end is rebased by subtracting the cut
      // offset.
      tail->bytes.insert(0, c.bytes, at, c.NameBytes() - at);
      for (size_t i = position; i < c.nodes.size(); ++i) {
        tail->nodes.push_back(c.nodes[i]);
        tail->ends.push_back(c.ends[i] - at);
      }
      c.bytes.erase(at, c.NameBytes() - at);
      c.nodes.resize(position);
      c.ends.resize(position);
      Finish(*tail);
      made.push_back(std::move(tail));
    }
  }
  // After the cut chunk, or in its place when the cut left it empty.
  size_t at = std::min(chunk + 1, chunks_.size());
  // A cut at position 0 leaves the head empty, so it is dropped and the new chunks take its place.
  if (chunk < chunks_.size() && chunks_[chunk]->nodes.empty()) {
    DropChunk(chunk);
    at = chunk;
  }
  if (chunk < chunks_.size()) chunks_[chunk]->MapBlocks();
  // Runs after every new chunk has a registered id, since chunkOf_ stores that id.
  for (auto& m : made) Claim(*m, 0);
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(at),
                 std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
  // Every chunk from at onwards has moved, so all their indices are rewritten.
  Renumber(at);
}

void TreeOrderNames::RemoveRun(size_t chunk, size_t position, size_t count) {
  // A run may cross chunks. A chunk holding 4 nodes with position 2 and count 5 gives up 2 names,
  // and the next chunk gives 3 from position 0.
  while (count > 0) {
    // Running out of chunks throws, which Guarded turns into a stale rebuild.
    if (chunk >= chunks_.size()) throw std::logic_error("search data lost a node");
    NameChunk& c = *chunks_[chunk];
    const size_t k = std::min(count, c.nodes.size() - position);
    const uint32_t from = c.Begin(position);
    const uint32_t to = c.ends[position + k - 1];
    for (size_t i = position; i < position + k; ++i) chunkOf_[c.nodes[i]] = kNoChunk;
    Count(std::string_view(c.bytes).substr(from, to - from), false);
    c.bytes.erase(from, to - from);
    const auto first = static_cast<std::ptrdiff_t>(position);
    const auto last = static_cast<std::ptrdiff_t>(position + k);
    c.nodes.erase(c.nodes.begin() + first, c.nodes.begin() + last);
    c.ends.erase(c.ends.begin() + first, c.ends.begin() + last);
    for (size_t i = position; i < c.ends.size(); ++i) c.ends[i] -= to - from;
    nameBytes_ -= to - from;
    nodeCount_ -= k;
    count -= k;
    // DropChunk shifts later chunks down, so the same index already names the next chunk; only a
    // kept chunk advances it.
    if (c.nodes.empty()) {
      DropChunk(chunk);
    } else {
      c.MapBlocks();
      ++chunk;
    }
    position = 0;
  }
}

void TreeOrderNames::SplitIfLarge(size_t chunk) {
  NameChunk& c = *chunks_[chunk];
  if (c.NameBytes() <= 2 * chunkBytes_ || c.nodes.size() < 2) return;
  // Cuts at the first name ending past half the bytes. With ends {10, 40, 90, 100}, half is 50 and
  // the cut is 2, so the head keeps 40 bytes and the tail takes 60. The clamp keeps at least one
  // name on each side, so one huge name is never split off alone.
  const auto half = static_cast<uint32_t>(c.NameBytes() / 2);
  size_t cut =
      static_cast<size_t>(std::upper_bound(c.ends.begin(), c.ends.end(), half) - c.ends.begin());
  cut = std::clamp<size_t>(cut, 1, c.nodes.size() - 1);
  auto tail = NewChunk();
  const uint32_t at = c.Begin(cut);
  tail->bytes.insert(0, c.bytes, at, c.NameBytes() - at);
  for (size_t i = cut; i < c.nodes.size(); ++i) {
    tail->nodes.push_back(c.nodes[i]);
    tail->ends.push_back(c.ends[i] - at);
  }
  c.bytes.erase(at, c.NameBytes() - at);
  c.nodes.resize(cut);
  c.ends.resize(cut);
  c.MapBlocks();
  tail->MapBlocks();
  Claim(*tail, 0);
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk + 1), std::move(tail));
  Renumber(chunk + 1);
}

// --- Following the tree ---

void TreeOrderNames::Rebuild() {
  // Drops all state and lays every node, root included, as one run; with chunks_ empty, InsertRun
  // takes its cutting branch.
  ++work_.rebuilds;
  stale_ = true;  // stays set if anything below throws
  chunks_.clear();
  byId_.clear();
  freeIds_.clear();
  chunkOf_.assign(tree_.NodeCapacity(), kNoChunk);
  nameBytes_ = 0;
  nodeCount_ = 0;
  byteCounts_.fill(0);
  std::vector<NodeId> all;
  all.reserve(tree_.NodeCount());
  const NodeId root = tree_.Root();
  for (NodeId n = root; n != kNoNode; n = tree_.NextInTreeOrder(n, root)) all.push_back(n);
  InsertRun(0, 0, all);
  stale_ = false;
}

// The first node after top's subtree in tree order that has its place
// already; kNoNode when none.
NodeId TreeOrderNames::Successor(NodeId top) const {
  const NodeId root = tree_.Root();
  // Climbs from top through its ancestors, checking each one's later siblings. Siblings not yet
  // laid, such as those in the run being inserted, are skipped. The climb stops below the root.
  for (NodeId n = top; n != root && n != kNoNode; n = tree_.Parent(n)) {
    for (NodeId s = tree_.NextSibling(n); s != kNoNode; s = tree_.NextSibling(s)) {
      if (Has(s)) return s;
    }
  }
  return kNoNode;
}

// A new subtree, with the new siblings that follow it (a catalog adopted in
// one go is laid in as one run).
void TreeOrderNames::Insert(NodeId node) {
  // Later siblings are laid with an earlier sibling's run, so their own call finds them laid and
  // returns.
  if (Has(node)) return;
  const NodeId parent = tree_.Parent(node);
  // A laid parent also guarantees chunks_ is non-empty for PlaceAfter.
  if (parent == kNoNode || !Has(parent)) throw std::logic_error("search data lost a node");
  std::vector<NodeId> run;
  NodeId last = node;
  // The run is node's subtree plus the subtrees of the unlaid siblings after it; last is the final
  // top, whose successor is where the run goes.
  for (NodeId top = node; top != kNoNode && !Has(top); top = tree_.NextSibling(top)) {
    for (NodeId n = top; n != kNoNode; n = tree_.NextInTreeOrder(n, top)) run.push_back(n);
    last = top;
  }
  size_t chunk = 0;
  size_t position = 0;
  PlaceAfter(last, chunk, position);
  InsertRun(chunk, position, run);
}

// Where what follows the subtree of last in tree order goes in.
void TreeOrderNames::PlaceAfter(NodeId last, size_t& chunk, size_t& position) const {
  const NodeId next = Successor(last);
  chunk = chunks_.size() - 1;
  // With no laid successor, the run goes at the end of the last chunk.
  position = chunks_.back()->nodes.size();
  if (next != kNoNode) Locate(next, chunk, position);
}

// The prepared data of an imported holder, when it fits the adopted nodes;
// false (nothing changed) when it does not.
bool TreeOrderNames::TakeOver(NodeId holder, std::span<const NodeId> moved,
                              PreparedNames& prepared) {
  // Prepared places count from 0 for the holder's first descendant, so place p is the node with id
  // holder + 1 + p.
  const NodeId first = holder + 1;
  if (prepared.chunks.empty() || first + prepared.nodeCount > tree_.NodeCapacity() ||
      !Has(tree_.Parent(moved.front()))) {
    return false;
  }
  // The adopted nodes must be the prepared ones, place by place: a walk
  // over consecutive records, far cheaper than laying the names in.
  NodeId expected = first;
  // Walks the adopted subtrees in tree order, checking each node's id against the expected place;
  // any gap or already laid node refuses the data.
  for (NodeId top : moved) {
    for (NodeId n = top; n != kNoNode; n = tree_.NextInTreeOrder(n, top), ++expected) {
      if (n != expected || Has(n)) return false;
    }
  }
  // A count mismatch refuses the data too, with nothing yet changed.
  if (expected - first != prepared.nodeCount) return false;
  size_t chunk = 0;
  size_t position = 0;
  PlaceAfter(moved.back(), chunk, position);
  for (auto& c : prepared.chunks) {
    for (NodeId& n : c->nodes) n += first;
    // Registered before Splice, whose Claim records these ids in chunkOf_.
    Register(*c);
  }
  // Grown before Splice's Claim writes the nodes' entries.
  if (chunkOf_.size() < tree_.NodeCapacity()) chunkOf_.resize(tree_.NodeCapacity(), kNoChunk);
  Splice(chunk, position, std::move(prepared.chunks));
  // The chunks were moved out; clearing leaves the extra empty.
  prepared.chunks.clear();
  nameBytes_ += prepared.nameBytes;
  nodeCount_ += prepared.nodeCount;
  for (size_t b = 0; b < byteCounts_.size(); ++b) byteCounts_[b] += prepared.byteCounts[b];
  work_.nodesTakenOver += prepared.nodeCount;
  return true;
}

void TreeOrderNames::Remove(NodeId node) {
  size_t chunk = 0;
  size_t position = 0;
  Locate(node, chunk, position);
  size_t count = 0;
  // Counts node and its descendants; in tree order they are contiguous from node's place, so one
  // run covers them.
  for (NodeId n = node; n != kNoNode; n = tree_.NextInTreeOrder(n, node)) ++count;
  RemoveRun(chunk, position, count);
}

void TreeOrderNames::TreeReset() {
  Guarded([this] { Rebuild(); });
}

// A sort moves folders everywhere: one walk beats placing each.
void TreeOrderNames::ChildrenReordered() {
  Guarded([this] { Rebuild(); });
}

// While stale, changes are not followed; the next rebuild walks the whole tree anyway.
void TreeOrderNames::SubtreeAdded(NodeId node) {
  if (stale_) return;
  Guarded([&] { Insert(node); });
}

void TreeOrderNames::ChildrenAdopted(NodeId holder, std::span<const NodeId> moved,
                                     AdoptionExtra* extra) {
  if (stale_) return;
  // A null or other kind of extra gives null, and the moved nodes are then laid one by one.
  auto* prepared = dynamic_cast<PreparedNames*>(extra);
  Guarded([&] {
    if (prepared && TakeOver(holder, moved, *prepared)) return;
    // Inserting the first moved node also lays its unlaid later siblings, so later calls find them
    // laid and return at once.
    for (NodeId node : moved) Insert(node);
  });
}

void TreeOrderNames::SubtreeRemoving(NodeId node) {
  if (stale_ || !Has(node)) return;
  Guarded([&] { Remove(node); });
}

void TreeOrderNames::SubtreeMoved(NodeId node) {
  if (stale_) return;
  Guarded([&] {
    // Removed from the old place first, so Insert finds it unlaid and lays it at the new place.
    if (Has(node)) Remove(node);
    Insert(node);
  });
}

void TreeOrderNames::NodeRenamed(NodeId node) {
  if (stale_ || !Has(node)) return;
  Guarded([&] {
    size_t chunk = 0;
    size_t position = 0;
    Locate(node, chunk, position);
    NameChunk& c = *chunks_[chunk];
    const uint32_t from = c.Begin(position);
    const uint32_t to = c.ends[position];
    const std::string_view name = NameOf(node);
    Count(std::string_view(c.bytes).substr(from, to - from), false);
    Count(name, true);
    c.bytes.replace(from, to - from, name);
    // A shorter name wraps this around; adding it wraps back. With an old name of 5 bytes and a
    // new one of 3, an end of 20 becomes 18.
    const auto grown = static_cast<uint32_t>(name.size()) - (to - from);  // modulo 2^32
    for (size_t i = position; i < c.ends.size(); ++i) c.ends[i] += grown;
    // Added before subtracting, so the size_t total never goes below zero.
    nameBytes_ = nameBytes_ + name.size() - (to - from);
    c.MapBlocks();
    // A longer name can push the chunk past twice the cut size.
    SplitIfLarge(chunk);
  });
}

}  // namespace dv
