#pragma once
// tvFavoriteFolders' content: one root "Favorites", the documents entry under
// it and the user's favorite folders. Nodes keep stable ids, so a view can
// hold them across sorting and changes. Main thread only.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

inline constexpr char kFavoritesRootText[] = "Favorites";

enum class FavoriteKind { kRoot, kDocuments, kFavorite };

using FavoriteId = int;
inline constexpr FavoriteId kNoFavorite = -1;

class FavoritesTree {
 public:
  // Only the root and the documents entry, labelled " " + the last component
  // of documentsFolder.
  void Reset(std::string_view documentsFolder);

  FavoriteId Root() const { return root_; }
  FavoriteId DocumentsEntry() const { return documents_; }
  const std::string& DocumentsFolder() const { return documentsFolder_; }

  // A favorite entry under parent; selectedImage is the open-folder picture
  // in force now.
  FavoriteId Add(FavoriteId parent, std::string text, int selectedImage);
  // Removes the node with everything below it (never the root).
  void Remove(FavoriteId id);
  void SetText(FavoriteId id, std::string text);
  // Children sorted by text at every level.
  void Sort();

  bool Contains(FavoriteId id) const;
  const std::string& Text(FavoriteId id) const;
  FavoriteKind Kind(FavoriteId id) const;
  int SelectedImage(FavoriteId id) const;
  const std::vector<FavoriteId>& Children(FavoriteId id) const;
  FavoriteId ParentOf(FavoriteId id) const;
  // Every node, the root first, each followed by its children in order.
  std::vector<FavoriteId> InTreeOrder() const;
  // Nodes of the tree, the root and the documents entry included.
  size_t Count() const { return count_; }

  // The folder a node stands for: the documents folder for the documents
  // entry, the text of a favorite, nothing for the root.
  std::string EntryTarget(FavoriteId id) const;
  // The first node in tree order whose trimmed text equals the trimmed path
  // when both are lower-cased; kNoFavorite when none does.
  FavoriteId FindPath(std::string_view path) const;

  // Called after every change (views rebuild from the tree).
  std::function<void()> onChanged;

  // Holds onChanged back for a scope (a load) and calls it once at its end
  // when anything changed.
  class ChangeBatch {
   public:
    explicit ChangeBatch(FavoritesTree& tree) : tree_(tree) { ++tree_.batches_; }
    ~ChangeBatch() {
      if (--tree_.batches_ == 0 && tree_.changedInBatch_) {
        tree_.changedInBatch_ = false;
        tree_.Changed();
      }
    }
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

   private:
    FavoritesTree& tree_;
  };

 private:
  struct Node {
    std::string text;
    FavoriteKind kind = FavoriteKind::kFavorite;
    int selectedImage = 0;
    FavoriteId parent = kNoFavorite;
    std::vector<FavoriteId> children;
    bool alive = false;
  };
  const Node& At(FavoriteId id) const;
  void Changed();

  std::vector<Node> nodes_;
  FavoriteId root_ = kNoFavorite;
  FavoriteId documents_ = kNoFavorite;
  std::string documentsFolder_;
  size_t count_ = 0;
  int batches_ = 0;
  bool changedInBatch_ = false;
};

// Texts in the order of the favorites tree: letters compare without case,
// the rest by code, so the documents entry's leading blank sorts first.
bool FavoriteTextBefore(std::string_view a, std::string_view b);

// Trimmed and with A to Z lower-cased, as the duplicate test compares paths.
std::string FoldedPath(std::string_view path);

}  // namespace dv
