// The Disk Tree pane, created in-process and driven with real messages.

#include "catalog/win32/disk_tree_view.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "catalog/win32/disk_tree_images.h"
#include "catalog_generator.h"
#include "platform/win32/wide.h"
#include "support/win32_pump.h"
#include "support/win32_tree_items.h"
#include "tree_text.h"

namespace dv {
namespace {

using test::AddTreeText;
using test::Slot;

constexpr int kC = 2, kD = 3;

struct RecordingHooks final : DiskTreeHooks {
  void OpenSelected(const std::string& path, const std::string& text) override {
    calls.push_back("open " + path + " | " + text);
  }
  void ExploreFolder(const std::string& path, const std::string& text) override {
    calls.push_back("explore " + path + " | " + text);
  }
  void SearchFiles(const std::string& path) override { calls.push_back("search " + path); }
  void AddToFavorites(const std::string& path) override { calls.push_back("favorite " + path); }
  void OpenCommandPrompt(const std::string& path) override { calls.push_back("prompt " + path); }
  void CopyPath(const std::string& path) override { calls.push_back("copy " + path); }
  void RefreshFolder(const std::string& path) override { calls.push_back("refresh " + path); }
  std::vector<std::string> calls;
};

using test::PumpMessages;

class DiskTreeViewTest : public ::testing::Test {
 protected:
  DiskTreeViewTest() {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&init);
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 420,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    images_ = CreateDiskTreeImages();
    drives_[kC] = Slot("C", "System");
    drives_[kC].kind = DriveKind::kFixed;
    drives_[kD] = Slot("D", "Disc");
    drives_[kD].kind = DriveKind::kCdrom;
    const NodeId c = tree_.GetDriveNode(kC, drives_[kC]);
    AddTreeText(tree_, c, "Data(Projects(Alpha,Beta),Caf\xE9),Windows");
    tree_.GetDriveNode(kD, drives_[kD]);
  }
  ~DiskTreeViewTest() override {
    view_.reset();
    DestroyWindow(parent_);
  }

  DiskTreeView& View() {
    if (!view_) {
      view_ = std::make_unique<DiskTreeView>(parent_, tree_, drives_, images_.get(), hooks_);
      view_->Move(0, 0, 380, 380);
      PumpMessages();
    }
    return *view_;
  }
  HWND Tree() { return View().TreeControl(); }
  int Count() { return static_cast<int>(TreeView_GetCount(Tree())); }

