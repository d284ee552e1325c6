#pragma once
// The catalog tree: root "My PC", one node per catalogued drive, and the
// drives' folders below. Nodes live in one array (links by index) with their
// names in one byte arena, so a million folders cost a few tens of MB and a
// walk touches contiguous memory. Node ids stay valid until the node is
// deleted; freed ids are reused.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/drive_table.h"

namespace dv {

using NodeId = uint32_t;
inline constexpr NodeId kNoNode = UINT32_MAX;

inline constexpr std::string_view kRootText = "My PC";
inline constexpr std::string_view kNoCatalogText =
    "No drive catalog found. Please, use \"Catalog -> Add/Refresh drive catalog ...\" to create "
    "drive's catalog";

// What an observer made for a detached subtree ahead of its adoption (on a
// loader's thread), so that it need not do the work again on the main
// thread: the search's data for a parsed catalog.
class AdoptionExtra {
 public:
  virtual ~AdoptionExtra() = default;
};

// Told about every change, so that views and search data can follow. A
// subtree event covers the node and all its descendants.
class CatalogTreeObserver {
 public:
  virtual ~CatalogTreeObserver() = default;
  virtual void TreeReset() {}
  virtual void SubtreeAdded(NodeId /*node*/) {}
  // AdoptChildren moved the holder's children (now its freed id) in; each
  // is a subtree added. extra, when given, was made for the holder.
  virtual void ChildrenAdopted(NodeId /*holder*/, std::span<const NodeId> moved,
                               AdoptionExtra* /*extra*/) {
    for (NodeId node : moved) SubtreeAdded(node);
  }
  virtual void SubtreeRemoving(NodeId /*node*/) {}  // still intact during the call
  virtual void SubtreeMoved(NodeId /*node*/) {}     // same ids, new parent
  virtual void NodeRenamed(NodeId /*node*/) {}
  virtual void ChildrenReordered() {}
  // A drive node went away: results that point into it are stale.
  virtual void DriveRemoved(int /*driveIndex*/) {}
  // The name arena was rewritten: every NameOffset changed.
  virtual void NamesCompacted() {}
};

class CatalogTree {
 public:
  CatalogTree();

  void AddObserver(CatalogTreeObserver* observer);
  void RemoveObserver(CatalogTreeObserver* observer);

  // --- Structure ---
  void ResetCatalogTree();
  void ShowNoCatalogNode(std::string_view text);
  NodeId Root() const { return root_; }
  NodeId FindDriveNode(int driveIndex) const;
  // The slot's drive node, emptied; created (and the placeholder removed)
  // when there is none. An existing node keeps its first caption.
  NodeId GetDriveNode(int driveIndex, const DriveSlot& slot);
  bool RemoveDriveFromTree(int driveIndex, bool keepNode);
  NodeId AddFolderNode(NodeId parent, std::string_view name);
  void DeleteNode(NodeId node);  // with its descendants
  void DeleteDescendants(NodeId node);
  void SortCatalogTree();

  // --- Paths ---
  NodeId FindNodeByPath(std::string_view path) const;
  std::string NodePath(NodeId node) const;
  // The letter of the drive a node lies on, or 0 for the root and placeholder.
  char DriveLetterOf(NodeId node) const;
  NodeId DriveNodeOf(NodeId node) const;

  // --- Live updates from the change monitor ---
  void AddFolderByPath(std::string_view path);
  void DeleteFolderByPath(std::string_view path);
  void RenameFolderByPath(std::string_view oldPath, std::string_view newPath);
  void MoveFolderByPath(std::string_view oldPath, std::string_view newPath);

  // --- Subtree store ---
  void SaveSubtree(NodeId node);
  void RestoreSubtree(NodeId parent, bool withRoot);
  bool SubtreePending() const { return subtreePending_; }
  bool HasStoredSubtree() const { return !store_.empty(); }

