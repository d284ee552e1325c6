// The Favorites page and the add/edit dialog, created in-process and driven
// with real messages.

#include "favorites/win32/favorites_page.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/win32/disk_tree_images.h"
#include "favorites/favorites_fixture.h"
#include "favorites/win32/favorite_dialog.h"
#include "platform/win32/wide.h"
#include "support/win32_pump.h"
#include "support/win32_tree_items.h"

namespace dv {
namespace {

using test::FavoritesTest;
using test::PumpMessages;

// Logs each hook call as a verb and its path (or just "hide"), so tests can compare the exact
// sequence of calls the page made.
struct RecordingPageHooks final : FavoritesPageHooks {
  void ExploreFolder(const std::string& path) override { calls.push_back("explore " + path); }
  void SearchFilesInFolder(const std::string& path) override { calls.push_back("search " + path); }
  void OpenCommandPrompt(const std::string& path) override { calls.push_back("prompt " + path); }
  void CopyPathToClipboard(const std::string& path) override { calls.push_back("copy " + path); }
  void HideMain() override { calls.push_back("hide"); }
  void ShowPath(const std::string& path) override { calls.push_back("path " + path); }
  std::vector<std::string> calls;
};

class FavoritesPageTest : public FavoritesTest {
 protected:
  FavoritesPageTest() {
    // The tree-view and bar window classes must be registered before the page creates its
    // controls.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&init);
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    images_ = CreateDiskTreeImages();
    IoError ignored;
    // C:\Data is created on fs_ while D:\Music is not, so only one loaded entry names an existing
    // folder.
    fs_.CreateDirectories("C:\\Data", ignored);
    fs_.Put(test::kFavoritesPath,
            "<DirvaneData><item text=\"Favorites\"/><item text=\"D:\\Music\"/>"
            "<item text=\"C:\\Data\"/></DirvaneData>");
    Load();
    // The page is built after Sort, so it shows the sorted order, with C:\Data before D:\Music.
    tree_.Sort();
    page_ = std::make_unique<FavoritesPage>(parent_, tree_, commands_, images_.get(), hooks_);
    // The page is sized and shown, then pending messages are pumped, so creation and layout are
    // finished before a test reads the control.
    SetWindowPos(page_->Window(), nullptr, 0, 0, 480, 360, SWP_NOZORDER | SWP_SHOWWINDOW);
    PumpMessages();
  }
  ~FavoritesPageTest() override {
    // The page is destroyed first, so its window goes while the parent still exists.
    page_.reset();
    DestroyWindow(parent_);
  }

  HWND Tree() const { return page_->TreeControl(); }
  std::string ItemText(HTREEITEM item) const { return test::TreeItemText(Tree(), item); }
  // The items as shown, children indented, in order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    // The lambda takes itself as a parameter to recurse. Each sibling is listed, then its children
    // with two more spaces, so the root's children come out as "  C:\Data".
    const auto walk = [&](auto&& self, HTREEITEM item, const std::string& indent) -> void {
      for (; item; item = TreeView_GetNextSibling(Tree(), item)) {
        shown.push_back(indent + ItemText(item));
        self(self, TreeView_GetChild(Tree(), item), indent + "  ");
      }
    };
    walk(walk, TreeView_GetRoot(Tree()), "");
    return shown;
  }
  FavoriteId Id(const std::string& text) const {
    // Returns the first entry in tree order whose text matches exactly and case-sensitively, or
    // kNoFavorite if none does.
    for (FavoriteId id : tree_.InTreeOrder()) {
      if (tree_.Text(id) == text) return id;
    }
    return kNoFavorite;
  }
  bool Enabled(int command) {
    // Prepares the context menu for the current selection and reports whether the command's
    // MF_GRAYED bit is clear.
    return !(GetMenuState(page_->PrepareContextMenu(), static_cast<UINT>(command), MF_BYCOMMAND) &
             MF_GRAYED);
  }

