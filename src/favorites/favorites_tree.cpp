/*
 * Keeps the favorites as a vector of nodes indexed by FavoriteId, each with its parent and its
 * ordered child ids. Removed nodes stay in the vector marked dead, so ids are never reused and
 * Contains guards every lookup. Each mutating method ends in Changed. Changed calls onChanged at
 * once, or, while a ChangeBatch is open, only marks the change for the batch's end.
 */
#include "favorites/favorites_tree.h"

#include <algorithm>
#include <stdexcept>

#include "catalog/disk_tree_model.h"
#include "common/ascii.h"

namespace dv {

bool FavoriteTextBefore(std::string_view a, std::string_view b) {
  const int folded = CompareTextAscii(a, b);
  // When folding makes two texts equal, byte order decides, so the order is total: "ABC" comes
  // before "abc" because 'A' is below 'a'.
  return folded != 0 ? folded < 0 : a < b;
}

std::string FoldedPath(std::string_view path) {
  std::string folded(TrimBlanks(path));
  for (char& c : folded) {
    // Only ASCII capitals change; every other byte, non-ASCII ones included, stays as it is.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return folded;
}

void FavoritesTree::Reset(std::string_view documentsFolder) {
  nodes_.clear();
  count_ = 0;
  documentsFolder_ = std::string(documentsFolder);
  // Trailing backslashes are dropped before taking the last component. "C:\Users\Docs\" gives "
  // Docs", a folder without a backslash is used whole, and an empty one gives " ".
  std::string_view folder = documentsFolder;
  while (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
  const size_t slash = folder.find_last_of('\\');
  const std::string_view last = slash == std::string_view::npos ? folder : folder.substr(slash + 1);

  nodes_.push_back(
      {kFavoritesRootText, FavoriteKind::kRoot, kImageFavoritesRoot, kNoFavorite, {}, true});
  // Right after a Reset, the root is id 0 and the documents entry is id 1.
  root_ = 0;
  nodes_.push_back(
      {" " + std::string(last), FavoriteKind::kDocuments, kImageMyDocuments, root_, {}, true});
  documents_ = 1;
  nodes_[root_].children.push_back(documents_);
  count_ = 2;
  Changed();
}

FavoriteId FavoritesTree::Add(FavoriteId parent, std::string text, int selectedImage) {
  // A dead or unknown parent adds nothing and reports no change.
  if (!Contains(parent)) return kNoFavorite;
  // Ids grow with the vector even after removals, so a removed id never comes back.
  const auto id = static_cast<FavoriteId>(nodes_.size());
  nodes_.push_back({std::move(text), FavoriteKind::kFavorite, selectedImage, parent, {}, true});
  nodes_[parent].children.push_back(id);
  ++count_;
  Changed();
  return id;
}

void FavoritesTree::Remove(FavoriteId id) {
  if (!Contains(id) || id == root_) return;
  auto& siblings = nodes_[nodes_[id].parent].children;
  // Detached first, so the parent no longer lists the removed subtree.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
  std::vector<FavoriteId> pending{id};
  // Walks the subtree with a stack, marking each node dead and taking one off count_ per node.
  while (!pending.empty()) {
    const FavoriteId next = pending.back();
    pending.pop_back();
    Node& node = nodes_[next];
    node.alive = false;
    --count_;
    pending.insert(pending.end(), node.children.begin(), node.children.end());
    node.children.clear();
  }
  // Removing the documents entry leaves DocumentsEntry() as kNoFavorite.
  if (id == documents_) documents_ = kNoFavorite;
  Changed();
}

void FavoritesTree::SetText(FavoriteId id, std::string text) {
  if (!Contains(id)) return;
  nodes_[id].text = std::move(text);
  Changed();
}

void FavoritesTree::Sort() {
  for (Node& node : nodes_) {
    if (!node.alive) continue;
    // The sort is stable, so children whose texts tie keep their earlier order.
    std::stable_sort(node.children.begin(), node.children.end(),
                     [this](FavoriteId a, FavoriteId b) {
                       return FavoriteTextBefore(nodes_[a].text, nodes_[b].text);
                     });
  }
  Changed();
}

bool FavoritesTree::Contains(FavoriteId id) const {
  return id >= 0 && static_cast<size_t>(id) < nodes_.size() && nodes_[id].alive;
}

const FavoritesTree::Node& FavoritesTree::At(FavoriteId id) const {
  // Ids of removed nodes throw, as do ids out of range.
  if (!Contains(id)) throw std::out_of_range("no such favorites node");
  return nodes_[id];
}

const std::string& FavoritesTree::Text(FavoriteId id) const {
  return At(id).text;
}

FavoriteKind FavoritesTree::Kind(FavoriteId id) const {
  return At(id).kind;
}

int FavoritesTree::SelectedImage(FavoriteId id) const {
  return At(id).selectedImage;
}

const std::vector<FavoriteId>& FavoritesTree::Children(FavoriteId id) const {
  return At(id).children;
}

FavoriteId FavoritesTree::ParentOf(FavoriteId id) const {
  return At(id).parent;
}

std::vector<FavoriteId> FavoritesTree::InTreeOrder() const {
  std::vector<FavoriteId> order;
  if (!Contains(root_)) return order;
  std::vector<FavoriteId> pending{root_};
  while (!pending.empty()) {
    const FavoriteId id = pending.back();
    pending.pop_back();
    order.push_back(id);
    const auto& children = nodes_[id].children;
    // Children are pushed reversed so the first child is popped next. A root with A (holding A1)
    // and B yields root, A, A1, B.
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return order;
}

std::string FavoritesTree::EntryTarget(FavoriteId id) const {
  if (!Contains(id)) return {};
  switch (nodes_[id].kind) {
    case FavoriteKind::kRoot:
      return {};
    case FavoriteKind::kDocuments:
      return documentsFolder_;
    case FavoriteKind::kFavorite:
      break;
  }
  // A favorite's text is its folder path.
  return nodes_[id].text;
}

FavoriteId FavoritesTree::FindPath(std::string_view path) const {
  const std::string wanted = FoldedPath(path);
  // Compares the labels of every node, the root and the documents entry included, not
  // documentsFolder_.
  for (FavoriteId id : InTreeOrder()) {
    if (FoldedPath(nodes_[id].text) == wanted) return id;
  }
  return kNoFavorite;
}

void FavoritesTree::Changed() {
  // Inside a batch the call is deferred; ChangeBatch's destructor calls Changed again once the
  // last batch closes.
  if (batches_ > 0) {
    changedInBatch_ = true;
    return;
  }
  if (onChanged) onChanged();
}

}  // namespace dv