  std::string Text(HTREEITEM item) { return test::TreeItemText(Tree(), item); }
  TVITEMW Item(HTREEITEM item, UINT mask) {
    TVITEMW data{};
    data.mask = mask | TVIF_HANDLE;
    data.hItem = item;
    data.stateMask = TVIS_EXPANDED;
    SendMessageW(Tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return data;
  }
  // The texts of an item's child items, comma separated.
  std::string Children(HTREEITEM item) {
    std::string out;
    for (HTREEITEM c = TreeView_GetChild(Tree(), item); c; c = TreeView_GetNextSibling(Tree(), c)) {
      if (!out.empty()) out += ',';
      out += Text(c);
    }
    return out;
  }
  HTREEITEM ItemOfPath(const char* path) { return View().ItemOf(tree_.FindNodeByPath(path)); }
  HTREEITEM RootItem() { return TreeView_GetRoot(Tree()); }
  std::string SelectedText() { return Text(TreeView_GetSelection(Tree())); }
  void Select(const char* path) { ASSERT_TRUE(View().LocatePath(path)) << path; }
  void SelectRoot() { TreeView_SelectItem(Tree(), RootItem()); }
  // The item map and the control agree, and every item shows a live node.
  void ExpectConsistent() { EXPECT_EQ(View().ItemCount(), static_cast<size_t>(Count())); }
  void Key(WORD key, bool control = false) {
    BYTE state[256] = {};
    GetKeyboardState(state);
    BYTE saved[256];
    memcpy(saved, state, sizeof state);
    if (control) state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
    SendMessageW(Tree(), WM_KEYDOWN, key, 0);
    SendMessageW(Tree(), WM_KEYUP, key, 0);
    SetKeyboardState(saved);
    PumpMessages();
  }

  HWND parent_ = nullptr;
  UniqueImageList images_;
  CatalogTree tree_;
  DriveTable drives_;
  RecordingHooks hooks_;
  std::unique_ptr<DiskTreeView> view_;
};

TEST_F(DiskTreeViewTest, ShowsMyPcAndTheDrivesOnly) {
  View();
  EXPECT_EQ(Text(RootItem()), "My PC");
  EXPECT_TRUE(Item(RootItem(), TVIF_STATE).state & TVIS_EXPANDED);
  EXPECT_EQ(Children(RootItem()), "[C:] - System,[D:] - Disc");
  EXPECT_EQ(Count(), 3);  // no folder items before a drive is opened
  EXPECT_EQ(TreeView_GetBkColor(Tree()), RGB(166, 202, 240));
  EXPECT_EQ(TreeView_GetTextColor(Tree()), RGB(0, 0, 128));

  const TVITEMW root = Item(RootItem(), TVIF_IMAGE | TVIF_SELECTEDIMAGE);
  EXPECT_EQ(root.iImage, kImageComputer);
  const TVITEMW c = Item(ItemOfPath("C:\\"), TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN);
  EXPECT_EQ(c.iImage, kImageFixed);
  EXPECT_EQ(c.iSelectedImage, kImageFixedSelected);
  EXPECT_EQ(c.cChildren, 1);
  const TVITEMW d = Item(ItemOfPath("D:\\"), TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN);
  EXPECT_EQ(d.iImage, kImageCdrom);
  EXPECT_EQ(d.iSelectedImage, kImageCdromSelected);
  EXPECT_EQ(d.cChildren, 0);  // an empty drive shows no button
}

TEST_F(DiskTreeViewTest, OpeningAnItemCreatesOneLevel) {
  TreeView_SelectItem(Tree(), ItemOfPath("C:\\"));
  Key(VK_RIGHT);  // the user's expand, through the control's own notification
  EXPECT_EQ(Children(ItemOfPath("C:\\")), "Data,Windows");
  EXPECT_EQ(Count(), 5);
  const HTREEITEM data = ItemOfPath("C:\\Data");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(Item(data, TVIF_CHILDREN).cChildren, 1);
  EXPECT_EQ(TreeView_GetChild(Tree(), data), nullptr);
  EXPECT_EQ(Item(ItemOfPath("C:\\Windows"), TVIF_CHILDREN).cChildren, 0);

  // Collapsing and opening again does not duplicate the children.
  TreeView_Expand(Tree(), ItemOfPath("C:\\"), TVE_COLLAPSE);
  TreeView_SelectItem(Tree(), ItemOfPath("C:\\"));
  Key(VK_RIGHT);
  EXPECT_EQ(Children(ItemOfPath("C:\\")), "Data,Windows");
  ExpectConsistent();
}

TEST_F(DiskTreeViewTest, LocatePathSelectsADeepFolder) {
  EXPECT_TRUE(View().LocatePath("c:\\data\\projects\\beta"));
  EXPECT_EQ(SelectedText(), "Beta");
  EXPECT_EQ(View().SelectedFolderPath(), "C:\\Data\\Projects\\Beta");
  EXPECT_EQ(View().SelectedNodeText(), "Beta");
  // Only the chain was opened: My PC, C:, D:, Data, Windows, Projects, Caf\xE9, Alpha, Beta.
  EXPECT_EQ(Count(), 9);
  EXPECT_TRUE(Item(ItemOfPath("C:\\Data\\Projects"), TVIF_STATE).state & TVIS_EXPANDED);

  // Paths that are not catalogued change nothing.
  for (const char* path : {"C:\\Data\\Nope", "C:\\Data\\", "E:\\", "\\\\srv\\share", ""}) {
    EXPECT_FALSE(View().LocatePath(path)) << path;
    EXPECT_EQ(SelectedText(), "Beta") << path;
  }
  EXPECT_TRUE(View().LocatePath("D:\\"));
  EXPECT_EQ(View().SelectedFolderPath(), "D:\\");
  ExpectConsistent();
}

TEST_F(DiskTreeViewTest, LocatePathCentresTheFolder) {
  const NodeId d = tree_.FindDriveNode(kD);
  for (int i = 0; i < 300; ++i) tree_.AddFolderNode(d, "F" + std::to_string(1000 + i));
  ASSERT_TRUE(View().LocatePath("D:\\F1150"));
  const int visible = static_cast<int>(TreeView_GetVisibleCount(Tree()));
  ASSERT_GT(visible, 4);
  int above = 0;
  HTREEITEM first = TreeView_GetFirstVisible(Tree());
  for (HTREEITEM i = TreeView_GetSelection(Tree()); i && i != first;
       i = TreeView_GetPrevVisible(Tree(), i)) {
    ++above;
  }
  EXPECT_EQ(Text(first), "F" + std::to_string(1150 - visible / 2));
  EXPECT_EQ(above, visible / 2);
}

TEST_F(DiskTreeViewTest, LiveChangesReachTheItemsThatExist) {
  Select("C:\\Data\\Projects\\Alpha");
  tree_.AddFolderByPath("C:\\Data\\Projects\\Gamma");
  EXPECT_EQ(Children(ItemOfPath("C:\\Data\\Projects")), "Alpha,Beta,Gamma");

  // Below an item that was never opened only the button changes.
  const int before = Count();
  tree_.AddFolderByPath("C:\\Windows\\System32");
  EXPECT_EQ(Count(), before);
  EXPECT_EQ(Item(ItemOfPath("C:\\Windows"), TVIF_CHILDREN).cChildren, 1);
  ASSERT_TRUE(View().LocatePath("C:\\Windows\\System32"));
  EXPECT_EQ(Children(ItemOfPath("C:\\Windows")), "System32");

  tree_.RenameFolderByPath("C:\\Data\\Projects", "C:\\Data\\Work");
  EXPECT_EQ(Children(ItemOfPath("C:\\Data")), "Work,Caf\xE9");
  EXPECT_EQ(Children(ItemOfPath("C:\\Data\\Work")), "Alpha,Beta,Gamma");

  tree_.MoveFolderByPath("C:\\Data\\Work\\Beta", "C:\\Windows\\Beta2");
  EXPECT_EQ(Children(ItemOfPath("C:\\Data\\Work")), "Alpha,Gamma");
  EXPECT_EQ(Children(ItemOfPath("C:\\Windows")), "System32,Beta2");

  tree_.DeleteFolderByPath("C:\\Data\\Work\\Gamma");
  EXPECT_EQ(Children(ItemOfPath("C:\\Data\\Work")), "Alpha");

  // A folder inserted before others (a restored subtree goes last, so
  // sorting is what reorders).
  tree_.AddFolderByPath("C:\\Aardvark");
  EXPECT_EQ(Children(ItemOfPath("C:\\")), "Data,Windows,Aardvark");
  tree_.SortCatalogTree();
  EXPECT_EQ(Children(ItemOfPath("C:\\")), "Aardvark,Data,Windows");
  EXPECT_EQ(Children(ItemOfPath("C:\\Windows")), "Beta2,System32");
  ExpectConsistent();
}

TEST_F(DiskTreeViewTest, DeletingTheSelectedOpenSubtree) {
  Select("C:\\Data\\Projects\\Beta");
  tree_.DeleteFolderByPath("C:\\Data");
  PumpMessages();
  EXPECT_EQ(Children(ItemOfPath("C:\\")), "Windows");
  EXPECT_EQ(View().ItemOf(tree_.FindNodeByPath("C:\\Data")), nullptr);
  ExpectConsistent();
  // Whatever the control selected instead is a live node.
  const std::string path = View().SelectedFolderPath();
  EXPECT_EQ(path.find("Data"), std::string::npos) << path;

  // The deleted subtree comes back (a move reported as delete + create).
  tree_.AddFolderByPath("C:\\Windows\\Data");
  ASSERT_TRUE(View().LocatePath("C:\\Windows\\Data\\Projects\\Beta"));
  EXPECT_EQ(SelectedText(), "Beta");

  // Removing the drive while its folders show.
  tree_.RemoveDriveFromTree(kC, false);
  PumpMessages();
  EXPECT_EQ(Children(RootItem()), "[D:] - Disc");
  ExpectConsistent();
}

TEST_F(DiskTreeViewTest, ResetAndThePlaceholder) {
  Select("C:\\Data\\Projects");
  tree_.ResetCatalogTree();
  EXPECT_EQ(Count(), 1);
  tree_.ShowNoCatalogNode(kNoCatalogText);
  View().Reset();
  EXPECT_EQ(Children(RootItem()), std::string(kNoCatalogText));
  const HTREEITEM placeholder = TreeView_GetChild(Tree(), RootItem());
  EXPECT_EQ(Item(placeholder, TVIF_IMAGE).iImage, kImagePlaceholder);

  // Every menu item is disabled on the placeholder and nothing runs.
  TreeView_SelectItem(Tree(), placeholder);
  HMENU menu = View().PrepareContextMenu();
  for (int command = kCmdDiskTreeExplore; command <= kCmdDiskTreeRefresh; ++command) {
    EXPECT_TRUE(GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) << command;
    SendMessageW(View().Window(), WM_COMMAND, command, 0);
  }
  Key(VK_RETURN);
  EXPECT_TRUE(hooks_.calls.empty());

  // A catalog loaded afterwards replaces the placeholder.
  const NodeId e = tree_.GetDriveNode(4, Slot("E", "Stick"));
  tree_.AddFolderNode(e, "Music");
  View().Reset();
  EXPECT_EQ(Children(RootItem()), "[E:] - Stick");
  EXPECT_TRUE(View().LocatePath("E:\\Music"));
  ExpectConsistent();
}

TEST_F(DiskTreeViewTest, EnterAndDoubleClickOpenTheSelectedFolder) {
  Select("C:\\Data\\Caf\xE9");
  Key(VK_RETURN);
  SelectRoot();
  Key(VK_RETURN);  // the root opens nothing
  Select("D:\\");
  Key(VK_RETURN);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"open C:\\Data\\Caf\xE9 | Caf\xE9",
                                                    "open D:\\ | [D:] - Disc"}));
}