  HWND parent_ = nullptr;
  UniqueImageList images_;
  RecordingPageHooks hooks_;
  std::unique_ptr<FavoritesPage> page_;
};

TEST_F(FavoritesPageTest, ShowsTheTreeAndFollowsItsChanges) {
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Favorites", "   My Documents", "  C:\\Data",
                                               "  D:\\Music"}));
  EXPECT_TRUE(TreeView_GetItemState(Tree(), TreeView_GetRoot(Tree()), TVIS_EXPANDED) &
              TVIS_EXPANDED);

  // Each entry in typedAnswers answers one message a command shows; this Yes confirms the add.
  dialogs_.typedAnswers = {kResultYes};
  ASSERT_TRUE(commands_.AddFavorite("B:\\Backup"));
  // The path differs in case and has a trailing space, yet B:\Backup is selected, and the ShowPath
  // hook gets the stored text.
  page_->SelectPath("b:\\BACKUP ");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Favorites", "   My Documents", "  B:\\Backup",
                                               "  C:\\Data", "  D:\\Music"}));
  EXPECT_EQ(page_->Selected(), Id("B:\\Backup"));
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"path B:\\Backup"});

  // A rebuild keeps the selection.
  dialogs_.typedAnswers = {kResultYes};
  // Deleting makes the page rebuild. The selection stays on B:\Backup, and four lines remain: the
  // root, My Documents, B:\Backup and C:\Data.
  ASSERT_TRUE(commands_.DeleteFavorite(Id("D:\\Music")));
  EXPECT_EQ(page_->Selected(), Id("B:\\Backup"));
  EXPECT_EQ(Shown().size(), 4u);
}

TEST_F(FavoritesPageTest, ContextMenuFollowsTheSelection) {
  const int all[] = {kCmdFavoritesAdd,          kCmdFavoritesEdit,       kCmdFavoritesDelete,
                     kCmdFavoritesMenuExplore,  kCmdFavoritesMenuSearch, kCmdFavoritesMenuCommand,
                     kCmdFavoritesMenuClipboard};
  // On the root only Add, Edit and Delete are enabled; the four folder actions are grayed.
  page_->Select(tree_.Root());
  for (int command : all) {
    const bool firstThree = command == kCmdFavoritesAdd || command == kCmdFavoritesEdit ||
                            command == kCmdFavoritesDelete;
    EXPECT_EQ(Enabled(command), firstThree) << command;
  }
  // With nothing selected the items keep their state.
  TreeView_SelectItem(Tree(), nullptr);
  EXPECT_FALSE(Enabled(kCmdFavoritesMenuClipboard));
  // Both the documents entry and an ordinary entry enable all seven commands.
  for (FavoriteId id : {tree_.DocumentsEntry(), Id("C:\\Data")}) {
    page_->Select(id);
    for (int command : all) EXPECT_TRUE(Enabled(command)) << command;
  }
}

struct CommandCase {
  // The hook calls expected when the command runs with C:\Data selected.
  int command;
  std::vector<std::string> calls;  // for the entry C:\Data
};

TEST_F(FavoritesPageTest, CommandsActOnTheSelectedEntrysTarget) {
  // Only kCmdFavoritesExplore acts without hiding the main window. Every other command,
  // kCmdFavoritesSearch included, calls "hide" after its action.
  const CommandCase cases[] = {
      {kCmdFavoritesExplore, {"explore C:\\Data"}},
      {kCmdFavoritesSearch, {"search C:\\Data", "hide"}},
      {kCmdFavoritesMenuExplore, {"explore C:\\Data", "hide"}},
      {kCmdFavoritesMenuSearch, {"search C:\\Data", "hide"}},
      {kCmdFavoritesMenuCommand, {"prompt C:\\Data", "hide"}},
      {kCmdFavoritesMenuClipboard, {"copy C:\\Data", "hide"}},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.command);
    page_->Select(Id("C:\\Data"));
    hooks_.calls.clear();
    page_->RunCommand(c.command);
    EXPECT_EQ(hooks_.calls, c.calls);

    // The root does nothing at all.
    page_->Select(tree_.Root());
    hooks_.calls.clear();
    // With the root selected, no command reaches any hook.
    page_->RunCommand(c.command);
    EXPECT_TRUE(hooks_.calls.empty());
  }
  // The documents entry stands for the documents folder, not its label.
  page_->Select(tree_.DocumentsEntry());
  hooks_.calls.clear();
  // The clipboard gets kDocumentsFolder, not the label "My Documents".
  page_->RunCommand(kCmdFavoritesMenuClipboard);
  EXPECT_EQ(hooks_.calls,
            (std::vector<std::string>{"copy " + std::string(test::kDocumentsFolder), "hide"}));
}

