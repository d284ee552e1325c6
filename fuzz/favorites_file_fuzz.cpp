// The favorites file: any file loads (or is moved aside, the tree left with
// the root and the documents entry) without a crash; what loaded is saved,
// and the saved file loads back to the same entries and saves to the same
// bytes.

#include "favorites/favorites_file.h"
#include "fuzz_support.h"
#include "platform/native/libxml2_xml.h"
#include "support/fake_file_system.h"

namespace {

constexpr char kPath[] = "C:\\Users\\al\\AppData\\Roaming\\Dirvane\\DV_Favorites.XML";
constexpr char kDocuments[] = "C:\\Users\\al\\Documents";
constexpr int kOpenFolderImage = 7;

// The entries' texts in tree order, the root and the documents entry left
// out. The file keeps no nesting, so a "Favorites" entry below the first
// level reads as a stored root next time: those are counted apart.
std::vector<std::string> StoredEntries(const dv::FavoritesTree& tree, size_t* namedAsRoot) {
  std::vector<std::string> texts;
  for (dv::FavoriteId id : tree.InTreeOrder()) {
    if (tree.Kind(id) != dv::FavoriteKind::kFavorite) continue;
    if (tree.Text(id) == dv::kFavoritesRootText) {
      ++*namedAsRoot;
      continue;
    }
    texts.push_back(tree.Text(id));
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dv;
  using namespace dv::fuzz;
  test::FakeFileSystem fs;
  LibXml2Factory xml;
  QuietDialogs dialogs;
  FavoritesFile file({fs, xml, dialogs, "C:\\Dirvane\\Dirvane.exe"});
  FavoritesTree tree;
  const std::string input(reinterpret_cast<const char*>(data), size);
  fs.Put(kPath, input);

  if (!file.Load(kPath, tree, kDocuments, kOpenFolderImage)) {
    // Moved aside whole, the user told, the tree as if the file were empty.
    DV_FUZZ_CHECK(dialogs.told == 1);
    DV_FUZZ_CHECK(fs.Get(DamagedFileName(kPath)) == input);
    DV_FUZZ_CHECK(tree.Count() == 2);
    return 0;
  }
  DV_FUZZ_CHECK(dialogs.told == 0);
  DV_FUZZ_CHECK(fs.Get(kPath) == input);  // a good file is not rewritten by a load
  for (FavoriteId id : tree.InTreeOrder()) {
    DV_FUZZ_CHECK(id == tree.Root() || tree.Contains(tree.ParentOf(id)));
    if (tree.Kind(id) == FavoriteKind::kFavorite) {
      DV_FUZZ_CHECK(tree.SelectedImage(id) == kOpenFolderImage);
    }
  }

  // What was loaded can be saved.
  DV_FUZZ_CHECK(file.Save(kPath, tree));
  DV_FUZZ_CHECK(dialogs.told == 0);
  const std::string saved = fs.Get(kPath);
  FavoritesTree again;
  DV_FUZZ_CHECK(file.Load(kPath, again, kDocuments, kOpenFolderImage));
  size_t namedAsRoot = 0;
  DV_FUZZ_CHECK(StoredEntries(again, &namedAsRoot) == StoredEntries(tree, &namedAsRoot));
  DV_FUZZ_CHECK(file.Save(kPath, again));
  if (namedAsRoot == 0) DV_FUZZ_CHECK(fs.Get(kPath) == saved);
  DV_FUZZ_CHECK(dialogs.told == 0);
  return 0;
}
