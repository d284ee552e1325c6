#pragma once
// DV_Favorites.XML: the favorites tree to and from its file. The document
// element DirvaneData holds one item per stored node (text = the node's
// text), the root "Favorites" first; the documents entry is never stored.

#include <string>

#include "favorites/favorites_tree.h"
#include "platform/file_system.h"
#include "platform/user_dialogs.h"
#include "platform/xml.h"

namespace dv {

inline constexpr char kFavoritesFileName[] = "DV_Favorites.XML";

struct FavoritesFileEnvironment {
  FileSystem& fs;
  XmlFactory& xml;
  UserDialogs& dialogs;
  std::string programPath;  // written as DirvaneData's app attribute
};

class FavoritesFile {
 public:
  explicit FavoritesFile(FavoritesFileEnvironment env) : env_(std::move(env)) {}

  // Rebuilds tree from the file: the root, the documents entry of
  // documentsFolder, then the stored entries (nested items nested), each
  // with openFolderImage as its selected picture. A missing file is created.
  // A file that cannot be read or parsed is moved aside to the .BAD name and
  // the user is told where it is; false then, and the tree holds only the
  // root and the documents entry.
  bool Load(const std::string& path, FavoritesTree& tree, const std::string& documentsFolder,
            int openFolderImage);
  // Writes the whole tree (flattened, in tree order) through an atomic
  // replace. A failure is shown to the user; the old file stays whole. Never
  // writes over a file that failed to load and could not be moved aside.
  bool Save(const std::string& path, const FavoritesTree& tree);

 private:
  // Moves an unreadable file aside; false (and the user told) when it stays.
  bool KeepDamagedFile(const std::string& path, const std::string& reason);

  FavoritesFileEnvironment env_;
  // A file that failed to load is still at this path: saving must move it
  // aside first.
  std::string unreadablePath_;
};

}  // namespace dv
