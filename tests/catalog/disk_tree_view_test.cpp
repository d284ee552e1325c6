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
#include "tree_text.h"

namespace dv {
namespace {

using test::AddTreeText;
using test::Slot;

// Drive slot indices: the letter minus 'A'.
constexpr int kC = 2, kD = 3;

// Each hook call is logged as one line, so a test can compare the whole ordered sequence at once.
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
    // The tree control is a list view (it is read with ListView_ calls), so the list view classes
    // are registered before any window is created.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&init);
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 420,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    images_ = CreateDiskTreeImages();
    drives_[kC] = Slot("C", "System");
    drives_[kC].kind = DriveKind::kFixed;
    drives_[kD] = Slot("D", "Disc");
    drives_[kD].kind = DriveKind::kCdrom;
    // C: is a fixed drive with folders; D: is a CD drive with none.
    const NodeId c = tree_.GetDriveNode(kC, drives_[kC]);
    AddTreeText(tree_, c, "Data(Projects(Alpha,Beta),Caf\xE9),Windows");
    tree_.GetDriveNode(kD, drives_[kD]);
  }
  ~DiskTreeViewTest() override {
    // The view goes before the parent window it was created in.
    view_.reset();
    DestroyWindow(parent_);
  }

  DiskTreeView& View() {
    // The view is made on first use, so a test can change tree_ or drives_ first. PumpMessages
    // lets the messages from creating and moving run before the test reads the list.
    if (!view_) {
      view_ = std::make_unique<DiskTreeView>(parent_, tree_, drives_, images_.get(), hooks_);
      view_->Move(0, 0, 380, 380);
      PumpMessages();
    }
    return *view_;
  }
  HWND Tree() { return View().TreeControl(); }
  // Rows on show, read from the list as a reader of the control sees them.
  int Count() { return ListView_GetItemCount(Tree()); }
  std::string Text(int row) {
    wchar_t buffer[300] = {};
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = buffer;
    item.cchTextMax = 300;
    // The text comes through the wide message into a 300-character buffer and is narrowed for
    // comparison.
    SendMessageW(Tree(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return Narrow(buffer);
  }
  LVITEMW Item(int row) {
    LVITEMW data{};
    // The indent is the row's depth, which Children uses.
    data.mask = LVIF_IMAGE | LVIF_INDENT;
    data.iItem = row;
    SendMessageW(Tree(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return data;
  }
  int RowOfPath(const char* path) {
    const size_t row = View().Rows().RowOf(tree_.FindNodeByPath(path));
    // -1 when the path is unknown or its node has no row.
    return row == DiskTreeRows::kNoRow ? -1 : static_cast<int>(row);
  }
  // The texts of the rows shown directly below a row, comma separated.
  std::string Children(int row) {
    if (row < 0) return "(not shown)";
    const int depth = Item(row).iIndent;
    std::string out;
    // The scan walks forward while rows are deeper than the given row and keeps only rows exactly
    // one level deeper; it stops at the first row at or above that depth.
    for (int r = row + 1; r < Count() && Item(r).iIndent > depth; ++r) {
      if (Item(r).iIndent != depth + 1) continue;
      if (!out.empty()) out += ',';
      out += Text(r);
    }
    return out;
  }
  std::string Children(const char* path) { return Children(RowOfPath(path)); }
  bool IsOpen(const char* path) { return View().IsOpen(tree_.FindNodeByPath(path)); }
  bool HasButton(const char* path) {
    return View().Rows().ShapeAt(static_cast<size_t>(RowOfPath(path))).hasChildren;
  }
  // The list marks the selected row as its focused row.
  int SelectedRow() { return ListView_GetNextItem(Tree(), -1, LVNI_FOCUSED); }
  std::string SelectedText() { return Text(SelectedRow()); }
  // The ASSERT returns only from this helper; the test goes on after a failure.
  void Select(const char* path) { ASSERT_TRUE(View().LocatePath(path)) << path; }
  void SelectRoot() { View().SelectNode(tree_.Root()); }
  // The list's rows and selection agree with the view's.
  void ExpectConsistent() {
    EXPECT_EQ(View().Rows().Count(), static_cast<size_t>(Count()));
    const NodeId selected = View().SelectedNode();
    // No selected node must mean no focused row.
    EXPECT_EQ(SelectedRow(),
              selected == kNoNode ? -1 : static_cast<int>(View().Rows().RowOf(selected)));
  }
  void Key(WORD key, bool control = false) {
    BYTE state[256] = {};
    // The current state is copied so only Ctrl changes. Ctrl is set in the thread's keyboard state
    // for a handler that reads the key state instead of the message. The saved state goes back
    // afterwards so later keys are plain.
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
  POINT Centre(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }
  POINT LabelCentre(const char* path) {
    return Centre(View().LabelRectOf(tree_.FindNodeByPath(path)));
  }
  // A click as the mouse makes it, at a point of the list's client area.
  void Click(POINT at, UINT down = WM_LBUTTONDOWN) {
    SendMessageW(Tree(), down, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    // A right press is paired with a right release, and a left press or left double click with a
    // left release.
    const UINT up = down == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_LBUTTONUP;
    SendMessageW(Tree(), up, 0, MAKELPARAM(at.x, at.y));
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
  EXPECT_EQ(Text(0), "My PC");
  EXPECT_TRUE(View().IsOpen(tree_.Root()));
  EXPECT_EQ(Children(0), "[C:] - System,[D:] - Disc");
  EXPECT_EQ(Count(), 3);  // no folder rows before a drive is opened
  // The list's background and text colours.
  EXPECT_EQ(ListView_GetBkColor(Tree()), RGB(166, 202, 240));
  EXPECT_EQ(ListView_GetTextColor(Tree()), RGB(0, 0, 128));

  EXPECT_EQ(Item(0).iImage, kImageComputer);
  EXPECT_EQ(Item(RowOfPath("C:\\")).iImage, kImageFixed);
  EXPECT_TRUE(HasButton("C:\\"));
  EXPECT_EQ(Item(RowOfPath("D:\\")).iImage, kImageCdrom);
  EXPECT_FALSE(HasButton("D:\\"));  // an empty drive shows no button
  Select("D:\\");
  // Selecting D: swaps its row to the selected CD picture.
  EXPECT_EQ(Item(RowOfPath("D:\\")).iImage, kImageCdromSelected);
}

TEST_F(DiskTreeViewTest, OpeningAnItemCreatesOneLevel) {
  Select("C:\\");
  Key(VK_RIGHT);  // the user's expand
  EXPECT_EQ(Children("C:\\"), "Data,Windows");
  // Three rows plus Data and Windows.
  EXPECT_EQ(Count(), 5);
  EXPECT_TRUE(HasButton("C:\\Data"));
  EXPECT_FALSE(IsOpen("C:\\Data"));
  // Data shows a button but no rows: children get rows only when their parent is opened.
  EXPECT_EQ(Children("C:\\Data"), "");
  EXPECT_FALSE(HasButton("C:\\Windows"));

  // Closing and opening again does not duplicate the children.
  Key(VK_LEFT);
  EXPECT_EQ(Count(), 3);
  Key(VK_RIGHT);
  EXPECT_EQ(Children("C:\\"), "Data,Windows");
  ExpectConsistent();
}

TEST_F(DiskTreeViewTest, LocatePathSelectsADeepFolder) {
  // A lower-case path still matches, while the selected text keeps the catalog's spelling.
  EXPECT_TRUE(View().LocatePath("c:\\data\\projects\\beta"));
  EXPECT_EQ(SelectedText(), "Beta");
  EXPECT_EQ(View().SelectedFolderPath(), "C:\\Data\\Projects\\Beta");
  EXPECT_EQ(View().SelectedNodeText(), "Beta");
  // Only the chain was opened: My PC, C:, Data, Projects, Alpha, Beta, Caf\xE9, Windows, D:.
  EXPECT_EQ(Count(), 9);
  EXPECT_TRUE(IsOpen("C:\\Data\\Projects"));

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
  // 300 folders, F1000 to F1299, so F1150 lies far below the first page.
  for (int i = 0; i < 300; ++i) tree_.AddFolderNode(d, "F" + std::to_string(1000 + i));
  ASSERT_TRUE(View().LocatePath("D:\\F1150"));
  const int visible = ListView_GetCountPerPage(Tree());
  ASSERT_GT(visible, 4);
  const int first = ListView_GetTopIndex(Tree());
  // The located row sits mid-page: with 20 rows per page the top row is F1140 and the selection is
  // 10 rows below it.
  EXPECT_EQ(Text(first), "F" + std::to_string(1150 - visible / 2));
  EXPECT_EQ(SelectedRow() - first, visible / 2);
}

TEST_F(DiskTreeViewTest, LiveChangesReachTheRowsOnShow) {
  Select("C:\\Data\\Projects\\Alpha");
  tree_.AddFolderByPath("C:\\Data\\Projects\\Gamma");
  // No Reset is called: a tree change after the view exists reaches the list directly, and the new
  // folder goes last.
  EXPECT_EQ(Children("C:\\Data\\Projects"), "Alpha,Beta,Gamma");

  // Below a node that was never opened only the button changes.
  const int before = Count();
  tree_.AddFolderByPath("C:\\Windows\\System32");
  EXPECT_EQ(Count(), before);
  EXPECT_TRUE(HasButton("C:\\Windows"));
  // Locating opens Windows and moves the selection to System32, where it stays for the rest of the
  // test.
  ASSERT_TRUE(View().LocatePath("C:\\Windows\\System32"));
  EXPECT_EQ(Children("C:\\Windows"), "System32");

  tree_.RenameFolderByPath("C:\\Data\\Projects", "C:\\Data\\Work");
  EXPECT_EQ(Children("C:\\Data"), "Work,Caf\xE9");
  EXPECT_EQ(Children("C:\\Data\\Work"), "Alpha,Beta,Gamma");

  tree_.MoveFolderByPath("C:\\Data\\Work\\Beta", "C:\\Windows\\Beta2");
  EXPECT_EQ(Children("C:\\Data\\Work"), "Alpha,Gamma");
  // A moved folder goes last among its new siblings.
  EXPECT_EQ(Children("C:\\Windows"), "System32,Beta2");

  tree_.DeleteFolderByPath("C:\\Data\\Work\\Gamma");
  EXPECT_EQ(Children("C:\\Data\\Work"), "Alpha");

  // A folder inserted before others (a restored subtree goes last, so
  // sorting is what reorders).
  tree_.AddFolderByPath("C:\\Aardvark");
  EXPECT_EQ(Children("C:\\"), "Data,Windows,Aardvark");
  tree_.SortCatalogTree();
  // Sorting reorders every level on show, as the next check on Windows shows.
  EXPECT_EQ(Children("C:\\"), "Aardvark,Data,Windows");
  EXPECT_EQ(Children("C:\\Windows"), "Beta2,System32");
  // The selection stayed on its folder through all of it.
  EXPECT_EQ(View().SelectedFolderPath(), "C:\\Windows\\System32");
  ExpectConsistent();
}

TEST_F(DiskTreeViewTest, DeletingTheSelectedOpenSubtree) {
  Select("C:\\Data\\Projects\\Beta");
  tree_.DeleteFolderByPath("C:\\Data");
  PumpMessages();
  EXPECT_EQ(Children("C:\\"), "Windows");
  // My PC, C:, Windows and D: remain.
  EXPECT_EQ(Count(), 4);
  ExpectConsistent();
  // The selection moved to a live node outside the deleted subtree.
  const std::string path = View().SelectedFolderPath();
  EXPECT_EQ(path, "C:\\");

  // The deleted subtree comes back (a move reported as delete + create).
  tree_.AddFolderByPath("C:\\Windows\\Data");
  // The path lies under the re-added folder, so Projects and Beta came back with it.
  ASSERT_TRUE(View().LocatePath("C:\\Windows\\Data\\Projects\\Beta"));
  EXPECT_EQ(SelectedText(), "Beta");

  // Removing the drive while its folders show.
  tree_.RemoveDriveFromTree(kC, false);
  PumpMessages();
  // Only D: remains under the root.
  EXPECT_EQ(Children(0), "[D:] - Disc");
  ExpectConsistent();
}

TEST_F(DiskTreeViewTest, ResetAndThePlaceholder) {
  Select("C:\\Data\\Projects");
  tree_.ResetCatalogTree();
  // The reset alone, with no view call, leaves just the root row.
  EXPECT_EQ(Count(), 1);
  tree_.ShowNoCatalogNode(kNoCatalogText);
  // The placeholder is added to the tree first; Reset then shows it as the root's only child.
  View().Reset();
  EXPECT_EQ(Children(0), std::string(kNoCatalogText));
  EXPECT_EQ(Item(1).iImage, kImagePlaceholder);

  // Every menu item is disabled on the placeholder and nothing runs.
  View().SelectNode(View().Rows().NodeAt(1));
  HMENU menu = View().PrepareContextMenu();
  // The loop relies on the command ids from Explore to Refresh forming one contiguous range.
  for (int command = kCmdDiskTreeExplore; command <= kCmdDiskTreeRefresh; ++command) {
    EXPECT_TRUE(GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) << command;
    // Each command is sent anyway, so the check below proves that a disabled command runs no hook.
    SendMessageW(View().Window(), WM_COMMAND, command, 0);
  }
  Key(VK_RETURN);
  EXPECT_TRUE(hooks_.calls.empty());

  // A catalog loaded afterwards replaces the placeholder.
  const NodeId e = tree_.GetDriveNode(4, Slot("E", "Stick"));
  tree_.AddFolderNode(e, "Music");
  View().Reset();
  // Only E: shows: the placeholder is gone.
  EXPECT_EQ(Children(0), "[E:] - Stick");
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
  // Enter passes the selected path and the node's text. On a drive the text is its caption, and
  // the root adds no call.
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"open C:\\Data\\Caf\xE9 | Caf\xE9",
                                                    "open D:\\ | [D:] - Disc"}));
}

TEST_F(DiskTreeViewTest, DoubleClickOpensOnlyOnAnItem) {
  Select("C:\\Windows");
  Click(LabelCentre("C:\\Windows"), WM_LBUTTONDBLCLK);
  RECT client{};
  GetClientRect(Tree(), &client);
  // A double click below the last row and one to the right of a label open nothing.
  Click({client.right / 2, client.bottom - 4}, WM_LBUTTONDBLCLK);  // below the last row
  Click({client.right - 4, Centre(View().LabelRectOf(tree_.Root())).y},
        WM_LBUTTONDBLCLK);  // right of a label
  SelectRoot();
  // Selecting Windows opened C:, so this double click opens C: through the hook and also closes
  // its node.
  Click(LabelCentre("C:\\"), WM_LBUTTONDBLCLK);
  EXPECT_EQ(hooks_.calls,
            (std::vector<std::string>{"open C:\\Windows | Windows", "open C:\\ | [C:] - System"}));
  // A double click also opens and closes the node, as in a tree control.
  EXPECT_FALSE(IsOpen("C:\\"));
  Click(Centre(View().LabelRectOf(tree_.Root())), WM_LBUTTONDBLCLK);
  EXPECT_EQ(hooks_.calls.size(), 2u);  // the root opens nothing
  // Closing the root leaves its row alone.
  EXPECT_EQ(Count(), 1);
}

TEST_F(DiskTreeViewTest, ClicksSelectAndButtonsOpen) {
  View();
  // A click on a label or a picture selects; the button opens and closes
  // without selecting; the blank right of a label does nothing.
  Click(LabelCentre("D:\\"));
  EXPECT_EQ(View().SelectedFolderPath(), "D:\\");
  Click(Centre(View().IconRectOf(tree_.FindNodeByPath("C:\\"))));
  EXPECT_EQ(View().SelectedFolderPath(), "C:\\");
  const RECT icon = View().IconRectOf(tree_.FindNodeByPath("C:\\Data"));
  // A node without a row has an empty icon rectangle.
  EXPECT_TRUE(IsRectEmpty(&icon));  // not on show
  const RECT driveIcon = View().IconRectOf(tree_.FindNodeByPath("C:\\"));
  // The test takes the point 10 pixels left of the drive's icon as its button, which opens and
  // closes the drive without moving the selection.
  const POINT button{driveIcon.left - 10, Centre(driveIcon).y};
  Click(button);
  EXPECT_EQ(Children("C:\\"), "Data,Windows");
  EXPECT_EQ(View().SelectedFolderPath(), "C:\\");
  Select("C:\\Data");
  Click(button);  // closing hides the selection: its drive takes it
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(View().SelectedFolderPath(), "C:\\");
  RECT client{};
  GetClientRect(Tree(), &client);
  // The blank right of a label and the space below the last row leave the selection where it was.
  Click({client.right - 4, Centre(driveIcon).y});
  Click({client.right / 2, client.bottom - 4});
  EXPECT_EQ(View().SelectedFolderPath(), "C:\\");
  ExpectConsistent();
}

TEST_F(DiskTreeViewTest, MenuCommandsAndShortcutsCarryTheSelectedPath) {
  Select("C:\\Data\\Projects");
  for (int command = kCmdDiskTreeExplore; command <= kCmdDiskTreeRefresh; ++command) {
    SendMessageW(View().Window(), WM_COMMAND, command, 0);
  }
  Select("C:\\");
  // Ctrl with E, S, A, O, C and R gives explore, search, favourite, prompt, copy and refresh, in
  // the same order as the command ids.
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
  // The root has no folder path, so neither the menu command nor the shortcut reaches a hook.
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
  // With no node the menu keeps the state it had: disabled after the root, enabled after D:.
  View().SelectNode(kNoNode);
  EXPECT_FALSE(enabled());  // no node: the items keep their state
  Select("D:\\");
  EXPECT_TRUE(enabled());
  View().SelectNode(kNoNode);
  EXPECT_TRUE(enabled());
}

TEST_F(DiskTreeViewTest, RightClickSelectsTheItemUnderTheMouse) {
  Select("C:\\Data\\Projects");
  const POINT at = LabelCentre("C:\\Windows");
  std::string shownFor;
  POINT shownAt{};
  // The tracker stands in for showing the popup. It gets the menu and a screen point, and the
  // command it returns is the one the view runs. Reading the selection inside it shows the right
  // click selected Windows before the menu opened.
  View().SetMenuTracker([&](HMENU, POINT screen) {
    shownFor = View().SelectedFolderPath();
    shownAt = screen;
    return kCmdDiskTreeCopyPath;
  });
  Click(at, WM_RBUTTONDOWN);
  POINT screen = at;
  ClientToScreen(Tree(), &screen);
  EXPECT_EQ(shownFor, "C:\\Windows");
  // The menu opens at the click point in screen coordinates.
  EXPECT_EQ(shownAt.x, screen.x);
  EXPECT_EQ(shownAt.y, screen.y);
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"copy C:\\Windows"});
}

TEST_F(DiskTreeViewTest, MenuKeyOpensTheMenuBelowTheSelection) {
  Select("C:\\Data\\Caf\xE9");
  const RECT rc = View().LabelRectOf(View().SelectedNode());
  ASSERT_FALSE(IsRectEmpty(&rc));
  // The menu is expected at the bottom-left corner of the selected label, in screen coordinates.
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
  Select("C:\\Data\\Projects");
  const int data = RowOfPath("C:\\Data");
  // Data is not selected, so it shows the closed folder.
  EXPECT_EQ(Item(data).iImage, kImageFolder);
  Select("C:\\Data");
  EXPECT_EQ(Item(data).iImage, kImageOpenFolderBlue);
  View().SetColorScheme(3);
  // Changing the scheme redraws the selected folder at once, as scheme 3's green open folder.
  EXPECT_EQ(Item(data).iImage, kImageOpenFolderGreen);
}

TEST_F(DiskTreeViewTest, CollapseAndExpandButtons) {
  Select("C:\\Data\\Projects\\Beta");
  // The title bar buttons are children of the view window, found by their command ids.
  SendMessageW(GetDlgItem(View().Window(), kCmdDiskTreeCollapse), BM_CLICK, 0, 0);
  PumpMessages();
  // Collapsing closes everything but the root, leaving My PC and the two drives.
  EXPECT_EQ(Count(), 3);
  EXPECT_TRUE(View().IsOpen(tree_.Root()));
  EXPECT_FALSE(IsOpen("C:\\"));
  EXPECT_EQ(View().SelectedFolderPath(), "C:\\");  // the selection moved up to its drive
  ExpectConsistent();

  SendMessageW(GetDlgItem(View().Window(), kCmdDiskTreeExpand), BM_CLICK, 0, 0);
  PumpMessages();
  // Expanding gives every node of the tree a row.
  EXPECT_EQ(static_cast<size_t>(Count()), tree_.NodeCount());
  EXPECT_TRUE(IsOpen("C:\\Data\\Projects"));
  EXPECT_EQ(View().SelectedFolderPath(), "C:\\");
  ExpectConsistent();

  // Opening a drive again after the collapse lists its folders once, closed.
  SendMessageW(GetDlgItem(View().Window(), kCmdDiskTreeCollapse), BM_CLICK, 0, 0);
  Select("C:\\");
  Key(VK_RIGHT);
  // The collapse cleared the folders' open states, so Data and Windows show closed.
  EXPECT_EQ(Children("C:\\"), "Data,Windows");
  EXPECT_EQ(Count(), 5);
}

TEST_F(DiskTreeViewTest, TitleBarButtonsCarryTheirHints) {
  // Tooltip windows are owned by the top window (the tree has one too).
  struct Search {
    HWND owner;
    std::vector<HWND> found;
  } search{GetAncestor(View().Window(), GA_ROOT), {}};
  // Tooltip windows are found among the thread's windows by class and owner.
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
      // A tool is keyed by the view window and the button's handle; the first tooltip that returns
      // text for it gives the hint.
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
    // '0' logs redraw turned off and '1' turned on.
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
    // Inside the outer hold, Reset and LocatePath send no redraw messages of their own; only the
    // outer hold's start shows.
    EXPECT_EQ(redraws, "0");
  }
  EXPECT_EQ(redraws, "01");
  View().Reset();
  // Without an outer hold, Reset turns redraw off and on by itself.
  EXPECT_EQ(redraws, "0101");
  // The spy is removed before the view and its control are destroyed.
  RemoveWindowSubclass(Tree(), spy, 1);
}

TEST_F(DiskTreeViewTest, OutlivingItsWindow) {
  // At exit the main window goes first; the catalogs are saved (sorted)
  // afterwards while the view object still observes the tree.
  Select("C:\\Data\\Projects");
  DestroyWindow(parent_);
  parent_ = nullptr;
  // Destroying the parent also destroys the view's window, and the view then reports none.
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
  // Every later tree change and view call still completes, with empty results: no path, no rows.
  EXPECT_EQ(View().Rows().Count(), 0u);
}

// The pixels of a rectangle of a window's client area as drawn.
std::vector<COLORREF> Pixels(HWND window, const RECT& rc) {
  // UpdateWindow finishes any pending paint before the pixels are read back from the window's DC.
  UpdateWindow(window);
  const HDC dc = GetDC(window);
  std::vector<COLORREF> out;
  for (int y = rc.top; y < rc.bottom; ++y) {
    for (int x = rc.left; x < rc.right; ++x) out.push_back(GetPixel(dc, x, y));
  }
  ReleaseDC(window, dc);
  return out;
}

// A picture of the list drawn alone over the tree's background.
std::vector<COLORREF> Picture(HIMAGELIST images, int index) {
  const HDC screen = GetDC(nullptr);
  const HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made compatible with the screen DC, not the new memory DC, which would give a
  // monochrome bitmap.
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  // The fill is the tree's background colour, so the picture matches what a row draws.
  const HBRUSH background = CreateSolidBrush(RGB(166, 202, 240));
  RECT all{0, 0, 16, 16};
  FillRect(dc, &all, background);
  ImageList_Draw(images, index, dc, 0, 0, ILD_TRANSPARENT);
  std::vector<COLORREF> out;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) out.push_back(GetPixel(dc, x, y));
  }
  // The old bitmap is selected back before the bitmap and DC are deleted.
  SelectObject(dc, old);
  DeleteObject(background);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return out;
}

