#pragma once
// The rows the Disk Tree shows: every node whose ancestors are all open, in
// tree order. A flat list of node ids and one open flag per node, so opening
// everything under a million folders is a walk over the catalog, not a
// million controls' items; the view draws only the rows in its window.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalog/catalog_tree.h"

namespace dv {

// How a row's tree lines are drawn, column by column from the left: column k
// (k < depth) holds the line of the row's ancestor at depth k, and column
// depth holds the row's own connector and button.
struct RowShape {
  int depth = 0;             // the root is 0
  bool hasChildren = false;  // a button
  bool open = false;
  bool hasPrevious = false;  // a line comes from above: a sibling before it or a parent
  bool hasNext = false;      // a line goes on below: a sibling after it
  // For each column k < depth: a line passes through (that ancestor has a
  // sibling after it).
  std::vector<bool> passing;
  bool operator==(const RowShape&) const = default;
};

class DiskTreeRows {
 public:
  static constexpr size_t kNoRow = SIZE_MAX;

  explicit DiskTreeRows(const CatalogTree& tree) : tree_(tree) {}

  size_t Count() const { return rows_.size(); }
  NodeId NodeAt(size_t row) const { return row < rows_.size() ? rows_[row] : kNoNode; }
  size_t RowOf(NodeId node) const;
  bool IsOpen(NodeId node) const { return node < open_.size() && open_[node] != 0; }
  RowShape ShapeAt(size_t row) const;
  int Depth(NodeId node) const;

  // Only the root, open.
  void Reset();
  // No rows at all (the view is gone).
  void Clear() {
    rows_.clear();
    open_.clear();
  }
  // A node on show: its children (and their open descendants) show below
  // it. False when nothing changed.
  bool Open(NodeId node);
  bool Close(NodeId node);
  // Every node below node opens (node itself too).
  void OpenSubtree(NodeId node);
  // Every node closes but the root, which shows the drives.
  void CloseToDrives();
  // Opens the ancestors of a live node; its row.
  size_t Reveal(NodeId node);
  // The rows again from the open flags, after the catalog changed.
  void Rebuild();
  // A shown node and its shown descendants leave the rows (before the node
  // goes from the catalog).
  void Hide(NodeId node);
  // A subtree is about to go: its flags clear, since its ids come back for
  // new nodes.
  void Forget(NodeId top);

 private:
  void SetOpen(NodeId node, bool open);
  bool IsBelow(NodeId node, NodeId top) const;
  // Appends the rows below node (not node itself) as the open flags show them.
  void AppendShownBelow(NodeId node, std::vector<NodeId>& out);

  const CatalogTree& tree_;
  std::vector<NodeId> rows_;
  std::vector<uint8_t> open_;  // by node id
};

}  // namespace dv
