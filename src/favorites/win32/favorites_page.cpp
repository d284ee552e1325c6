/*
 * Shows the favorites tree as a tree-view child window under a row of five buttons, with tooltips
 * and a context menu. Whenever the tree's onChanged fires, Rebuild refills the tree view from
 * FavoritesTree. It stores each node's FavoriteId in the item's lParam and maps ids to items in
 * items_. Buttons, menu choices, Ctrl shortcuts, Enter and double clicks all end in RunCommand.
 * RunCommand sends add, edit and delete to FavoritesCommands and the other commands to the hooks.
 * Once FollowScheme sets the scheme follower, it answers messages first and decides the favorites'
 * open-folder picture.
 */
#include "favorites/win32/favorites_page.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "catalog/disk_tree_model.h"
#include "platform/win32/tooltip_delays.h"
#include "platform/win32/wide.h"

namespace dv {
namespace {

// Button size and spacing in unscaled units; Layout scales them.
constexpr int kButtonWidth = 84;
constexpr int kButtonHeight = 24;
constexpr int kGap = 4;

struct ButtonSpec {
  int command;
  const wchar_t* caption;
  const wchar_t* hint;
};

// Array order is the buttons' left-to-right order, and buttons_ is indexed the same way.
constexpr ButtonSpec kButtons[] = {
    {kCmdFavoritesExplore, L"Explore", L"Jump to selected folder"},
    {kCmdFavoritesSearch, L"Search ...", L"Search for files in selected folder"},
    {kCmdFavoritesAdd, L"&Add ...", L"Add a new Favorite"},
    {kCmdFavoritesEdit, L"&Edit ...", L"Edit selected Favorite"},
    {kCmdFavoritesDelete, L"&Delete", L"Delete selected Favorite"},
};

// The menu's items in order; 0 stands for a separator.
struct MenuSpec {
  int command;
  const wchar_t* caption;
};
// RunCommand and the Ctrl shortcuts use these command ids. PrepareContextMenu treats the items
// before the first separator as one group.
constexpr MenuSpec kMenu[] = {
    {kCmdFavoritesAdd, L"Add favorite\tCtrl+A"},
    {kCmdFavoritesEdit, L"Edit favorite\tCtrl+T"},
    {kCmdFavoritesDelete, L"Delete favorite\tCtrl+D"},
    {0, nullptr},
    {kCmdFavoritesMenuExplore, L"Explore this folder\tCtrl+E"},
    {kCmdFavoritesMenuSearch, L"Search files in this folder ...\tCtrl+S"},
    {0, nullptr},
    {kCmdFavoritesMenuCommand, L"Open command prompt here\tCtrl+O"},
    {0, nullptr},
    {kCmdFavoritesMenuClipboard, L"Copy path to clipboard\tCtrl+C"},
};

}  // namespace

FavoritesPage::FavoritesPage(HWND parent, FavoritesTree& tree, FavoritesCommands& commands,
                             HIMAGELIST images, FavoritesPageHooks& hooks)
    : tree_(tree), commands_(commands), images_(images), hooks_(hooks) {
  WindowPlacement placement;
  placement.style = WS_CHILD | WS_CLIPCHILDREN;
  placement.parent = parent;
  if (!Create(
          WindowClass{.name = kFavoritesPageClass, .background = GetSysColorBrush(COLOR_BTNFACE)},
          placement)) {
    // Without a window, the page creates no controls and leaves onChanged alone.
    return;
  }
  CreateControls();
  // A change reported while a rebuild is running does not start another one.
  tree_.onChanged = [this] {
    if (!rebuilding_) Rebuild();
  };
  Rebuild();
}

FavoritesPage::~FavoritesPage() {
  // Unhooked first, so the tree does not call into a page being destroyed.
  tree_.onChanged = nullptr;
  DestroyOwnWindow();
}

void FavoritesPage::CreateControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  font_ = PointSizeFont(Handle(), L"Tahoma", 8);
  // One tooltip window serves all the buttons.
  tooltip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                             Handle(), nullptr, instance, nullptr);
  SetTooltipDelays(tooltip_);
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    buttons_[i] = CreateWindowExW(
        0, L"BUTTON", kButtons[i].caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
        0, 0, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtons[i].command)),
        instance, nullptr);
    SendMessageW(buttons_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tool is the button window itself. Subclassing lets the tooltip see the button's mouse
    // messages without forwarding.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(buttons_[i]);
    tool.lpszText = const_cast<wchar_t*>(kButtons[i].hint);
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  treeControl_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS |
                                     TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                 0, 0, 0, 0, Handle(), nullptr, instance, nullptr);
  SendMessageW(treeControl_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  // This image list supplies the normal and selected pictures that Rebuild names by index.
  TreeView_SetImageList(treeControl_, images_, TVSIL_NORMAL);

  menu_.reset(CreatePopupMenu());
  for (const MenuSpec& item : kMenu) {
    if (item.command == 0) {
      AppendMenuW(menu_.get(), MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu_.get(), MF_STRING, static_cast<UINT_PTR>(item.command), item.caption);
    }
  }
}