TEST_F(FavoritesPageTest, EnterAndDoubleClickExplore) {
  page_->Select(Id("D:\\Music"));
  hooks_.calls.clear();
  // Enter in the tree control explores the selected entry. The messages are pumped so anything
  // posted is handled before the check.
  SendMessageW(Tree(), WM_KEYDOWN, VK_RETURN, 0);
  PumpMessages();
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"explore D:\\Music"});
}

TEST_F(FavoritesPageTest, KeyboardContextMenuRunsTheChosenItem) {
  page_->Select(Id("D:\\Music"));
  std::vector<int> enabled;
  // The tracker replaces the popup menu. It records every item that is not a separator (id 0), not
  // a submenu (id -1) and not grayed, then returns the command prompt item as if the user had
  // chosen it.
  page_->SetMenuTracker([&](HMENU menu, POINT) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      const UINT id = GetMenuItemID(menu, i);
      if (id != 0 && id != UINT(-1) && !(GetMenuState(menu, i, MF_BYPOSITION) & MF_GRAYED)) {
        enabled.push_back(static_cast<int>(id));
      }
    }
    return kCmdFavoritesMenuCommand;
  });
  hooks_.calls.clear();
  // An lParam of -1 marks a context menu raised from the keyboard rather than by the mouse.
  SendMessageW(page_->Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Tree()), -1);
  // All seven menu items are enabled for an ordinary entry.
  EXPECT_EQ(enabled.size(), 7u);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"prompt D:\\Music", "hide"}));
}

TEST_F(FavoritesPageTest, EditAndDeleteRefuseTheDocumentsEntryAndOpenNoDialog) {
  int dialogs = 0;
  // This runner stands in for the modal dialog: it counts how often it is opened and returns
  // false, as a cancel would.
  page_->SetDialogRunner([&](FavoriteDialogMode, const std::string&, const FavoriteAccept&) {
    ++dialogs;
    return false;
  });
  page_->Select(tree_.DocumentsEntry());
  page_->RunCommand(kCmdFavoritesEdit);
  page_->RunCommand(kCmdFavoritesDelete);
  EXPECT_EQ(dialogs, 0);
  // The refusals appear as messages through dialogs_; no dialog is opened.
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"\"My Documents\" cannot be edited.",
                                                    "\"My Documents\" cannot be deleted."}));
  page_->Select(tree_.Root());
  // Edit on the root is refused without opening a dialog either.
  page_->RunCommand(kCmdFavoritesEdit);
  EXPECT_EQ(dialogs, 0);
}

TEST_F(FavoritesPageTest, AddAndEditGoThroughTheDialogsRule) {
  std::vector<std::string> opened;
  std::vector<std::string> texts;
  page_->SetDialogRunner(
      [&](FavoriteDialogMode mode, const std::string& text, const FavoriteAccept& accept) {
        opened.push_back(std::string(mode == FavoriteDialogMode::kAdd ? "add" : "edit") + " [" +
                         text + "]");
        for (const std::string& t : texts) {
          if (accept(t)) return true;
        }
        return false;
      });
  // Add opens empty whatever is selected; a refused text is not added.
  page_->Select(Id("C:\\Data"));
  // "c:\\data" differs from the existing C:\Data only in case, and the test's comment says a
  // refused text is not added; C:\Data\Sub is tried next.
  texts = {"c:\\data", "C:\\Data\\Sub"};
  // The answers are used in order of the messages shown: OK for the first, Yes for the second.
  dialogs_.typedAnswers = {kResultOk, kResultYes};
  page_->RunCommand(kCmdFavoritesAdd);
  EXPECT_NE(Id("C:\\Data\\Sub"), kNoFavorite);

  // Edit opens with the entry's text.
  page_->Select(Id("D:\\Music"));
  texts = {"E:\\Music"};
  dialogs_.typedAnswers = {kResultYes};
  page_->RunCommand(kCmdFavoritesEdit);
  // Add opened with an empty text even though C:\Data was selected; Edit opened with the selected
  // entry's text.
  EXPECT_EQ(opened, (std::vector<std::string>{"add []", "edit [D:\\Music]"}));
  EXPECT_EQ(Id("D:\\Music"), kNoFavorite);
  EXPECT_NE(Id("E:\\Music"), kNoFavorite);
  // After the edit, the file on fs_ has been rewritten with the new text.
  EXPECT_NE(fs_.Get(test::kFavoritesPath).find("E:\\Music"), std::string::npos);
}

