/*
 * Keeps the folder tree in one node vector whose entries link to one another by index (parent,
 * first and last child, next sibling), with every name stored in a shared string arena by offset
 * and length. Freed entries get parent kFreed and are chained through nextSibling into a free list
 * that NewNode reuses first. Replaced names stay in the arena as garbage until MaybeCompactNames
 * rewrites it. Visible changes go through Notify, while bulk building fills a detached holder
 * quietly and hands its children over in one AdoptChildren.
 */
#include "catalog/catalog_tree.h"

#include <algorithm>
#include <stdexcept>

#include "common/ascii.h"

namespace dv {

// Example: "C:\a\b" gives "b", a path without a backslash comes back whole, and "C:\a\" gives an
// empty name, which the path methods reject.
std::string_view LastPathComponent(std::string_view path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Example: "C:\a\b" gives "C:\a", while "C:\a" and "C:\" both give "C:\".
std::string_view ParentPath(std::string_view path) {
  const size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos) return {};
  // The backslash stays only when it ends a drive root ("C:\").
  return slash + 1 > 3 ? path.substr(0, slash) : path.substr(0, slash + 1);
}

CatalogTree::CatalogTree() {
  ResetCatalogTree();
}

void CatalogTree::AddObserver(CatalogTreeObserver* observer) {
  observers_.push_back(observer);
}

// Removes every entry of that observer; observers are not owned.
void CatalogTree::RemoveObserver(CatalogTreeObserver* observer) {
  std::erase(observers_, observer);
}

template <typename F>
void CatalogTree::Notify(F&& f) {
  for (CatalogTreeObserver* o : observers_) f(*o);
}

// --- Storage ---

NodeId CatalogTree::NewNode(std::string_view name) {
  // Takes the most recently freed slot first, else appends; the length check keeps every id below
  // kFreed, so a live node never carries the freed marker.
  NodeId id;
  if (freeList_ != kNoNode) {
    id = freeList_;
    freeList_ = nodes_[id].nextSibling;
    --freeCount_;
  } else {
    if (nodes_.size() >= kFreed) throw std::length_error("catalog tree is full");
    id = static_cast<NodeId>(nodes_.size());
    nodes_.push_back({});
  }
  // A freed slot has nameLength 0, and so does this reset, so SetName counts no garbage for it.
  nodes_[id] = {kNoNode, kNoNode, kNoNode, kNoNode, 0, 0};
  SetName(id, name);
  return id;
}

// Names are only appended: the old bytes stay in the arena as garbage until a compaction, and the
// check keeps offsets within 32 bits.
void CatalogTree::SetName(NodeId node, std::string_view name) {
  Node& n = nodes_[node];
  garbageBytes_ += n.nameLength;
  if (names_.size() + name.size() > UINT32_MAX) throw std::length_error("catalog names are full");
  n.nameOffset = static_cast<uint32_t>(names_.size());
  n.nameLength = static_cast<uint32_t>(name.size());
  names_.append(name);
}

// Appends child as the last child in constant time through lastChild; it does not take child out
// of a former parent's list, so a moved node must be unlinked first.
void CatalogTree::Link(NodeId parent, NodeId child) {
  Node& p = nodes_[parent];
  nodes_[child].parent = parent;
  nodes_[child].nextSibling = kNoNode;
  if (p.lastChild == kNoNode) {
    p.firstChild = child;
  } else {
    nodes_[p.lastChild].nextSibling = child;
  }
  p.lastChild = child;
}

// Walks the siblings from the front to find the predecessor, so the cost grows with the sibling
// count; a node without a parent (the root or a detached holder) is left alone.
void CatalogTree::Unlink(NodeId child) {
  const NodeId parent = nodes_[child].parent;
  if (parent == kNoNode) return;
  Node& p = nodes_[parent];
  NodeId prev = kNoNode;
  for (NodeId c = p.firstChild; c != child; c = nodes_[c].nextSibling) prev = c;
  const NodeId next = nodes_[child].nextSibling;
  if (prev == kNoNode) {
    p.firstChild = next;
  } else {
    nodes_[prev].nextSibling = next;
  }
  if (p.lastChild == child) p.lastChild = prev;
  nodes_[child].parent = kNoNode;
  nodes_[child].nextSibling = kNoNode;
}

// The top's parent is not updated here, so callers unlink or detach it first.
void CatalogTree::FreeSubtree(NodeId top) {
  // Iterative: catalogs can be deeper than the stack allows.
  std::vector<NodeId> pending{top};
  while (!pending.empty()) {
    const NodeId n = pending.back();
    pending.pop_back();
    for (NodeId c = nodes_[n].firstChild; c != kNoNode; c = nodes_[c].nextSibling) {
      pending.push_back(c);
    }
    garbageBytes_ += nodes_[n].nameLength;
    nodes_[n] = {kFreed, kNoNode, kNoNode, freeList_, 0, 0};
    freeList_ = n;
    ++freeCount_;
  }
  MaybeCompactNames();
}

// Example: 1.5 MiB of garbage in a 3 MiB arena compacts, while 1 MiB in 3 MiB, or anything below 1
// MiB, does not. Every offset moves, so observers are told and earlier Text views become invalid.
void CatalogTree::MaybeCompactNames() {
  // Renames and deletions leave dead bytes behind; rewrite the arena once
  // they are the larger part, so long sessions do not grow without bound.
  if (garbageBytes_ < (1u << 20) || garbageBytes_ * 2 < names_.size()) return;
  std::string compact;
  compact.reserve(names_.size() - garbageBytes_);
  for (Node& n : nodes_) {
    if (n.parent == kFreed) continue;
    const uint32_t offset = static_cast<uint32_t>(compact.size());
    compact.append(names_, n.nameOffset, n.nameLength);
    n.nameOffset = offset;
  }
  names_ = std::move(compact);
  garbageBytes_ = 0;
  Notify([](CatalogTreeObserver& o) { o.NamesCompacted(); });
}

// Example: 1000 nodes wanted with 300 free slots reserves room for 700 more entries; the names are
// sized as if the garbage were gone.
void CatalogTree::ReserveNodes(size_t count, size_t nameBytes) {
  // Freed nodes are reused first; growing by doubling instead would leave up
  // to half of a big catalog's arrays unused.
  if (count > freeCount_) nodes_.reserve(nodes_.size() + count - freeCount_);
  names_.reserve(names_.size() - garbageBytes_ + nameBytes);
}

// Only the node's own parent link is checked: a detached holder is not live, while a node below it
// is.
bool CatalogTree::IsLive(NodeId node) const {
  return node < nodes_.size() && nodes_[node].parent != kFreed &&
         (node == root_ || nodes_[node].parent != kNoNode);
}

std::string_view CatalogTree::Text(NodeId node) const {
  const Node& n = nodes_[node];
  return std::string_view(names_).substr(n.nameOffset, n.nameLength);
}

size_t CatalogTree::ChildCount(NodeId node) const {
  size_t count = 0;
  for (NodeId c = nodes_[node].firstChild; c != kNoNode; c = nodes_[c].nextSibling) ++count;
  return count;
}

// Preorder successor within top. Example: from the last leaf of a folder it climbs to that folder
// and returns the folder's next sibling; top's own siblings are never reached.
NodeId CatalogTree::NextInTreeOrder(NodeId node, NodeId top) const {
  if (nodes_[node].firstChild != kNoNode) return nodes_[node].firstChild;
  while (node != top) {
    if (nodes_[node].nextSibling != kNoNode) return nodes_[node].nextSibling;
    node = nodes_[node].parent;
  }
  return kNoNode;
}

size_t CatalogTree::MemoryBytes() const {
  return nodes_.capacity() * sizeof(Node) + names_.capacity() +
         store_.capacity() * sizeof(StoredNode);
}

// --- Structure ---

void CatalogTree::ResetCatalogTree() {
  // With the arrays empty, the new root takes id 0; observers hear TreeReset only once it exists.
  nodes_.clear();
  names_.clear();
  garbageBytes_ = 0;
  freeList_ = kNoNode;
  freeCount_ = 0;
  sorted_ = true;
  root_ = NewNode(kRootText);
  Notify([](CatalogTreeObserver& o) { o.TreeReset(); });
}

void CatalogTree::ShowNoCatalogNode(std::string_view text) {
  ResetCatalogTree();
  AddFolderNode(root_, text);
}

// Drive nodes are named "[X:] - label", so the letter is the second character; here the match is
// case-sensitive and the first match wins.
NodeId CatalogTree::FindDriveNode(int driveIndex) const {
  const std::string letter = DriveLetter(driveIndex);
  if (letter.empty()) return kNoNode;
  for (NodeId c = nodes_[root_].firstChild; c != kNoNode; c = nodes_[c].nextSibling) {
    const std::string_view text = Text(c);
    if (text.size() >= 2 && text[1] == letter[0]) return c;
  }
  return kNoNode;
}

// Example: letter D with label "Data" adds "[D:] - Data" when no node for D exists; an existing
// node is reused emptied of its folders and keeps its old label.
NodeId CatalogTree::GetDriveNode(int driveIndex, const DriveSlot& slot) {
  const std::string letter = DriveLetter(driveIndex);
  if (letter.empty()) return kNoNode;
  const NodeId first = nodes_[root_].firstChild;
  if (first != kNoNode && nodes_[first].nextSibling == kNoNode && Text(first) == kNoCatalogText) {
    DeleteNode(first);
  }
  if (const NodeId existing = FindDriveNode(driveIndex); existing != kNoNode) {
    DeleteDescendants(existing);
    return existing;
  }
  return AddFolderNode(root_, "[" + letter + ":] - " + slot.label);
}

bool CatalogTree::RemoveDriveFromTree(int driveIndex, bool keepNode) {
  const NodeId drive = FindDriveNode(driveIndex);
  if (drive == kNoNode) return false;
  DeleteDescendants(drive);
  if (!keepNode) {
    DeleteNode(drive);
    Notify([driveIndex](CatalogTreeObserver& o) { o.DriveRemoved(driveIndex); });
  }
  return true;
}

NodeId CatalogTree::AddFolderNode(NodeId parent, std::string_view name) {
  const NodeId node = NewNode(name);
  Link(parent, node);
  sorted_ = false;
  Notify([node](CatalogTreeObserver& o) { o.SubtreeAdded(node); });
  return node;
}

// Observers are told before the unlink, while the subtree and its names are still in place.
void CatalogTree::DeleteNode(NodeId node) {
  if (!IsLive(node) || node == root_) return;
  Notify([node](CatalogTreeObserver& o) { o.SubtreeRemoving(node); });
  Unlink(node);
  FreeSubtree(node);
}

void CatalogTree::DeleteDescendants(NodeId node) {
  while (nodes_[node].firstChild != kNoNode) DeleteNode(nodes_[node].firstChild);
}

// Visits every slot, detached holders included. stable_sort keeps children with equal names in
// their current order, and the links are then rewritten from the sorted list; observers get one
// ChildrenReordered for the whole pass.
void CatalogTree::SortCatalogTree() {
  if (sorted_) return;
  std::vector<NodeId> children;
  for (NodeId parent = 0; parent < nodes_.size(); ++parent) {
    const Node& p = nodes_[parent];
    if (p.parent == kFreed || p.firstChild == kNoNode || p.firstChild == p.lastChild) continue;
    children.clear();
    for (NodeId c = p.firstChild; c != kNoNode; c = nodes_[c].nextSibling) children.push_back(c);
    const auto less = [this](NodeId a, NodeId b) { return CompareTextAscii(Text(a), Text(b)) < 0; };
    if (std::is_sorted(children.begin(), children.end(), less)) continue;
    std::stable_sort(children.begin(), children.end(), less);
    nodes_[parent].firstChild = children.front();
    nodes_[parent].lastChild = children.back();
    for (size_t i = 0; i + 1 < children.size(); ++i) {
      nodes_[children[i]].nextSibling = children[i + 1];
    }
    nodes_[children.back()].nextSibling = kNoNode;
  }
  sorted_ = true;
  Notify([](CatalogTreeObserver& o) { o.ChildrenReordered(); });
}

// --- Paths ---

NodeId CatalogTree::FindChild(NodeId parent, std::string_view name) const {
  for (NodeId c = nodes_[parent].firstChild; c != kNoNode; c = nodes_[c].nextSibling) {
    if (SameTextAscii(Text(c), name)) return c;
  }
  return kNoNode;
}

NodeId CatalogTree::FindNodeByPath(std::string_view path) const {
  // Only "X:\..." paths lie in a catalog; network paths and paths with an
  // empty component (a trailing or doubled backslash) never do.
  if (path.size() < 3 || path[1] != ':' || path[2] != '\\') return kNoNode;
  if (path.find("\\\\") != std::string_view::npos) return kNoNode;
  // The drive letter compares case-insensitively. Example: "c:\Users\x" finds "[C:] - ...", then
  // its child "Users", then "x"; a missing component ends the walk with kNoNode.
  NodeId node = kNoNode;
  for (NodeId c = nodes_[root_].firstChild; c != kNoNode; c = nodes_[c].nextSibling) {
    const std::string_view text = Text(c);
    if (text.size() >= 2 && AsciiUpper(text[1]) == AsciiUpper(path[0])) {
      node = c;
      break;
    }
  }
  if (node == kNoNode || path.size() == 3) return node;
  std::string_view rest = path.substr(3);
  while (node != kNoNode) {
    const size_t slash = rest.find('\\');
    const std::string_view component = rest.substr(0, slash);
    // Only a trailing backslash gets here, as in "C:\a\", which finds nothing.
    if (component.empty()) return kNoNode;
    node = FindChild(node, component);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return node;
}

NodeId CatalogTree::DriveNodeOf(NodeId node) const {
  if (!IsLive(node) || node == root_) return kNoNode;
  while (nodes_[node].parent != root_) node = nodes_[node].parent;
  return node;
}

char CatalogTree::DriveLetterOf(NodeId node) const {
  const NodeId drive = DriveNodeOf(node);
  if (drive == kNoNode) return 0;
  const std::string_view text = Text(drive);
  return text.size() >= 2 ? text[1] : 0;
}

// Example: "b" below "a" below "[C:] - Sys" gives "C:\a\b"; the drive node itself gives "C:\".
std::string CatalogTree::NodePath(NodeId node) const {
  const char letter = DriveLetterOf(node);
  if (letter == 0) return {};
  std::vector<std::string_view> parts;
  for (NodeId n = node; nodes_[n].parent != root_; n = nodes_[n].parent) parts.push_back(Text(n));
  std::string path{letter, ':', '\\'};
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (it != parts.rbegin()) path += '\\';
    path.append(*it);
  }
  return path;
}

// --- Live updates ---

bool CatalogTree::IsFolderNode(NodeId node) const {
  return IsLive(node) && node != root_ && nodes_[node].parent != root_;
}

bool CatalogTree::IsInSubtree(NodeId node, NodeId top) const {
  for (NodeId n = node; n != kNoNode; n = nodes_[n].parent) {
    if (n == top) return true;
  }
  return false;
}

NodeId CatalogTree::ParentOfPath(std::string_view path) const {
  return FindNodeByPath(ParentPath(path));
}

// If the last delete stored a subtree whose top has exactly this name, the add is taken as the
// second half of a move, and the stored folders come back under the new parent instead of an empty
// folder.
void CatalogTree::AddFolderByPath(std::string_view path) {
  const std::string_view name = LastPathComponent(path);
  if (name.empty()) return;
  const NodeId parent = ParentOfPath(path);
  if (parent == kNoNode) return;
  if (subtreePending_ && !store_.empty() && name == store_.front().name) {
    RestoreSubtree(parent, true);
    subtreePending_ = false;
    return;
  }
  AddFolderNode(parent, name);
}

void CatalogTree::DeleteFolderByPath(std::string_view path) {
  // A drive root or the root is never deleted: a bad report from a monitor
  // must not wipe a whole drive.
  const NodeId node = FindNodeByPath(path);
  if (!IsFolderNode(node)) return;
  // Only a folder with children is stored; any other delete ends a pending move.
  if (HasChildren(node)) {
    SaveSubtree(node);
    subtreePending_ = true;
  } else {
    subtreePending_ = false;
  }
  DeleteNode(node);
}

void CatalogTree::RenameFolderByPath(std::string_view oldPath, std::string_view newPath) {
  subtreePending_ = false;
  const NodeId node = FindNodeByPath(oldPath);
  // Only the last component of newPath is used; the folder stays below its current parent.
  const std::string_view name = LastPathComponent(newPath);
  if (!IsFolderNode(node) || name.empty()) return;
  SetName(node, name);
  MaybeCompactNames();
  sorted_ = false;
  Notify([node](CatalogTreeObserver& o) { o.NodeRenamed(node); });
}

void CatalogTree::MoveFolderByPath(std::string_view oldPath, std::string_view newPath) {
  subtreePending_ = false;
  const NodeId source = FindNodeByPath(oldPath);
  const std::string_view name = LastPathComponent(newPath);
  if (!IsFolderNode(source) || name.empty()) return;
  const NodeId destination = ParentOfPath(newPath);
  // Moving into a place outside the catalog (or into the folder itself)
  // takes the folder out of the catalog.
  if (destination == kNoNode || IsInSubtree(destination, source)) {
    DeleteNode(source);
    return;
  }
  SetName(source, name);
  MaybeCompactNames();
  // Link does not detach, so the node leaves its old parent's list first.
  Unlink(source);
  Link(destination, source);
  sorted_ = false;
  Notify([source](CatalogTreeObserver& o) { o.SubtreeMoved(source); });
}

// --- Subtree store ---

void CatalogTree::SaveSubtree(NodeId top) {
  // Stores names with depths in preorder, the top at depth 0. Example: A with children B (holding
  // D) and C is stored as A0, B1, D2, C1.
  store_.clear();
  std::vector<std::pair<NodeId, uint32_t>> pending{{top, 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    store_.push_back({std::string(Text(node)), depth});
    // Children pushed in reverse so they come out in order.
    const size_t mark = pending.size();
    for (NodeId c = nodes_[node].firstChild; c != kNoNode; c = nodes_[c].nextSibling) {
      pending.push_back({c, depth + 1});
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
  }
}

// Rebuilds below a detached holder, then hands over in one AdoptChildren. Example with A0, B1, D2,
// C1: path grows to [holder, A, B, D], and C trims it back to [holder, A] before joining A.
// Without the root, every depth drops by one.
void CatalogTree::RestoreSubtree(NodeId parent, bool withRoot) {
  if (store_.empty()) return;
  const NodeId holder = NewDetachedNode();
  std::vector<NodeId> path{holder};  // path[d] is the node at stored depth d
  for (size_t i = 0; i < store_.size(); ++i) {
    const StoredNode& s = store_[i];
    if (i == 0 && !withRoot) {
      continue;
    }
    const uint32_t depth = withRoot ? s.depth : s.depth - 1;
    path.resize(depth + 1);
    path.push_back(AppendChildQuietly(path[depth], s.name));
  }
  AdoptChildren(holder, parent);
}

// --- Bulk building ---

NodeId CatalogTree::NewDetachedNode() {
  // A node without a parent and with an empty name, used as a holder; IsLive reports it false.
  return NewNode({});
}

// No notification and no change to sorted_: the later AdoptChildren announces the whole build.
NodeId CatalogTree::AppendChildQuietly(NodeId parent, std::string_view name) {
  const NodeId node = NewNode(name);
  Link(parent, node);
  return node;
}

void CatalogTree::AdoptChildren(NodeId from, NodeId to, AdoptionExtra* extra) {
  std::vector<NodeId> moved;
  for (NodeId c = nodes_[from].firstChild; c != kNoNode; c = nodes_[c].nextSibling) {
    moved.push_back(c);
  }
  // Clearing the holder's child links first makes FreeSubtree below free the holder alone.
  nodes_[from].firstChild = nodes_[from].lastChild = kNoNode;
  for (NodeId c : moved) Link(to, c);
  FreeSubtree(from);
  if (moved.empty()) return;
  sorted_ = false;
  Notify([&](CatalogTreeObserver& o) { o.ChildrenAdopted(from, moved, extra); });
}

// Copies the folders below another tree's holder under a new detached holder here, appended past
// the free list.
NodeId CatalogTree::ImportDetached(const CatalogTree& source, NodeId sourceHolder) {
  size_t count = 0, bytes = 0;
  // Whether the nodes below the holder end the source's arrays in tree
  // order, names too, as a parse leaves them: then they are copied whole.
  bool inOrder = source.freeCount_ == 0;
  const NodeId firstChild = source.nodes_[sourceHolder].firstChild;
  const uint32_t firstName = firstChild == kNoNode ? 0 : source.nodes_[firstChild].nameOffset;
  // A parse leaves the holder followed by its folders in preorder, with names appended in order;
  // these checks confirm exactly that layout.
  for (NodeId n = firstChild; n != kNoNode; n = source.NextInTreeOrder(n, sourceHolder)) {
    inOrder = inOrder && n == sourceHolder + 1 + count &&
              source.nodes_[n].nameOffset == firstName + bytes;
    ++count;
    bytes += source.nodes_[n].nameLength;
  }
  inOrder = inOrder && sourceHolder + 1 + count == source.nodes_.size() &&
            firstName + bytes == source.names_.size();
  if (nodes_.size() + count + 1 >= kFreed) throw std::length_error("catalog tree is full");
  if (names_.size() + bytes > UINT32_MAX) throw std::length_error("catalog names are full");
  // Appended past the free list, so the ids follow one another.
  nodes_.reserve(nodes_.size() + count + 1);
  names_.reserve(names_.size() + bytes);
  const auto holder = static_cast<NodeId>(nodes_.size());
  nodes_.push_back({kNoNode, kNoNode, kNoNode, kNoNode, static_cast<uint32_t>(names_.size()), 0});
  if (count > 0 && inOrder) {
    // Example: source holder 1 and 500 nodes here give holder 500 and shift 499, so source node 2
    // becomes 501; kNoNode stays as it is.
    const NodeId shift = holder - sourceHolder;  // modulo 2^32, like the links
    const uint32_t nameShift = static_cast<uint32_t>(names_.size()) - firstName;
    const auto moved = [shift](NodeId id) { return id == kNoNode ? kNoNode : id + shift; };
    for (size_t i = sourceHolder + 1; i < source.nodes_.size(); ++i) {
      const Node& s = source.nodes_[i];
      nodes_.push_back({moved(s.parent), moved(s.firstChild), moved(s.lastChild),
                        moved(s.nextSibling), s.nameOffset + nameShift, s.nameLength});
    }
    names_.append(source.names_, firstName, bytes);
    nodes_[holder].firstChild = moved(source.nodes_[sourceHolder].firstChild);
    nodes_[holder].lastChild = moved(source.nodes_[sourceHolder].lastChild);
    return holder;
  }
  try {
    std::vector<NodeId> parents{holder};  // the copies of the current node's ancestors
    NodeId n = source.nodes_[sourceHolder].firstChild;
    while (n != kNoNode) {
      const Node& s = source.nodes_[n];
      const auto copy = static_cast<NodeId>(nodes_.size());
      nodes_.push_back(
          {kNoNode, kNoNode, kNoNode, kNoNode, static_cast<uint32_t>(names_.size()), s.nameLength});
      names_.append(source.names_, s.nameOffset, s.nameLength);
      Link(parents.back(), copy);
      if (s.firstChild != kNoNode) {
        parents.push_back(copy);
        n = s.firstChild;
        continue;
      }
      // At a leaf, climb until some ancestor has a next sibling, dropping one copied parent per
      // level; reaching the holder ends the walk.
      while (n != kNoNode && source.nodes_[n].nextSibling == kNoNode) {
        n = source.nodes_[n].parent;
        if (n == sourceHolder) {
          n = kNoNode;
        } else {
          parents.pop_back();
        }
      }
      if (n != kNoNode) n = source.nodes_[n].nextSibling;
    }
  } catch (...) {
    // The partial copy is freed before the exception passes on, so the tree holds no half import.
    FreeSubtree(holder);
    throw;
  }
  return holder;
}

}  // namespace dv
