#pragma once
// What the search scans: the catalog tree's own name arena read in place,
// cut into segments (one per folder name, gaps for every other byte), each
// tagged with the folder's rank in tree order. Scanning the arena front to
// back is a pass over contiguous bytes; ranks put the hits back in tree
// order. Kept current through the tree's observer: changes are noted as
// they come and folded in by Sync, the next time a search runs.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalog/catalog_tree.h"

namespace dv {

inline constexpr uint32_t kGapRank = UINT32_MAX;

// Bytes [start, next segment's start) of the arena: one folder's name (its
// rank in tree order) or a gap.
struct NameSegment {
  uint32_t start;
  uint32_t rank;
};
inline constexpr unsigned kBlockShift = 8;  // the coarse map's step: 256 bytes

class NameLayout final : public CatalogTreeObserver {
 public:
  explicit NameLayout(CatalogTree& tree);
  ~NameLayout() override;
  NameLayout(const NameLayout&) = delete;
  NameLayout& operator=(const NameLayout&) = delete;

  // Brings the layout up to date with the tree (main thread).
  void Sync();

  // --- Valid after Sync until the tree changes ---
  std::string_view Arena() const { return tree_.NameArena(); }
  // The segments in arena order, then one more that marks the end of the
  // covered bytes.
  const std::vector<NameSegment>& Segments() const { return segs_; }
  size_t SegmentCount() const { return segs_.size() - 1; }
  // For each 256 bytes of the covered arena, the segment holding its first
  // byte: a hit finds its segment without a search over all of them.
  const std::vector<uint32_t>& BlockFirst() const { return blockFirst_; }
  size_t OrderSize() const { return order_.size(); }
  NodeId NodeAtRank(uint32_t rank) const { return order_[rank]; }
  // The drive slot of the drive node that a rank lies below (-1: none).
  int DriveIndexOfRank(uint32_t rank) const;
  // Byte frequencies of the names, sampled; for choosing what to scan for.
  const std::array<uint32_t, 256>& ByteCounts() const { return byteCounts_; }
  size_t MemoryBytes() const;

 private:
  struct NewSegment {
    uint32_t start;
    uint32_t length;
    uint32_t rank;
  };
  struct DriveRange {
    uint32_t firstRank;
    int driveIndex;
  };

  // CatalogTreeObserver
  void TreeReset() override { rebuild_ = true; }
  void ChildrenReordered() override { rebuild_ = true; }
  void NamesCompacted() override { rebuild_ = true; }
  void SubtreeAdded(NodeId node) override;
  void SubtreeRemoving(NodeId node) override;
  void SubtreeMoved(NodeId node) override;
  void NodeRenamed(NodeId node) override;

  void Rebuild();
  void CatchUp();
  NodeId AnchorOf(NodeId node) const;
  NodeId TreeOrderPredecessor(NodeId node) const;
  bool IsInTree(NodeId node) const;
  void Unrank(NodeId top);
  void AddSegment(NodeId node, uint32_t rank, std::vector<NewSegment>& out) const;
  void BuildPartition(std::vector<NewSegment>& segments);
  bool InsertRuns(const std::vector<NodeId>& anchors, const std::vector<std::vector<NodeId>>& runs);
  void AppendSegments(std::vector<NewSegment>& segments);
  void MergePartition(const std::vector<uint32_t>& oldToNew, std::vector<NewSegment>& segments);
  void SampleBytes();
  void MapBlocks(size_t fromSegment);
  int DriveIndexOfNode(NodeId drive) const;

  static bool Test(const std::vector<uint64_t>& bits, NodeId id) {
    return id / 64 < bits.size() && (bits[id / 64] >> (id % 64) & 1) != 0;
  }
  static void Set(std::vector<uint64_t>& bits, NodeId id);
  static void Clear(std::vector<uint64_t>& bits, NodeId id) {
    if (id / 64 < bits.size()) bits[id / 64] &= ~(uint64_t{1} << (id % 64));
  }

  CatalogTree& tree_;
  bool rebuild_ = true;
  bool dirty_ = false;
  bool lostRanks_ = false;  // nodes left the order since the last sync
  bool renamedAny_ = false;
  std::vector<NodeId> order_;  // rank to node, tree order
  std::vector<NameSegment> segs_{{0, kGapRank}};
  std::vector<uint32_t> blockFirst_;
  std::vector<DriveRange> drives_;
  std::vector<uint64_t> ranked_;   // by node id: has a place in order_
  std::vector<uint64_t> renamed_;  // by node id: its segment moved
  std::vector<NodeId> pendingRoots_;
  std::array<uint32_t, 256> byteCounts_{};
};

}  // namespace dv
