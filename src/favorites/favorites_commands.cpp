/*
 * Carries out the user's add, edit and delete of favorites on the shared tree. Validate holds the
 * checks that adding and editing share. Each accepted change is made inside a ChangeBatch on the
 * tree and saved to filePath at once, and each refusal or question goes through the dialogs.
 */
#include "favorites/favorites_commands.h"

#include "common/ascii.h"

namespace dv {
namespace {

constexpr char kCr[] = "\r";

}  // namespace

bool FavoritesCommands::Validate(std::string_view trimmed, FavoriteId skip, bool add) {
  UserDialogs& dialogs = env_.dialogs;
  const std::string path(trimmed);
  // An empty path is refused with a warning before any other check.
  if (path.empty()) {
    dialogs.ShowTypedMessage("Path is Empty" + std::string(kCr) + "Please, enter a valid Path",
                             MessageType::kWarning, MessageButtons::kOk);
    return false;
  }
  // Adding ignores letter case; editing does not.
  const std::string wanted = add ? FoldedPath(path) : path;
  // Every node is compared in tree order, the root and the documents entry included.
  for (FavoriteId id : env_.tree.InTreeOrder()) {
    // Editing skips the entry being changed, and adding passes kNoFavorite.
    if (id == skip) continue;
    const std::string& text = env_.tree.Text(id);
    // Adding compares the FoldedPath forms of both texts; editing compares the new path with each
    // stored text after TrimBlanks.
    const std::string other = add ? FoldedPath(text) : std::string(TrimBlanks(text));
    if (other != wanted) continue;
    dialogs.ShowTypedMessage(
        "Path [" + path + "] already exists." + (add ? "\r\r" : "\r") +
            (add ? "Please, enter a different path" : "Please, enter a new path"),
        MessageType::kWarning, MessageButtons::kYes);
    return false;
  }
  if (!env_.fs.DirectoryExists(path)) {
    const int answer =
        dialogs.ShowTypedMessage("Cannot access path: [" + path + "]" + (add ? "\r\r" : "\r") +
                                     (add ? "Add entry anyway ?" : "Replace entry anyway ?"),
                                 MessageType::kWarning, MessageButtons::kYesNo);
    // Only an explicit No refuses a folder that cannot be reached; any other answer keeps it.
    if (answer == kResultNo) return false;
  }
  return true;
}

void FavoritesCommands::Save() {
  // A failure is reported by the file; the tree keeps the change.
  env_.file.Save(env_.filePath, env_.tree);
}

bool FavoritesCommands::AddFavorite(std::string_view path) {
  const std::string_view trimmed = TrimBlanks(path);
  if (!Validate(trimmed, kNoFavorite, true)) return false;
  // Without an openFolderImage callback the entry gets picture 0.
  const int picture = env_.openFolderImage ? env_.openFolderImage() : 0;
  // The batch lives until the function returns, so it covers the add, the sort and the save.
  const FavoritesTree::ChangeBatch batch(env_.tree);
  env_.tree.Add(env_.tree.Root(), std::string(trimmed), picture);
  // Sorted first, so the file lists the entries in the tree's order.
  env_.tree.Sort();
  Save();
  return true;
}

bool FavoritesCommands::EditFavorite(FavoriteId selected, std::string_view newPath) {
  // Unknown ids and nodes that are not plain favorites are refused without a message.
  if (!env_.tree.Contains(selected) || env_.tree.Kind(selected) != FavoriteKind::kFavorite) {
    return false;
  }
  const std::string_view trimmed = TrimBlanks(newPath);
  if (!Validate(trimmed, selected, false)) return false;
  const FavoritesTree::ChangeBatch batch(env_.tree);
  env_.tree.SetText(selected, std::string(trimmed));
  env_.tree.Sort();
  Save();
  return true;
}

bool FavoritesCommands::MayEdit(FavoriteId selected) {
  if (!env_.tree.Contains(selected)) return false;
  switch (env_.tree.Kind(selected)) {
    // The root is refused silently, and the documents entry with a message.
    case FavoriteKind::kRoot:
      return false;
    case FavoriteKind::kDocuments:
      env_.dialogs.ShowTypedMessage("\"My Documents\" cannot be edited.", MessageType::kInformation,
                                    MessageButtons::kOk);
      return false;
    case FavoriteKind::kFavorite:
      break;
  }
  return true;
}

bool FavoritesCommands::DeleteFavorite(FavoriteId selected) {
  if (!env_.tree.Contains(selected)) return false;
  switch (env_.tree.Kind(selected)) {
    case FavoriteKind::kRoot:
      return false;
    case FavoriteKind::kDocuments:
      env_.dialogs.ShowTypedMessage("\"My Documents\" cannot be deleted.",
                                    MessageType::kInformation, MessageButtons::kOk);
      return false;
    case FavoriteKind::kFavorite:
      break;
  }
  const int answer =
      env_.dialogs.ShowTypedMessage("Delete entry : [" + env_.tree.Text(selected) + "]?",
                                    MessageType::kConfirmation, MessageButtons::kYesNo);
  // Any answer but Yes leaves the entry in place.
  if (answer != kResultYes) return false;
  env_.tree.Remove(selected);
  Save();
  return true;
}

std::string FavoritesCommands::CountText() const {
  // The count is the tree's Count, so it includes the root and the documents entry.
  return "Favorites : " + std::to_string(env_.tree.Count());
}

}  // namespace dv