TEST_F(DiskTreeViewTest, DoubleClickOpensOnlyOnAnItem) {
  // The mouse position of the message decides what was hit.
  auto doubleClick = [&](POINT at) {
    POINT screen = at;
    ClientToScreen(Tree(), &screen);
    SetCursorPos(screen.x, screen.y);
    Sleep(50);
    PumpMessages();
    PostMessageW(Tree(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PumpMessages();
  };
  auto centre = [&](HTREEITEM item) {
    RECT rc{};
    EXPECT_TRUE(TreeView_GetItemRect(Tree(), item, &rc, TRUE));
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  };
  Select("C:\\Windows");
  doubleClick(centre(ItemOfPath("C:\\Windows")));
  RECT client{};
  GetClientRect(Tree(), &client);
  doubleClick({client.right / 2, client.bottom - 4});  // below the last item
  SelectRoot();
  doubleClick(centre(RootItem()));
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"open C:\\Windows | Windows"});
}

TEST_F(DiskTreeViewTest, MenuCommandsAndShortcutsCarryTheSelectedPath) {
  Select("C:\\Data\\Projects");
  for (int command = kCmdDiskTreeExplore; command <= kCmdDiskTreeRefresh; ++command) {
    SendMessageW(View().Window(), WM_COMMAND, command, 0);
  }
  Select("C:\\");
  for (WORD key : {'E', 'S', 'A', 'O', 'C', 'R'}) Key(key, true);
  Key('C');  // without Ctrl it is only a letter
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{
                              "explore C:\\Data\\Projects | Projects",
                              "search C:\\Data\\Projects",
                              "favorite C:\\Data\\Projects",
                              "prompt C:\\Data\\Projects",
                              "copy C:\\Data\\Projects",
                              "refresh C:\\Data\\Projects",
                              "explore C:\\ | [C:] - System",
                              "search C:\\",
                              "favorite C:\\",
                              "prompt C:\\",
                              "copy C:\\",
                              "refresh C:\\",
                          }));
  hooks_.calls.clear();
  SelectRoot();
  SendMessageW(View().Window(), WM_COMMAND, kCmdDiskTreeCopyPath, 0);
  Key('E', true);
  EXPECT_TRUE(hooks_.calls.empty());
}