TEST_F(DiskTreeViewTest, RowsDrawTheirPictures) {
  Select("C:\\Data\\Projects");
  struct Case {
    const char* path;  // empty: the root
    int image;
  } cases[] = {
      {"", kImageComputer},
      {"C:\\", kImageFixed},
      {"C:\\Data", kImageFolder},
      {"C:\\Data\\Projects", kImageOpenFolderBlue},  // the selected folder
      {"D:\\", kImageCdrom},
  };
  for (const Case& c : cases) {
    const NodeId node = *c.path ? tree_.FindNodeByPath(c.path) : tree_.Root();
    const RECT icon = View().IconRectOf(node);
    // Row icons are 16 pixels wide at the default DPI.
    ASSERT_EQ(icon.right - icon.left, 16) << c.path;
    EXPECT_EQ(Pixels(Tree(), icon), Picture(images_.get(), c.image)) << c.path;
  }
  // Deeper rows move right by one level each.
  const RECT drive = View().IconRectOf(tree_.FindNodeByPath("C:\\"));
  const RECT folder = View().IconRectOf(tree_.FindNodeByPath("C:\\Data"));
  // Each level moves a row right by the same step.
  EXPECT_EQ(folder.left - drive.left, drive.left - View().IconRectOf(tree_.Root()).left);
}