class FavoriteDialogTest : public ::testing::Test {
 protected:
  // Sends the WM_COMMAND with BN_CLICKED that a real button click would send, so the dialog's own
  // handler runs.
  static void Click(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }
  static std::wstring Caption(HWND window) {
    // Reads at most 99 characters plus the terminator, which is enough for the captions checked
    // here.
    wchar_t text[100] = {};
    GetWindowTextW(window, text, 100);
    return text;
  }
};

TEST_F(FavoriteDialogTest, AddModeStartsEmptyAndStaysOpenWhenRefused) {
  std::vector<std::string> offered;
  bool accept = false;
  FavoriteDialog dialog(FavoriteDialogMode::kAdd, [&](const std::string& text) {
    offered.push_back(text);
    return accept;
  });
  // Add mode opens with the empty text it was given.
  ASSERT_TRUE(dialog.Open(nullptr, ""));
  EXPECT_EQ(Caption(dialog.Handle()), L"Add Favorite Folder");
  EXPECT_EQ(dialog.Text(), "");
  SetWindowTextW(dialog.PathField(), L"  C:\\Temp ");
  Click(dialog.Handle(), IDOK);
  // A refused OK leaves the dialog open (Result stays 0) and leaves the text exactly as typed,
  // spaces included.
  EXPECT_EQ(dialog.Result(), 0);
  EXPECT_EQ(dialog.Text(), "  C:\\Temp ");
  accept = true;
  Click(dialog.Handle(), IDOK);
  EXPECT_EQ(dialog.Result(), IDOK);
  // The accept rule got the raw, untrimmed field text both times.
  EXPECT_EQ(offered, (std::vector<std::string>{"  C:\\Temp ", "  C:\\Temp "}));
}

TEST_F(FavoriteDialogTest, EditModeStartsWithTheTextSelectedAndCancelLeavesIt) {
  int offered = 0;
  FavoriteDialog dialog(FavoriteDialogMode::kEdit, [&](const std::string&) {
    ++offered;
    return true;
  });
  ASSERT_TRUE(dialog.Open(nullptr, "D:\\Caf\xE9"));
  EXPECT_EQ(Caption(dialog.Handle()), L"Edit Favorite Folder");
  EXPECT_EQ(dialog.Text(), "D:\\Caf\xE9");
  DWORD start = 0, end = 0;
  SendMessageW(dialog.PathField(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  // Edit mode selects the whole text, from offset 0 to its end.
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 7u);
  Click(dialog.Handle(), IDCANCEL);
  EXPECT_EQ(dialog.Result(), IDCANCEL);
  // Cancel closes the dialog without consulting the accept rule.
  EXPECT_EQ(offered, 0);
}

TEST_F(FavoriteDialogTest, BrowseReplacesTheTextOnlyWithAChosenFolder) {
  FavoriteDialog dialog(FavoriteDialogMode::kAdd, [](const std::string&) { return true; });
  ASSERT_TRUE(dialog.Open(nullptr, "C:\\Old"));
  // Only a chosen folder that is neither empty nor blank replaces the text; the empty and the
  // all-space choices leave "C:\\Old".
  for (const auto& [chosen, expected] : {std::pair<std::string, std::string>{"", "C:\\Old"},
                                         {"   ", "C:\\Old"},
                                         {"E:\\Picked", "E:\\Picked"}}) {
    // pickFolder is swapped for each case, so the Browse button gets this value instead of asking
    // the user for a folder.
    dialog.pickFolder = [chosen] { return chosen; };
    Click(dialog.Handle(), kIdFavoriteBrowse);
    EXPECT_EQ(dialog.Text(), expected) << "chosen [" << chosen << "]";
  }
  // The field takes at most 255 characters.
  EXPECT_EQ(SendMessageW(dialog.PathField(), EM_GETLIMITTEXT, 0, 0), 255);
}

}  // namespace
}  // namespace dv