TEST_F(DiskTreeViewTest, MenuEnableRule) {
  auto enabled = [&] {
    return !(GetMenuState(View().PrepareContextMenu(), kCmdDiskTreeExplore, MF_BYCOMMAND) &
             MF_GRAYED);
  };
  Select("C:\\Data");
  EXPECT_TRUE(enabled());
  SelectRoot();
  EXPECT_FALSE(enabled());
  TreeView_SelectItem(Tree(), nullptr);
  EXPECT_FALSE(enabled());  // no node: the items keep their state
  Select("D:\\");
  EXPECT_TRUE(enabled());
  TreeView_SelectItem(Tree(), nullptr);
  EXPECT_TRUE(enabled());
}

TEST_F(DiskTreeViewTest, RightClickSelectsTheItemUnderTheMouse) {
  Select("C:\\Data\\Projects");
  const HTREEITEM target = ItemOfPath("C:\\Windows");
  RECT rc{};
  ASSERT_TRUE(TreeView_GetItemRect(Tree(), target, &rc, TRUE));
  POINT at{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  std::string shownFor;
  View().SetMenuTracker([&](HMENU, POINT) {
    shownFor = View().SelectedFolderPath();
    return kCmdDiskTreeCopyPath;
  });
  POINT screen = at;
  ClientToScreen(Tree(), &screen);
  SetCursorPos(screen.x, screen.y);
  Sleep(50);
  PumpMessages();  // the move must not look like the start of a drag
  const LPARAM where = MAKELPARAM(at.x, at.y);
  PostMessageW(Tree(), WM_RBUTTONUP, 0, where);
  SendMessageW(Tree(), WM_RBUTTONDOWN, MK_RBUTTON, where);
  PumpMessages();
  EXPECT_EQ(shownFor, "C:\\Windows");
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"copy C:\\Windows"});
}

