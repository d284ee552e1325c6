#pragma once
// The "  Favorites  " page: the buttons Explore, Search ..., Add ..., Edit
// ... and Delete over tvFavoriteFolders, the favorites tree, with its
// context menu. The tree control is rebuilt from the model whenever the
// model changes (favorites are few).

#include <windows.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "favorites/favorites_commands.h"
#include "favorites/favorites_tree.h"
#include "favorites/win32/favorite_dialog.h"
#include "looks/win32/scheme_follower.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {

inline constexpr wchar_t kFavoritesPageClass[] = L"DvFavoritesPage";

// What the page asks of the rest of the program.
class FavoritesPageHooks {
 public:
  virtual ~FavoritesPageHooks() = default;
  // Explore with the auto-hide rule of the folder actions.
  virtual void ExploreFolder(const std::string& path) = 0;
  virtual void SearchFilesInFolder(const std::string& path) = 0;
  virtual void OpenCommandPrompt(const std::string& path) = 0;
  virtual void CopyPathToClipboard(const std::string& path) = 0;
  virtual void HideMain() = 0;
  virtual void ShowPath(const std::string& path) = 0;
};

// Buttons and context menu items (WM_COMMAND to the page).
enum FavoritesCommand : int {
  kCmdFavoritesExplore = 42001,  // bbtnExploreFav
  kCmdFavoritesSearch,           // bbtnSearchFavorites
  kCmdFavoritesAdd,              // bbtnAdd, AddFavorite1
  kCmdFavoritesEdit,             // bbtnEdit, EditFavorite1
  kCmdFavoritesDelete,           // bbtnDelete, DeleteFavorite1
  kCmdFavoritesMenuExplore,      // MenuItemFavExplore
  kCmdFavoritesMenuSearch,       // MenuItemFavSearch
  kCmdFavoritesMenuCommand,      // MenuItemFavCommand
  kCmdFavoritesMenuClipboard,    // MenuItemFavClipboard
};

class FavoritesPage final : private Window {
 public:
  // images: imgListDiskTree, kept alive by the caller.
  FavoritesPage(HWND parent, FavoritesTree& tree, FavoritesCommands& commands, HIMAGELIST images,
                FavoritesPageHooks& hooks);
  ~FavoritesPage() override;

  HWND Window() const { return Handle(); }
  HWND TreeControl() const { return treeControl_; }

  // The model's nodes as tree items, the root expanded with everything below.
  void Rebuild();
  FavoriteId Selected() const;
  void Select(FavoriteId id);
  // The first node whose text is the path (case and blanks aside).
  void SelectPath(const std::string& path);
  void Focus();
  // The main window's colour scheme, as its follower shows it now: the
  // page's background, the tree's colours and the favorites' open-folder
  // picture; the add and edit dialogs open in the scheme in force. Again
  // after each change; the page keeps the follower.
  void FollowScheme(const SchemeFollower& scheme);

  // Applies the menu's enable rule for the selection and gives the menu.
  HMENU PrepareContextMenu();
  void RunCommand(int command);
  // Replacements for tests: the context menu's tracking and the dialog.
  using MenuTracker = std::function<int(HMENU menu, POINT screen)>;
  void SetMenuTracker(MenuTracker tracker) { menuTracker_ = std::move(tracker); }
  using DialogRunner = std::function<bool(FavoriteDialogMode mode, const std::string& text,
                                          const FavoriteAccept& accept)>;
  void SetDialogRunner(DialogRunner runner) { dialogRunner_ = std::move(runner); }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnNotify(NMHDR* header);
  bool OnKeyDown(WORD key);
  void ShowContextMenu(POINT screen);
  void Layout();
  void CreateControls();
  void OpenDialog(FavoriteDialogMode mode);
  std::string SelectedTarget() const;
  int Scale(int designed) const { return ScaleForWindow(Handle(), designed); }

  FavoritesTree& tree_;
  FavoritesCommands& commands_;
  HIMAGELIST images_;
  FavoritesPageHooks& hooks_;
  HWND treeControl_ = nullptr;
  HWND tooltip_ = nullptr;
  HWND buttons_[5] = {};
  UniqueFont font_;
  UniqueMenu menu_;
  MenuTracker menuTracker_;
  DialogRunner dialogRunner_;
  std::unordered_map<FavoriteId, HTREEITEM> items_;
  bool rebuilding_ = false;
  const SchemeFollower* scheme_ = nullptr;
  // The scheme's open folder for the favorites; the tree's own before.
  int openFolderImage_ = -1;
  int SelectedImageOf(FavoriteId id) const;
};

}  // namespace dv