TEST_F(DiskTreeViewTest, AGeneratedCatalogOpensWholeAsOneList) {
  bench::GeneratedCatalog big;
  bench::MakeCatalog(big, {.folders = 200'000, .seed = 7, .maxDepth = 20});
  DriveTable drives;
  drives[kC] = Slot("C", "Big");
  drives[kC].kind = DriveKind::kFixed;
  DiskTreeView view(parent_, big.tree, drives, images_.get(), hooks_);
  view.Move(0, 0, 380, 380);
  HWND list = view.TreeControl();
  const auto count = [&] { return static_cast<size_t>(ListView_GetItemCount(list)); };
  const auto selectedRow = [&] { return ListView_GetNextItem(list, -1, LVNI_FOCUSED); };
  const auto press = [&](WORD key) {
    SendMessageW(list, WM_KEYDOWN, key, 0);
    SendMessageW(list, WM_KEYUP, key, 0);
    PumpMessages();
  };
  // The table holds only C:, so two rows: My PC and the drive.
  EXPECT_EQ(count(), 2u);

  // The deepest folder of the catalog: only its chain opens.
  NodeId deepest = big.driveNode;
  size_t depth = 0, siblings = 0;
  // The scan goes in tree order below the drive. The strict comparison keeps the first node found
  // at the greatest depth.
  for (NodeId n = big.driveNode; n != kNoNode; n = big.tree.NextInTreeOrder(n, big.driveNode)) {
    size_t d = 0;
    for (NodeId p = n; p != big.driveNode; p = big.tree.Parent(p)) ++d;
    if (d > depth) depth = d, deepest = n;
  }
  // Revealing the deepest folder opens each ancestor from its parent up to the drive. Each one
  // adds its children as rows, so the row count is 2 plus the sum of those child counts.
  for (NodeId p = big.tree.Parent(deepest); p != big.tree.Root(); p = big.tree.Parent(p)) {
    siblings += big.tree.ChildCount(p);
  }
  const std::string path = big.tree.NodePath(deepest);
  ASSERT_TRUE(view.LocatePath(path));
  EXPECT_EQ(view.SelectedFolderPath(), path);
  EXPECT_EQ(count(), 2 + siblings);
  EXPECT_EQ(static_cast<size_t>(selectedRow()), view.Rows().RowOf(deepest));

  // Everything open: one row per node, in tree order, the selection kept.
  view.ExpandAll();
  ASSERT_EQ(count(), big.tree.NodeCount());
  EXPECT_EQ(view.SelectedFolderPath(), path);
  EXPECT_EQ(static_cast<size_t>(selectedRow()), view.Rows().RowOf(deepest));
  NodeId last = big.tree.Root();
  // The last node in tree order must be the last row.
  for (NodeId n = last; n != kNoNode; n = big.tree.NextInTreeOrder(n, big.tree.Root())) last = n;
  EXPECT_EQ(view.Rows().NodeAt(count() - 1), last);

  // The keys of a tree: End, Home, PgDn, the arrows, -, + and *.
  press(VK_END);
  EXPECT_EQ(view.SelectedNode(), last);
  // End scrolls the last row into the last page.
  EXPECT_GE(ListView_GetTopIndex(list), static_cast<int>(count()) - ListView_GetCountPerPage(list));
  press(VK_HOME);
  EXPECT_EQ(view.SelectedNode(), big.tree.Root());
  EXPECT_EQ(ListView_GetTopIndex(list), 0);
  press(VK_NEXT);
  // PgDn from the top row moves to the bottom of the page, one less than the rows per page.
  EXPECT_EQ(selectedRow(), ListView_GetCountPerPage(list) - 1);
  press(VK_DOWN);
  press(VK_DOWN);
  press(VK_UP);
  const int row = ListView_GetCountPerPage(list);
  // Down, down, up is one row past the PgDn row.
  EXPECT_EQ(selectedRow(), row);
  const NodeId node = view.SelectedNode();
  const NodeId parent = big.tree.Parent(node);
  press(VK_LEFT);  // a closed or empty node: to its parent
  // With everything open, a node with children is open, so the first Left closes it and only the
  // second moves to its parent.
  if (big.tree.HasChildren(node)) press(VK_LEFT);
  EXPECT_EQ(view.SelectedNode(), parent);
  const size_t open = count();
  press(VK_SUBTRACT);
  EXPECT_LT(count(), open);
  EXPECT_FALSE(view.IsOpen(parent));
  press(VK_ADD);
  // '-' closes the parent and '+' reopens it. Its descendants kept their open state, so the count
  // comes back whole.
  EXPECT_EQ(count(), open);
  press(VK_RIGHT);  // an open node: to its first child
  EXPECT_EQ(view.SelectedNode(), big.tree.FirstChild(parent));

  view.CollapseToDrives();
  EXPECT_EQ(count(), 2u);
  EXPECT_EQ(view.SelectedFolderPath(), "C:\\");
  // The drive is selected, so '*' opens everything and the selection stays on row 1.
  press(VK_MULTIPLY);  // everything below the selected drive
  EXPECT_EQ(count(), big.tree.NodeCount());
  EXPECT_EQ(selectedRow(), 1);
}

}  // namespace
}  // namespace dv
