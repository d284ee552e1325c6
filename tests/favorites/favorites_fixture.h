/*
 * Builds a favorites tree, its file loader and its commands over an in-memory file system and
 * dialogs that record what they showed. Tests can put a favorites file on the fake file system,
 * load it into the tree, run commands, and read back the root's entries and the messages shown.
 */
#pragma once
// A favorites tree with its file on the in-memory file system and dialogs
// that record what they showed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/disk_tree_model.h"
#include "favorites/favorites_commands.h"
#include "favorites/favorites_file.h"
#include "favorites/favorites_tree.h"
#include "support/fake_file_system.h"
#include "support/platform_xml.h"
#include "support/recording_dialogs.h"

namespace dv::test {

inline constexpr char kFavoritesPath[] =
    "C:\\Users\\u\\AppData\\Halvorn\\Dirvane\\DV_Favorites.XML";
inline constexpr char kFavoritesBadPath[] =
    "C:\\Users\\u\\AppData\\Halvorn\\Dirvane\\DV_Favorites.BAD";
inline constexpr char kDocumentsFolder[] = "C:\\Users\\u\\My Documents";
inline constexpr char kProgramPath[] = "C:\\Program Files\\Dirvane\\Dirvane.exe";

class FavoritesTest : public ::testing::Test {
 protected:
  // The initializers run in declaration order, so fs_, dialogs_, xml_ and tree_ already exist when
  // file_ and commands_ bind to them. The commands ask the lambda for an image index and always
  // get the orange open-folder one.
  FavoritesTest()
      : xml_(MakePlatformXml()),
        file_(FavoritesFileEnvironment{fs_, *xml_, dialogs_, kProgramPath}),
        commands_(FavoritesCommandsEnvironment{tree_, file_, fs_, dialogs_, kFavoritesPath,
                                               [] { return kImageOpenFolderOrange; }}) {}

  // Reads kFavoritesPath from fs_ into tree_, passing the documents folder and the blue
  // open-folder image through, and returns the loader's result; the file must be put on fs_ first.
  bool Load() { return file_.Load(kFavoritesPath, tree_, kDocumentsFolder, kImageOpenFolderBlue); }

  // The texts of the root's children in order.
  std::vector<std::string> Entries() const {
    std::vector<std::string> texts;
    for (FavoriteId id : tree_.Children(tree_.Root())) texts.push_back(tree_.Text(id));
    return texts;
  }
  // The text of every message dialogs_ recorded, in the order it was shown.
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : dialogs_.shown) texts.push_back(m.text);
    return texts;
  }

  FakeFileSystem fs_;
  RecordingDialogs dialogs_;
  std::unique_ptr<XmlFactory> xml_;
  FavoritesTree tree_;
  FavoritesFile file_;
  FavoritesCommands commands_;
};

}  // namespace dv::test