  // --- Reading ---
  // Views into the arena are valid until the next change of the tree.
  std::string_view Text(NodeId node) const;
  // Every node's name lies in one byte arena (dead names too), for scans
  // that read it in place. New names are always appended at its end.
  std::string_view NameArena() const { return names_; }
  uint32_t NameOffset(NodeId node) const { return nodes_[node].nameOffset; }
  NodeId Parent(NodeId node) const { return nodes_[node].parent; }
  NodeId FirstChild(NodeId node) const { return nodes_[node].firstChild; }
  NodeId NextSibling(NodeId node) const { return nodes_[node].nextSibling; }
  bool HasChildren(NodeId node) const { return nodes_[node].firstChild != kNoNode; }
  // Asks for a node's record and name ahead of a walk that will read them.
  void Prefetch(NodeId node) const { __builtin_prefetch(&nodes_[node]); }
  void PrefetchName(NodeId node) const {
    __builtin_prefetch(names_.data() + nodes_[node].nameOffset);
  }
  size_t ChildCount(NodeId node) const;
  bool IsLive(NodeId node) const;
  bool IsDriveNode(NodeId node) const { return IsLive(node) && nodes_[node].parent == root_; }
  // Next node in tree order (parents before children, siblings in order)
  // within the subtree of top; kNoNode after the last.
  NodeId NextInTreeOrder(NodeId node, NodeId top) const;
  size_t NodeCount() const { return nodes_.size() - freeCount_; }
  size_t NodeCapacity() const { return nodes_.size(); }
  size_t MemoryBytes() const;

  // Bulk building for loaders and scanners: no observer is told, and the
  // nodes hang below a detached parent until AdoptChildren moves them in.
  NodeId NewDetachedNode();
  NodeId AppendChildQuietly(NodeId parent, std::string_view name);
  // Moves all children of from (in order) to the end of to's children, then
  // frees from; observers hear ChildrenAdopted with the extra.
  void AdoptChildren(NodeId from, NodeId to, AdoptionExtra* extra = nullptr);
  // A new detached holder with a copy of the folders below another tree's
  // holder: they take the ids after the holder's, one by one in tree order,
  // so work made on the other tree can be mapped by position.
  NodeId ImportDetached(const CatalogTree& source, NodeId sourceHolder);
  void DiscardDetached(NodeId holder) { FreeSubtree(holder); }
  void ReserveNodes(size_t count, size_t nameBytes);

 private:
  struct Node {
    NodeId parent;
    NodeId firstChild;
    NodeId lastChild;
    NodeId nextSibling;
    uint32_t nameOffset;
    uint32_t nameLength;
  };
  static constexpr NodeId kFreed = UINT32_MAX - 1;

  struct StoredNode {  // subtree store, in tree order
    std::string name;
    uint32_t depth;
  };

  NodeId NewNode(std::string_view name);
  void SetName(NodeId node, std::string_view name);
  void Link(NodeId parent, NodeId child);
  void Unlink(NodeId child);
  void FreeSubtree(NodeId node);
  NodeId FindChild(NodeId parent, std::string_view name) const;
  NodeId ParentOfPath(std::string_view path) const;
  bool IsFolderNode(NodeId node) const;
  bool IsInSubtree(NodeId node, NodeId top) const;
  void MaybeCompactNames();
  template <typename F>
  void Notify(F&& f);

  std::vector<Node> nodes_;
  std::string names_;
  size_t garbageBytes_ = 0;
  NodeId freeList_ = kNoNode;
  size_t freeCount_ = 0;
  NodeId root_ = kNoNode;
  bool sorted_ = true;

  std::vector<StoredNode> store_;
  bool subtreePending_ = false;

  std::vector<CatalogTreeObserver*> observers_;
};

// Last component of a path ("C:\\Data\\New" gives "New").
std::string_view LastPathComponent(std::string_view path);
// The path without its last component ("C:\\Data\\New" gives "C:\\Data",
// "C:\\New" gives "C:\\").
std::string_view ParentPath(std::string_view path);

}  // namespace dv