TEST_F(DiskTreeViewTest, MenuKeyOpensTheMenuBelowTheSelection) {
  Select("C:\\Data\\Caf\xE9");
  RECT rc{};
  ASSERT_TRUE(TreeView_GetItemRect(Tree(), TreeView_GetSelection(Tree()), &rc, TRUE));
  POINT expected{rc.left, rc.bottom};
  ClientToScreen(Tree(), &expected);
  POINT shownAt{-1, -1};
  View().SetMenuTracker([&](HMENU, POINT at) {
    shownAt = at;
    return kCmdDiskTreeSearchFiles;
  });
  // Shift+F10 or the menu key: the control passes WM_CONTEXTMENU up with no position.
  SendMessageW(View().Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Tree()), -1);
  EXPECT_EQ(shownAt.x, expected.x);
  EXPECT_EQ(shownAt.y, expected.y);
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"search C:\\Data\\Caf\xE9"});
}

TEST_F(DiskTreeViewTest, SelectedFolderTakesTheSchemesOpenFolder) {
  Select("C:\\Data");
  const HTREEITEM data = ItemOfPath("C:\\Data");
  EXPECT_EQ(Item(data, TVIF_IMAGE | TVIF_SELECTEDIMAGE).iImage, kImageFolder);
  EXPECT_EQ(Item(data, TVIF_SELECTEDIMAGE).iSelectedImage, kImageOpenFolderBlue);
  View().SetColorScheme(3);
  EXPECT_EQ(Item(data, TVIF_SELECTEDIMAGE).iSelectedImage, kImageOpenFolderGreen);
}

