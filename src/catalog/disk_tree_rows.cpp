/*
 * Keeps rows_ (the shown node ids, in tree order) in step with open_ (one byte per node id) over a
 * CatalogTree it only reads. Open, Close, Hide and OpenSubtree splice just the block below one
 * node's row. AppendShownBelow measures that block from the current flags, so those flags must
 * still match the rows when the block is cut. Reset, CloseToDrives and Reveal rebuild the whole
 * list instead, and Forget clears a subtree's flags so reused ids start closed.
 */
#include "catalog/disk_tree_rows.h"

#include <algorithm>

namespace dv {

// A linear scan, so each lookup costs O(rows); kNoRow when some ancestor is closed.
size_t DiskTreeRows::RowOf(NodeId node) const {
  const auto it = std::find(rows_.begin(), rows_.end(), node);
  return it == rows_.end() ? kNoRow : static_cast<size_t>(it - rows_.begin());
}

bool DiskTreeRows::IsBelow(NodeId node, NodeId top) const {
  // Starts at the parent, so IsBelow(n, n) is false.
  for (NodeId p = tree_.Parent(node); p != kNoNode; p = tree_.Parent(p)) {
    if (p == top) return true;
  }
  return false;
}

// The root is 0, a drive 1, a folder directly on a drive 2.
int DiskTreeRows::Depth(NodeId node) const {
  int depth = 0;
  for (NodeId p = tree_.Parent(node); p != kNoNode; p = tree_.Parent(p)) ++depth;
  return depth;
}

RowShape DiskTreeRows::ShapeAt(size_t row) const {
  RowShape shape;
  const NodeId node = NodeAt(row);
  if (node == kNoNode || !tree_.IsLive(node)) return shape;
  shape.depth = Depth(node);
  shape.hasChildren = tree_.HasChildren(node);
  shape.open = shape.hasChildren && IsOpen(node);
  shape.hasPrevious = shape.depth > 0;
  shape.hasNext = tree_.NextSibling(node) != kNoNode;
  shape.passing.assign(static_cast<size_t>(shape.depth), false);
  // Columns fill from the deepest down: for depth 2 the parent's sibling flag goes to passing[1]
  // and the root's to passing[0].
  int k = shape.depth;
  for (NodeId p = tree_.Parent(node); p != kNoNode; p = tree_.Parent(p)) {
    shape.passing[static_cast<size_t>(--k)] = tree_.NextSibling(p) != kNoNode;
  }
  return shape;
}

void DiskTreeRows::SetOpen(NodeId node, bool open) {
  // Flags grow only when one is set true, because ids past the end already read as closed; growing
  // to NodeCapacity spares a resize for later ids.
  if (node >= open_.size()) {
    if (!open) return;
    open_.resize(std::max<size_t>(node + 1, tree_.NodeCapacity()), 0);
  }
  open_[node] = open ? 1 : 0;
}

void DiskTreeRows::AppendShownBelow(NodeId node, std::vector<NodeId>& out) {
  if (!IsOpen(node)) return;
  NodeId n = tree_.FirstChild(node);
  while (n != kNoNode) {
    out.push_back(n);
    // Descends only into open nodes with children, so closed subtrees are skipped whole.
    if (IsOpen(n) && tree_.HasChildren(n)) {
      n = tree_.FirstChild(n);
      continue;
    }
    while (n != node && tree_.NextSibling(n) == kNoNode) n = tree_.Parent(n);
    if (n == node) break;
    n = tree_.NextSibling(n);
  }
}

void DiskTreeRows::Reset() {
  open_.clear();
  SetOpen(tree_.Root(), true);
  Rebuild();
}

void DiskTreeRows::Rebuild() {
  rows_.clear();
  const NodeId root = tree_.Root();
  if (root == kNoNode || !tree_.IsLive(root)) return;
  rows_.push_back(root);
  AppendShownBelow(root, rows_);
}

bool DiskTreeRows::Open(NodeId node) {
  if (!tree_.IsLive(node) || !tree_.HasChildren(node) || IsOpen(node)) return false;
  SetOpen(node, true);
  const size_t row = RowOf(node);
  // A node that isn't shown only keeps its flag; its rows appear once its ancestors open.
  if (row == kNoRow) return true;
  std::vector<NodeId> below;
  AppendShownBelow(node, below);
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(row + 1), below.begin(), below.end());
  return true;
}

bool DiskTreeRows::Close(NodeId node) {
  if (!IsOpen(node)) return false;
  const size_t row = RowOf(node);
  if (row != kNoRow) {
    std::vector<NodeId> below;
    // The block is measured while node is still open; clearing the flag first would count nothing
    // and leave the rows.
    AppendShownBelow(node, below);
    const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(row + 1);
    rows_.erase(first, first + static_cast<std::ptrdiff_t>(below.size()));
  }
  SetOpen(node, false);
  return true;
}

void DiskTreeRows::Hide(NodeId node) {
  const size_t row = RowOf(node);
  if (row == kNoRow) return;
  std::vector<NodeId> below;
  AppendShownBelow(node, below);
  const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(row);
  // The +1 takes node's own row as well; the open flags stay as they were.
  rows_.erase(first, first + static_cast<std::ptrdiff_t>(below.size() + 1));
}

void DiskTreeRows::OpenSubtree(NodeId node) {
  if (!tree_.IsLive(node)) return;
  // One walk both opens the nodes and lists them: with everything below
  // node open, the rows below it are its subtree in tree order.
  if (open_.size() < tree_.NodeCapacity()) open_.resize(tree_.NodeCapacity(), 0);
  std::vector<NodeId> below;
  for (NodeId n = node; n != kNoNode; n = tree_.NextInTreeOrder(n, node)) {
    if (tree_.HasChildren(n)) open_[n] = 1;
    if (n != node) below.push_back(n);
  }
  const size_t row = RowOf(node);
  if (row == kNoRow) return;
  // What showed below it before (some of it open already) goes first.
  const auto first = rows_.begin() + static_cast<std::ptrdiff_t>(row + 1);
  auto last = first;
  while (last != rows_.end() && IsBelow(*last, node)) ++last;
  rows_.erase(first, last);
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(row + 1), below.begin(), below.end());
}

void DiskTreeRows::CloseToDrives() {
  std::fill(open_.begin(), open_.end(), 0);
  SetOpen(tree_.Root(), true);
  Rebuild();
}

size_t DiskTreeRows::Reveal(NodeId node) {
  if (!tree_.IsLive(node)) return kNoRow;
  bool opened = false;
  for (NodeId p = tree_.Parent(node); p != kNoNode; p = tree_.Parent(p)) {
    if (!IsOpen(p)) {
      SetOpen(p, true);
      opened = true;
    }
  }
  // When no ancestor was closed the node is already shown, so RowOf suffices.
  if (opened) Rebuild();
  return RowOf(node);
}

void DiskTreeRows::Forget(NodeId top) {
  if (!tree_.IsLive(top)) return;
  for (NodeId n = top; n != kNoNode; n = tree_.NextInTreeOrder(n, top)) {
    if (n < open_.size()) open_[n] = 0;
  }
}

}  // namespace dv
