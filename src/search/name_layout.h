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
  // Segment i covers [Starts()[i], Starts()[i + 1]); Starts() has one
  // element more than Ranks().
  const std::vector<uint32_t>& Starts() const { return segStart_; }
  const std::vector<uint32_t>& Ranks() const { return segRank_; }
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
  void MergePartition(const std::vector<uint32_t>& oldToNew, std::vector<NewSegment>& segments);
  void SampleBytes();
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
  std::vector<NodeId> order_;  // rank to node, tree order
  std::vector<uint32_t> segStart_;
  std::vector<uint32_t> segRank_;
  std::vector<DriveRange> drives_;
  std::vector<uint64_t> ranked_;   // by node id: has a place in order_
  std::vector<uint64_t> renamed_;  // by node id: its segment moved
  std::vector<NodeId> pendingRoots_;
  std::array<uint32_t, 256> byteCounts_{};
};

}  // namespace dv