TEST_F(DiskTreeViewTest, CollapseAndExpandButtons) {
  Select("C:\\Data\\Projects\\Beta");
  SendMessageW(GetDlgItem(View().Window(), kCmdDiskTreeCollapse), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_EQ(Count(), 3);
  EXPECT_TRUE(Item(RootItem(), TVIF_STATE).state & TVIS_EXPANDED);
  EXPECT_FALSE(Item(ItemOfPath("C:\\"), TVIF_STATE).state & TVIS_EXPANDED);
  EXPECT_EQ(View().SelectedFolderPath(), "C:\\");  // the selection moved up to its drive
  ExpectConsistent();

  SendMessageW(GetDlgItem(View().Window(), kCmdDiskTreeExpand), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_EQ(static_cast<size_t>(Count()), tree_.NodeCount());
  EXPECT_TRUE(Item(ItemOfPath("C:\\Data\\Projects"), TVIF_STATE).state & TVIS_EXPANDED);
  ExpectConsistent();

  // Opening a drive again after the collapse lists its folders once.
  SendMessageW(GetDlgItem(View().Window(), kCmdDiskTreeCollapse), BM_CLICK, 0, 0);
  TreeView_SelectItem(Tree(), ItemOfPath("C:\\"));
  Key(VK_RIGHT);
  EXPECT_EQ(Children(ItemOfPath("C:\\")), "Data,Windows");
}

TEST_F(DiskTreeViewTest, TitleBarButtonsCarryTheirHints) {
  // Tooltip windows are owned by the top window (the tree has one too).
  struct Search {
    HWND owner;
    std::vector<HWND> found;
  } search{GetAncestor(View().Window(), GA_ROOT), {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) {
        auto* s = reinterpret_cast<Search*>(p);
        wchar_t cls[64] = {};
        GetClassNameW(w, cls, 64);
        if (GetWindow(w, GW_OWNER) == s->owner && lstrcmpiW(cls, TOOLTIPS_CLASSW) == 0) {
          s->found.push_back(w);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  ASSERT_FALSE(search.found.empty());
  auto hint = [&](int id) {
    for (HWND tip : search.found) {
      wchar_t buffer[80] = {};
      TTTOOLINFOW tool{};
      tool.cbSize = sizeof tool;
      tool.hwnd = View().Window();
      tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(View().Window(), id));
      tool.lpszText = buffer;
      SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
      if (buffer[0]) return Narrow(buffer);
    }
    return std::string();
  };
  EXPECT_EQ(hint(kCmdDiskTreeCollapse), "Collapse Disk Tree");
  EXPECT_EQ(hint(kCmdDiskTreeExpand), "Expand Disk Tree");
}

TEST_F(DiskTreeViewTest, RepaintHoldOutlastsTheViewsOwnSteps) {
  // Every WM_SETREDRAW the tree control receives, in order.
  static std::string redraws;
  redraws.clear();
  const SUBCLASSPROC spy = [](HWND w, UINT m, WPARAM wp, LPARAM lp, UINT_PTR,
                              DWORD_PTR) -> LRESULT {
    if (m == WM_SETREDRAW) redraws += wp ? '1' : '0';
    return DefSubclassProc(w, m, wp, lp);
  };
  ASSERT_TRUE(SetWindowSubclass(Tree(), spy, 1, 0));
  {
    DiskTreeView::RepaintHold load(View());
    const NodeId e = tree_.GetDriveNode(4, Slot("E", "Stick"));
    tree_.AddFolderNode(e, "Music");
    View().Reset();                               // holds and releases inside
    EXPECT_TRUE(View().LocatePath("E:\\Music"));  // likewise
    EXPECT_EQ(redraws, "0");
  }
  EXPECT_EQ(redraws, "01");
  View().Reset();
  EXPECT_EQ(redraws, "0101");
  RemoveWindowSubclass(Tree(), spy, 1);
}

TEST_F(DiskTreeViewTest, OutlivingItsWindow) {
  // At exit the main window goes first; the catalogs are saved (sorted)
  // afterwards while the view object still observes the tree.
  Select("C:\\Data\\Projects");
  DestroyWindow(parent_);
  parent_ = nullptr;
  EXPECT_EQ(View().Window(), nullptr);
  tree_.AddFolderByPath("C:\\Data\\Projects\\New");
  tree_.RenameFolderByPath("C:\\Data", "C:\\Info");
  tree_.SortCatalogTree();
  tree_.DeleteFolderByPath("C:\\Info");
  tree_.ResetCatalogTree();
  View().Reset();
  EXPECT_FALSE(View().LocatePath("C:\\"));
  View().CollapseToDrives();
  View().ExpandAll();
  EXPECT_EQ(View().SelectedFolderPath(), "");
  EXPECT_EQ(View().ItemCount(), 0u);
}

TEST_F(DiskTreeViewTest, AGeneratedCatalogShowsWithFewItems) {
  bench::GeneratedCatalog big;
  bench::MakeCatalog(big, {.folders = 200'000, .seed = 7, .maxDepth = 20});
  DriveTable drives;
  drives[kC] = Slot("C", "Big");
  drives[kC].kind = DriveKind::kFixed;
  DiskTreeView view(parent_, big.tree, drives, images_.get(), hooks_);
  HWND tree = view.TreeControl();
  EXPECT_EQ(TreeView_GetCount(tree), 2u);

  // The deepest folder of the catalog: only its chain and the siblings on it
  // become items.
  NodeId deepest = big.driveNode;
  size_t depth = 0, siblings = 0;
  for (NodeId n = big.driveNode; n != kNoNode; n = big.tree.NextInTreeOrder(n, big.driveNode)) {
    size_t d = 0;
    for (NodeId p = n; p != big.driveNode; p = big.tree.Parent(p)) ++d;
    if (d > depth) depth = d, deepest = n;
  }
  for (NodeId p = big.tree.Parent(deepest); p != big.tree.Root(); p = big.tree.Parent(p)) {
    siblings += big.tree.ChildCount(p);
  }
  const std::string path = big.tree.NodePath(deepest);
  ASSERT_TRUE(view.LocatePath(path));
  EXPECT_EQ(view.SelectedFolderPath(), path);
  EXPECT_EQ(TreeView_GetCount(tree), 2 + siblings);
  EXPECT_LT(TreeView_GetCount(tree), 20'000u);

  view.CollapseToDrives();
  EXPECT_EQ(TreeView_GetCount(tree), 2u);
  EXPECT_EQ(view.ItemCount(), 2u);
}

}  // namespace
}  // namespace dv
