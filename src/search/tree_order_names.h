#pragma once
// What the search scans: a copy of every node's name in tree order, cut into
// chunks of a few kilobytes, each with the ids of its nodes. Scanning the
// chunks front to back reads contiguous bytes and meets the folders in the
// order of the Disk Tree, so hits need no sorting. It follows the tree as
// it changes, at once: a change moves bytes within the chunks it touches
// and nothing else, so a search never waits for the data to catch up.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_tree.h"

namespace dv {

// Zero bytes after each chunk's names: vector loads near the end of the
// names stay inside the chunk.
inline constexpr size_t kNamePadding = 32;
inline constexpr unsigned kNameBlockShift = 6;  // the step of a chunk's coarse map: 64 bytes

struct NameChunk {
  std::string bytes;           // the names back to back, then the padding
  std::vector<NodeId> nodes;   // tree order
  std::vector<uint32_t> ends;  // where each name ends in bytes
  // For each 64 bytes, the name holding its first byte: a hit finds its
  // name in a step or two.
  std::vector<uint32_t> blockFirst;
  size_t index = 0;  // place among the chunks
  uint32_t id = 0;   // what the nodes point at; kept while the chunk lives

  size_t NameBytes() const { return bytes.size() - kNamePadding; }
  uint32_t Begin(size_t i) const { return i == 0 ? 0 : ends[i - 1]; }
  void MapBlocks();
};

// The search data of a detached subtree, made apart from the tree (on a
// loader's thread): chunks whose nodes are the places of the holder's
// descendants in tree order, 0 for the first. See CatalogTree::ImportDetached.
class PreparedNames final : public AdoptionExtra {
 public:
  std::vector<std::unique_ptr<NameChunk>> chunks;
  size_t nodeCount = 0;
  size_t nameBytes = 0;
  std::array<uint32_t, 256> byteCounts{};
};

std::unique_ptr<PreparedNames> PrepareNames(const CatalogTree& tree, NodeId holder,
                                            size_t chunkBytes = 65536);

// How much the data was built on the spot rather than taken over ready.
struct SearchDataWork {
  size_t rebuilds = 0;        // whole rebuilds from the tree
  size_t nodesLaid = 0;       // nodes laid in one by one (rebuilds and added subtrees)
  size_t nodesTakenOver = 0;  // nodes of prepared data taken over as they were
};

class TreeOrderNames final : public CatalogTreeObserver {
 public:
  // chunkBytes: the size chunks are cut to (tests make it tiny).
  explicit TreeOrderNames(CatalogTree& tree, size_t chunkBytes = 65536);
  ~TreeOrderNames() override;
  TreeOrderNames(const TreeOrderNames&) = delete;
  TreeOrderNames& operator=(const TreeOrderNames&) = delete;

  // Rebuilds after a change could not be followed (out of memory); nothing
  // to do otherwise.
  void Sync();

  const std::vector<std::unique_ptr<NameChunk>>& Chunks() const { return chunks_; }
  size_t NameBytes() const { return nameBytes_; }
  size_t NodeCount() const { return nodeCount_; }
  // How often each byte occurs in the names; for choosing what to scan for.
  const std::array<uint32_t, 256>& ByteCounts() const { return byteCounts_; }
  size_t MemoryBytes() const;
  const SearchDataWork& Work() const { return work_; }

 private:
  static constexpr uint32_t kNoChunk = UINT32_MAX;

  // CatalogTreeObserver
  void TreeReset() override;
  void ChildrenReordered() override;
  void SubtreeAdded(NodeId node) override;
  void ChildrenAdopted(NodeId holder, std::span<const NodeId> moved, AdoptionExtra* extra) override;
  void SubtreeRemoving(NodeId node) override;
  void SubtreeMoved(NodeId node) override;
  void NodeRenamed(NodeId node) override;

  template <typename F>
  void Guarded(F&& f);
  void Rebuild();
  void Insert(NodeId node);
  void Remove(NodeId node);
  bool Has(NodeId node) const { return node < chunkOf_.size() && chunkOf_[node] != kNoChunk; }
  std::string_view NameOf(NodeId node) const;
  NodeId Successor(NodeId node) const;
  void Locate(NodeId node, size_t& chunk, size_t& position) const;
  void InsertRun(size_t chunk, size_t position, const std::vector<NodeId>& run);
  void Splice(size_t chunk, size_t position, std::vector<std::unique_ptr<NameChunk>> made);
  bool TakeOver(NodeId holder, std::span<const NodeId> moved, PreparedNames& prepared);
  void PlaceAfter(NodeId last, size_t& chunk, size_t& position) const;
  void Register(NameChunk& chunk);
  void RemoveRun(size_t chunk, size_t position, size_t count);
  std::unique_ptr<NameChunk> NewChunk();
  void Append(NameChunk& chunk, NodeId node);
  void Claim(const NameChunk& chunk, size_t from);
  void SplitIfLarge(size_t chunk);
  void DropChunk(size_t chunk);
  void Renumber(size_t from);
  void Count(std::string_view bytes, bool added);

  CatalogTree& tree_;
  size_t chunkBytes_;
  bool stale_ = true;
  std::vector<std::unique_ptr<NameChunk>> chunks_;
  std::vector<uint32_t> chunkOf_;  // by node id: its chunk's id, or kNoChunk
  std::vector<NameChunk*> byId_;   // chunk id to chunk
  std::vector<uint32_t> freeIds_;
  size_t nameBytes_ = 0;
  size_t nodeCount_ = 0;
  std::array<uint32_t, 256> byteCounts_{};
  SearchDataWork work_;
};

}  // namespace dv