void FavoritesPage::Layout() {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int gap = Scale(kGap);
  const int width = Scale(kButtonWidth);
  const int height = Scale(kButtonHeight);
  int x = gap;
  for (HWND button : buttons_) {
    SetWindowPos(button, nullptr, x, gap, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    x += width + gap;
  }
  const int top = height + 2 * gap;
  // The tree fills the client area below the buttons; unscaled, top = 24 + 2 * 4 = 32. A client
  // shorter than that gives a zero height instead of a negative one.
  SetWindowPos(treeControl_, nullptr, 0, top, client.right, std::max(0, int(client.bottom) - top),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void FavoritesPage::Rebuild() {
  if (!treeControl_) return;
  // The selection is remembered by id, since every tree item is recreated below.
  const FavoriteId selected = Selected();
  rebuilding_ = true;
  // Redraw is off while the items are replaced, then turned back on and the whole tree invalidated
  // at the end.
  SendMessageW(treeControl_, WM_SETREDRAW, FALSE, 0);
  TreeView_DeleteAllItems(treeControl_);
  items_.clear();
  for (FavoriteId id : tree_.InTreeOrder()) {
    const std::wstring text = Wide(tree_.Text(id));
    TVINSERTSTRUCTW insert{};
    // Tree order puts every parent before its children, so the parent's item is already in items_.
    insert.hParent = id == tree_.Root() ? TVI_ROOT : items_[tree_.ParentOf(id)];
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    const bool favorite = tree_.Kind(id) == FavoriteKind::kFavorite;
    // Favorites show the plain folder picture. The root and the documents entry show their stored
    // picture in both states.
    insert.item.iImage = favorite ? kImageFolder : tree_.SelectedImage(id);
    insert.item.iSelectedImage = SelectedImageOf(id);
    // The id travels with the item, which is how Selected maps a tree item back to a node.
    insert.item.lParam = id;
    items_[id] = reinterpret_cast<HTREEITEM>(
        SendMessageW(treeControl_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  }
  for (const auto& [id, item] : items_) {
    // Every node with children is opened, so the tree shows fully expanded after each rebuild.
    if (!tree_.Children(id).empty()) TreeView_Expand(treeControl_, item, TVE_EXPAND);
  }
  // Re-selecting fires TVN_SELCHANGEDW while rebuilding_ is still set, so ShowPath is not called
  // for it.
  if (tree_.Contains(selected)) Select(selected);
  rebuilding_ = false;
  SendMessageW(treeControl_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(treeControl_, nullptr, TRUE);
}

int FavoritesPage::SelectedImageOf(FavoriteId id) const {
  const bool favorite = tree_.Kind(id) == FavoriteKind::kFavorite;
  // The scheme's open-folder picture, when it has one (not negative), overrides the picture a
  // favorite was added with.
  return favorite && openFolderImage_ >= 0 ? openFolderImage_ : tree_.SelectedImage(id);
}

void FavoritesPage::FollowScheme(const SchemeFollower& scheme) {
  scheme_ = &scheme;
  // Stored before the loop, so SelectedImageOf already uses the new picture.
  openFolderImage_ = scheme.Scheme().openFolderImage;
  scheme.ColourDataControl(treeControl_);
  // Existing items are updated in place rather than rebuilt, which keeps the selection and
  // expansion.
  for (const auto& [id, item] : items_) {
    TVITEMW change{};
    change.mask = TVIF_SELECTEDIMAGE;
    change.hItem = item;
    change.iSelectedImage = SelectedImageOf(id);
    SendMessageW(treeControl_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change));
  }
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

FavoriteId FavoritesPage::Selected() const {
  if (!treeControl_) return kNoFavorite;
  HTREEITEM item = TreeView_GetSelection(treeControl_);
  if (!item) return kNoFavorite;
  TVITEMW info{};
  info.mask = TVIF_PARAM;
  info.hItem = item;
  if (!SendMessageW(treeControl_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info))) {
    return kNoFavorite;
  }
  const auto id = static_cast<FavoriteId>(info.lParam);
  // An id whose node has been removed reads as no selection.
  return tree_.Contains(id) ? id : kNoFavorite;
}

void FavoritesPage::Select(FavoriteId id) {
  const auto it = items_.find(id);
  // Unknown ids, kNoFavorite included, leave the selection as it is.
  if (it == items_.end()) return;
  TreeView_SelectItem(treeControl_, it->second);
  TreeView_EnsureVisible(treeControl_, it->second);
}

void FavoritesPage::SelectPath(const std::string& path) {
  // A path with no matching node selects nothing.
  Select(tree_.FindPath(path));
}

void FavoritesPage::Focus() {
  if (treeControl_) SetFocus(treeControl_);
}

std::string FavoritesPage::SelectedTarget() const {
  const FavoriteId id = Selected();
  // The root stands for no folder, so commands get an empty target.
  if (id == kNoFavorite || id == tree_.Root()) return {};
  return tree_.EntryTarget(id);
}

HMENU FavoritesPage::PrepareContextMenu() {
  const FavoriteId id = Selected();
  if (id != kNoFavorite) {
    const bool root = id == tree_.Root();
    bool pastFirstThree = false;
    // For the root, only add, edit and delete stay enabled; for any other entry every item is.
    // With nothing selected, the states are left as last prepared.
    for (const MenuSpec& item : kMenu) {
      if (item.command == 0) {
        pastFirstThree = true;
        continue;
      }
      const bool enabled = !root || !pastFirstThree;
      EnableMenuItem(menu_.get(), static_cast<UINT>(item.command),
                     MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
  }
  return menu_.get();
}

void FavoritesPage::OpenDialog(FavoriteDialogMode mode) {
  const FavoriteId selected = Selected();
  // Edit fills the field with the selected node's text; Add starts empty.
  const std::string text = mode == FavoriteDialogMode::kEdit ? tree_.Text(selected) : "";
  // The selected id is captured now, so Edit changes the node that was selected when the dialog
  // opened.
  const FavoriteAccept accept = [this, mode, selected](const std::string& entered) {
    return mode == FavoriteDialogMode::kAdd ? commands_.AddFavorite(entered)
                                            : commands_.EditFavorite(selected, entered);
  };
  // dialogRunner_, when set, stands in for the modal dialog.
  if (dialogRunner_) {
    dialogRunner_(mode, text, accept);
  } else {
    // The dialog is owned by the top-level window, and its folder picker starts in the documents
    // folder.
    RunFavoriteDialog(GetAncestor(Handle(), GA_ROOT), mode, text, tree_.DocumentsFolder(), accept,
                      scheme_ ? &scheme_->Current() : nullptr);
  }
}

void FavoritesPage::RunCommand(int command) {
  const FavoriteId selected = Selected();
  const bool entry = selected != kNoFavorite && selected != tree_.Root();
  // Add needs no selection; every other command needs an entry other than the root.
  if (command == kCmdFavoritesAdd) return OpenDialog(FavoriteDialogMode::kAdd);
  if (!entry) return;
  const std::string target = SelectedTarget();
  switch (command) {
    case kCmdFavoritesExplore: {
      // The button's Explore shows the wait cursor and leaves the main window up. The menu's
      // Explore hides it.
      const WaitCursor busy;
      hooks_.ExploreFolder(target);
      return;
    }
    case kCmdFavoritesSearch:
    case kCmdFavoritesMenuSearch:
      hooks_.SearchFilesInFolder(target);
      hooks_.HideMain();
      return;
    case kCmdFavoritesEdit:
      // MayEdit decides whether the dialog opens at all.
      if (commands_.MayEdit(selected)) OpenDialog(FavoriteDialogMode::kEdit);
      return;
    case kCmdFavoritesDelete:
      commands_.DeleteFavorite(selected);
      return;
    case kCmdFavoritesMenuExplore:
      hooks_.ExploreFolder(target);
      hooks_.HideMain();
      return;
    case kCmdFavoritesMenuCommand:
      hooks_.OpenCommandPrompt(target);
      hooks_.HideMain();
      return;
    case kCmdFavoritesMenuClipboard:
      hooks_.CopyPathToClipboard(target);
      hooks_.HideMain();
      return;
  }
}

bool FavoritesPage::OnKeyDown(WORD key) {
  // Enter explores the selected entry, as the Explore button does.
  if (key == VK_RETURN) {
    RunCommand(kCmdFavoritesExplore);
    return true;
  }
  // The high bit of GetKeyState is set while Ctrl is down, which makes the value negative.
  if (GetKeyState(VK_CONTROL) >= 0) return false;
  static constexpr std::pair<WORD, int> kShortcuts[] = {
      {'A', kCmdFavoritesAdd},          {'T', kCmdFavoritesEdit},
      {'D', kCmdFavoritesDelete},       {'E', kCmdFavoritesMenuExplore},
      {'S', kCmdFavoritesMenuSearch},   {'O', kCmdFavoritesMenuCommand},
      {'C', kCmdFavoritesMenuClipboard}};
  for (const auto& [shortcut, command] : kShortcuts) {
    if (key != shortcut) continue;
    // The shortcut obeys the same enabled state as its menu item: a grayed command is swallowed
    // without running.
    PrepareContextMenu();
    if (GetMenuState(menu_.get(), static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED) {
      return true;
    }
    RunCommand(command);
    return true;
  }
  return false;
}

LRESULT FavoritesPage::OnNotify(NMHDR* header) {
  // Only notifications from the tree view are handled.
  if (header->hwndFrom != treeControl_) return 0;
  switch (header->code) {
    case TVN_SELCHANGEDW: {
      const FavoriteId id = Selected();
      // The status path is not updated for the root or during a rebuild.
      if (!rebuilding_ && id != kNoFavorite && id != tree_.Root()) hooks_.ShowPath(tree_.Text(id));
      return 0;
    }
    case NM_DBLCLK:
      RunCommand(kCmdFavoritesExplore);
      // Nonzero stops the tree view's own double-click handling.
      return 1;
    case TVN_KEYDOWN:
      // Nonzero tells the tree view the key was handled.
      return OnKeyDown(reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey) ? 1 : 0;
    case NM_RCLICK: {
      POINT screen;
      GetCursorPos(&screen);
      TVHITTESTINFO hit{};
      hit.pt = screen;
      ScreenToClient(treeControl_, &hit.pt);
      // The item under the cursor is selected first, so the menu acts on it. A click on empty
      // space keeps the current selection.
      if (HTREEITEM item = TreeView_HitTest(treeControl_, &hit)) {
        TreeView_SelectItem(treeControl_, item);
      }
      ShowContextMenu(screen);
      // Nonzero stops the tree view's default handling of the right click.
      return 1;
    }
  }
  return 0;
}

void FavoritesPage::ShowContextMenu(POINT screen) {
  HMENU menu = PrepareContextMenu();
  const int chosen =
      menuTracker_ ? menuTracker_(menu, screen)
                   : static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                     screen.x, screen.y, 0, Handle(), nullptr));
  if (chosen != 0) RunCommand(chosen);
}

LRESULT FavoritesPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  // The scheme follower, once set, may answer a message before the page does.
  if (scheme_ && scheme_->Answer(Handle(), message, wParam, lParam, answer)) return answer;
  switch (message) {
    case WM_CONTEXTMENU:
      // From the keyboard (Shift+F10, the menu key): at the selected item.
      if (reinterpret_cast<HWND>(wParam) == treeControl_ && lParam == -1) {
        RECT item{};
        POINT at{0, 0};
        if (HTREEITEM selected = TreeView_GetSelection(treeControl_);
            selected && TreeView_GetItemRect(treeControl_, selected, &item, TRUE)) {
          at = {item.left, item.bottom};
        }
        ClientToScreen(treeControl_, &at);
        ShowContextMenu(at);
        return 0;
      }
      break;
    case WM_SIZE:
      Layout();
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        // The button ids are command ids, so a click runs its command directly.
        RunCommand(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<NMHDR*>(lParam));
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
