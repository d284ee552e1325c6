#pragma once
// What the user does with favorites: add, edit and delete with their
// checks and questions, each accepted change saved at once.

#include <functional>
#include <string>
#include <string_view>

#include "favorites/favorites_file.h"
#include "favorites/favorites_tree.h"
#include "platform/file_system.h"
#include "platform/user_dialogs.h"

namespace dv {

struct FavoritesCommandsEnvironment {
  FavoritesTree& tree;
  FavoritesFile& file;
  FileSystem& fs;
  UserDialogs& dialogs;
  std::string filePath;
  // The open-folder picture of the colour scheme in force.
  std::function<int()> openFolderImage;
};

class FavoritesCommands {
 public:
  explicit FavoritesCommands(FavoritesCommandsEnvironment env) : env_(std::move(env)) {}

  // Validates the trimmed path (not empty, no node with the same text
  // without regard to case, the folder exists or the user adds it anyway),
  // adds it under the root, saves and sorts. True when it was added.
  bool AddFavorite(std::string_view path);
  // The same checks for the selected entry's new text, except that the
  // duplicate test respects case and skips the entry itself.
  bool EditFavorite(FavoriteId selected, std::string_view newPath);
  // Asks, then removes the entry and saves. True when it was removed.
  bool DeleteFavorite(FavoriteId selected);

  // Whether the selected node may be edited: nothing for no selection and
  // the root; the documents entry says why not.
  bool MayEdit(FavoriteId selected);

  // "Favorites : " + the number of nodes, the root and documents entry too.
  std::string CountText() const;

 private:
  bool Validate(std::string_view trimmed, FavoriteId skip, bool add);
  void Save();

  FavoritesCommandsEnvironment env_;
};

}  // namespace dv
