// The Find Folder panel created in-process and driven with real messages.

#include "search/win32/search_panel.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
#include <gtest/gtest.h>

#include "catalog/win32/disk_tree_images.h"
#include "platform/win32/wide.h"
#include "search_world.h"
#include "support/win32_pump.h"

namespace dv::testing {
namespace {

// Each hook call is recorded for the tests to inspect. The five folder actions share one vector,
// each prefixed with its verb, so the order of calls across hooks can be checked as well.
// SelectedDiskTreeFolder returns treeChoice, which is empty unless a test sets it.
struct RecordingHooks : SearchPanelHooks {
  void SetSearchStatus(const std::string& text, bool clearOthers) override {
    statuses.push_back(text);
    lastClears = clearOthers;
  }
  void LocatePath(const std::string& path) override { located.push_back(path); }
  void CollapseToDrives() override { ++collapses; }
  void ShowInternalError(const std::string& message) override { errors.push_back(message); }
  void ShowPath(const std::string& path) override { shown.push_back(path); }
  void OpenSelectedDiskTreeFolder() override { ++opens; }
  std::optional<DiskTreeChoice> SelectedDiskTreeFolder() override { return treeChoice; }
  void ExploreFolder(const std::string& path) override { actions.push_back("explore " + path); }
  void SearchFiles(const std::string& path) override { actions.push_back("search " + path); }
  void AddToFavorites(const std::string& path) override { actions.push_back("favor " + path); }
  void OpenCommandPrompt(const std::string& path) override { actions.push_back("prompt " + path); }
  void CopyPath(const std::string& path) override { actions.push_back("copy " + path); }
  void Beep() override { ++beeps; }

  std::vector<std::string> statuses, located, shown, errors, actions;
  bool lastClears = false;
  int collapses = 0, opens = 0, beeps = 0;
  std::optional<DiskTreeChoice> treeChoice;
};

using test::PumpMessages;

using Rows = std::vector<std::string>;

// Four drives are set up: C and D fixed, E a CD-ROM and N a network drive. AddDrive places them at
// indexes 2, 3, 4 and 13. The panel runs inside a real top-level window, so list, combo and
// tooltip messages go through the actual controls.
class SearchPanelTest : public ::testing::Test {
 protected:
  SearchPanelTest() {
    // InitCommonControlsEx registers the list view, tooltip and bar window classes before the
    // panel creates its child controls from them.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES |
                                               ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&init);
    c_ = world_.AddDrive('C', "System");
    d_ = world_.AddDrive('D', "Work");
    e_ = world_.AddDrive('E', "DISC", DriveKind::kCdrom);
    n_ = world_.AddDrive('N', "\\\\server\\share", DriveKind::kNetwork);
    // These paths give the six "proj" matches in kProjRows. The network drive's Docs path matches
    // no "proj" keyword.
    world_.AddPath(c_, "Projects\\Proj A");
    world_.AddPath(c_, "Data\\proj2");
    world_.AddPath(d_, "Work\\Projections");
    world_.AddPath(e_, "Proj CD");
    world_.AddPath(n_, "projects");
    world_.AddPath(n_, "Docs\\Report 2008\\Doc");

    parent_ = CreateWindowExW(0, L"STATIC", L"parent", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                              720, 480, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // The context refers to world_'s tree, drives and filter, so later changes a test makes to
    // them are seen by the panel. images_ is declared before panel_, so it is built before the
    // constructor body passes images_.get().
    panel_ = SearchPanel::Create(parent_, SearchPanelContext{world_.tree, world_.drives,
                                                             world_.filter, images_.get(), hooks_});
    EXPECT_NE(panel_, nullptr);
    panel_->Move(0, 0, 700, 440);
    panel_->SetLoadedAtStartCount(1);
    panel_->RebuildDriveButtons(true);
    ShowWindow(parent_, SW_SHOWNOACTIVATE);
    // Pumping handles the messages queued by creation and showing, before any test sends its own
    // messages.
    PumpMessages();
  }
  ~SearchPanelTest() override {
    // The panel object is released before its parent window is destroyed, so the parent's
    // destruction does not take down the panel's windows underneath a live SearchPanel.
    panel_.reset();
    DestroyWindow(parent_);
  }

  // Each character is sent synchronously as WM_CHAR, the way keyboard input reaches the edit. The
  // unsigned char cast keeps bytes above 127 from becoming negative WPARAMs. The pump runs only
  // once, after the whole string.
  void Type(std::string_view text) {
    for (char ch : text) {
      SendMessageW(panel_->SearchEdit(), WM_CHAR, static_cast<unsigned char>(ch), 1);
    }
    PumpMessages();
  }
  void ClearBox() { panel_->SetSearchText(""); }

  int Count() const { return ListView_GetItemCount(panel_->ResultList()); }
  // The list fills its rows through LVN_GETDISPINFO, so LVM_GETITEMTEXTW makes the panel supply
  // the text of column 0. Text is cut at 512 wide characters.
  std::string Text(int row) const {
    wchar_t buffer[512] = {};
    LVITEMW item{};
    item.pszText = buffer;
    item.cchTextMax = 512;
    SendMessageW(panel_->ResultList(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return Narrow(buffer);
  }
  int Image(int row) const {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    SendMessageW(panel_->ResultList(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return item.iImage;
  }
  Rows ListRows() const {
    Rows rows;
    for (int i = 0; i < Count(); ++i) rows.push_back(Text(i));
    return rows;
  }
  // Returns the first selected index, or -1 when no row is selected.
  int Selected() const { return ListView_GetNextItem(panel_->ResultList(), -1, LVNI_SELECTED); }
  void Select(int row) {
    ListView_SetItemState(panel_->ResultList(), row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
  }
  void Click(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
    PumpMessages();
  }
  // Reads the text of the tooltip tool registered on the panel window under this id. The comments
  // in the tests name id 1 as the drive lamp, 3 as the strip arrow, 4 as the type lamp and 5 as
  // its label.
  std::string Tip(UINT_PTR id) const {
    wchar_t buffer[128] = {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = panel_->Handle();
    tool.uId = id;
    tool.lpszText = buffer;
    SendMessageW(panel_->ToolTips(), TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
    return Narrow(buffer);
  }
  // Reads the combo box's entries in the order the box holds them, which these tests show to be
  // sorted.
  Rows History() const {
    Rows rows;
    const HWND box = panel_->SearchBox();
    const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t buffer[256] = {};
      SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buffer));
      rows.push_back(Narrow(buffer));
    }
    return rows;
  }
  void SetHistory(bool on, int max) {
    panel_->SetOptions(world_.settings, SearchHistorySettings{on, max});
  }

  SearchWorld world_;
  NodeId c_, d_, e_, n_;
  RecordingHooks hooks_;
  HWND parent_ = nullptr;
  UniqueImageList images_ = CreateDiskTreeImages();
  std::unique_ptr<SearchPanel> panel_;
};

// These are the "proj" matches in tree order. Matching ignores case and accepts a substring, so
// "Projections" is included, and C:\\Projects is listed before its own child.
const Rows kProjRows = {"C:\\Projects",          "C:\\Projects\\Proj A", "C:\\Data\\proj2",
                        "D:\\Work\\Projections", "E:\\Proj CD",          "N:\\projects"};

// With default settings two characters only wait, while three start a search, as the Backspace
// steps below show. Each waiting keystroke sends one collapse, which gives two for "pr".
TEST_F(SearchPanelTest, TypingSearchesOnEveryCharacter) {
  Type("pr");
  EXPECT_EQ(panel_->SearchText(), "pr");
  EXPECT_EQ(Count(), 0);
  ASSERT_FALSE(hooks_.statuses.empty());
  EXPECT_EQ(hooks_.statuses.back(), "Waiting ...");
  EXPECT_TRUE(hooks_.lastClears);
  EXPECT_EQ(hooks_.collapses, 2);
  EXPECT_TRUE(hooks_.located.empty());

  Type("oj");
  EXPECT_EQ(ListRows(), kProjRows);  // tree order, through LVN_GETDISPINFO
  for (int i = 0; i < Count(); ++i) EXPECT_EQ(Image(i), 16);
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(panel_->SelectedPath(), "C:\\Projects");
  EXPECT_EQ(hooks_.located.back(), "C:\\Projects");
  EXPECT_EQ(hooks_.shown.back(), "C:\\Projects");
  EXPECT_EQ(hooks_.statuses.back(), "Items Found : 6");
  // The status just before the final count is "Searching ...", so each search reports its start
  // and then its result.
  EXPECT_EQ(hooks_.statuses[hooks_.statuses.size() - 2], "Searching ...");
  EXPECT_FALSE(hooks_.lastClears);
  EXPECT_EQ(panel_->ResultCounterText(), "Items Found : 6");
  EXPECT_EQ(hooks_.collapses, 2);  // a search that ran collapses nothing

  // Backspace to "pro" still searches; "pr" waits and empties the list.
  SendMessageW(panel_->SearchEdit(), WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(Count(), 6);
  SendMessageW(panel_->SearchEdit(), WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(hooks_.statuses.back(), "Waiting ...");
  EXPECT_TRUE(hooks_.errors.empty());
}

// Typing after SetSearchText continues at the end of the set text. The caret must therefore be
// left after it rather than at the start.
TEST_F(SearchPanelTest, TypingGoesOnAfterASetText) {
  panel_->SetSearchText("pro");
  EXPECT_EQ(Count(), 6);
  Type("j a");
  EXPECT_EQ(panel_->SearchText(), "proj a");
  EXPECT_EQ(ListRows(), Rows{"C:\\Projects\\Proj A"});
}

// The panel learns about Ctrl only from the thread's keyboard state, so the test presses it with
// SetKeyboardState. It releases it again afterwards, because that state outlasts the fixture. Six
// keys give five actions: Ctrl+X does nothing.
TEST_F(SearchPanelTest, CtrlShortcutsOnTheList) {
  Type("proj");
  Select(1);
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  for (WPARAM key : {'E', 'S', 'A', 'O', 'C', 'X'}) {
    SendMessageW(panel_->ResultList(), WM_KEYDOWN, key, 1);
  }
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(hooks_.actions, (Rows{"explore C:\\Projects\\Proj A", "search C:\\Projects\\Proj A",
                                  "favor C:\\Projects\\Proj A", "prompt C:\\Projects\\Proj A",
                                  "copy C:\\Projects\\Proj A"}));
}

// The start threshold counts characters without the surrounding blanks, so " proj " counts four
// and waits below five. A blank typed after "proj a" is searched as part of the keyword, and since
// no folder ends in "a ", the message row appears.
TEST_F(SearchPanelTest, CharsToStartSearchAndBlanks) {
  world_.settings.CharsToStartSearch = 5;
  panel_->SetOptions(world_.settings, {});
  Type(" proj ");  // four characters that count
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(hooks_.statuses.back(), "Waiting ...");
  ClearBox();
  Type("proj a");  // the blank inside belongs to the keyword
  EXPECT_EQ(ListRows(), Rows{"C:\\Projects\\Proj A"});
  Type(" ");
  EXPECT_EQ(ListRows(), Rows{"0 results found. All drives are selected. "});
}

// The message row has a different image and starts unselected, and even when selected it yields an
// empty path. Double-click, Enter, the menu commands and both buttons therefore reach no hook and
// add nothing to the history.
TEST_F(SearchPanelTest, NoMatchShowsAMessageRowThatDoesNothing) {
  Type("nothing like it");
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Text(0), "0 results found. All drives are selected. ");
  EXPECT_EQ(Image(0), 26);
  EXPECT_EQ(Selected(), -1);
  Select(0);
  EXPECT_EQ(panel_->SelectedPath(), "");
  SendMessageW(panel_->ResultList(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 5));
  SendMessageW(panel_->ResultList(), WM_KEYDOWN, VK_RETURN, 1);
  SendMessageW(panel_->ResultList(), WM_KEYUP, VK_RETURN, 1);
  for (UINT command : {kCmdExploreFolder, kCmdSearchFiles, kCmdAddToFavorites,
                       kCmdOpenCommandPrompt, kCmdCopyPath}) {
    SendMessageW(panel_->Handle(), WM_COMMAND, command, 0);
  }
  Click(panel_->ExploreButton());
  Click(panel_->SearchButton());
  PumpMessages();
  EXPECT_TRUE(hooks_.actions.empty());
  EXPECT_TRUE(hooks_.located.empty());
  EXPECT_TRUE(hooks_.shown.empty());
  EXPECT_TRUE(panel_->History().Entries().empty());
}

// Releasing Fix hides the C and D rows and disables their drive buttons. Locating still follows
// the first match of the unfiltered search.
TEST_F(SearchPanelTest, FixReleasedFiltersFixedDrives) {
  Type("proj");
  Click(panel_->TypeButtonWindow(TypeButton::kFix));
  EXPECT_EQ(ListRows(), (Rows{"E:\\Proj CD", "N:\\projects"}));
  EXPECT_EQ(hooks_.located.back(), "C:\\Projects");  // the first match, filtered or not
  EXPECT_EQ(hooks_.beeps, 0);
  EXPECT_FALSE(world_.filter.IsDown(TypeButton::kAll));
  EXPECT_FALSE(world_.filter.IsDown(TypeButton::kFix));
  EXPECT_EQ(panel_->Indicators().typeLamp, Lamp::kOrange);
  EXPECT_EQ(Tip(4), "Some drives types not selected");  // the type lamp
  EXPECT_EQ(Tip(5), "Some drives types not selected");  // its label
  // The fixed drives' buttons are disabled: the drive lamp counts only
  // enabled buttons that are down.
  EXPECT_FALSE(IsWindowEnabled(panel_->DriveButtonWindow(2)));
  EXPECT_FALSE(IsWindowEnabled(panel_->DriveButtonWindow(3)));
  EXPECT_TRUE(IsWindowEnabled(panel_->DriveButtonWindow(4)));
  EXPECT_EQ(panel_->Indicators().driveLamp, Lamp::kOrange);
  EXPECT_EQ(Tip(1), "Some drives not selected");

  // Rem and Net released too would leave nothing: the last one beeps.
  Click(panel_->TypeButtonWindow(TypeButton::kRem));
  Click(panel_->TypeButtonWindow(TypeButton::kNet));
  EXPECT_EQ(hooks_.beeps, 1);
  EXPECT_TRUE(world_.filter.IsDown(TypeButton::kNet));
  EXPECT_EQ(ListRows(), Rows{"N:\\projects"});

  Click(panel_->TypeButtonWindow(TypeButton::kAll));
  EXPECT_EQ(ListRows(), kProjRows);
  EXPECT_EQ(panel_->Indicators().typeLamp, Lamp::kGreen);
  EXPECT_EQ(Tip(4), "All drives types selected");
}

// Removing E (4) and N (13) from the drive table and filter, then rebuilding the buttons, leaves
// only the fixed drives. Releasing Fix then selects nothing, so both lamps turn red and a single
// message row with its own image replaces the results.
TEST_F(SearchPanelTest, OnlyFixedDrivesAndFixReleasedTurnsBothLampsRed) {
  for (int gone : {4, 13}) {  // E: and N: lose their catalogs
    world_.drives.SetCatalogStatus(gone, CatalogStatus::kNone);
    world_.filter.RemoveDrive(gone);
  }
  panel_->RebuildDriveButtons(false);
  Type("proj");
  Click(panel_->TypeButtonWindow(TypeButton::kFix));
  EXPECT_EQ(panel_->Indicators().driveLamp, Lamp::kRed);
  EXPECT_EQ(panel_->Indicators().typeLamp, Lamp::kRed);
  EXPECT_EQ(Tip(1), "No drives selected");
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(Text(0), kNoDriveSelectedText);
  EXPECT_EQ(Image(0), 24);
}

// DriveButtonWindow takes a drive index, but DriveButtons() is ordered C, D, E, N, so position 2
// is E's button. Releasing the last button that is down beeps and leaves both the filter and the
// button unchanged.
TEST_F(SearchPanelTest, TheLastDriveButtonCannotBeReleased) {
  ASSERT_EQ(panel_->DriveButtons().size(), 4u);
  Type("proj");
  Click(panel_->DriveButtonWindow(2));   // C:
  Click(panel_->DriveButtonWindow(3));   // D:
  Click(panel_->DriveButtonWindow(13));  // N:
  EXPECT_EQ(ListRows(), Rows{"E:\\Proj CD"});
  EXPECT_EQ(panel_->Indicators().driveLamp, Lamp::kOrange);
  EXPECT_EQ(hooks_.beeps, 0);
  Click(panel_->DriveButtonWindow(4));  // E:, the last one down
  EXPECT_EQ(hooks_.beeps, 1);
  EXPECT_TRUE(world_.filter.HasDrive(4));
  EXPECT_TRUE(panel_->DriveButtons()[2].down);
  EXPECT_EQ(ListRows(), Rows{"E:\\Proj CD"});
  // Pressing C again brings back only C's rows, since D and N stay released.
  Click(panel_->DriveButtonWindow(2));
  EXPECT_EQ(ListRows(),
            (Rows{"C:\\Projects", "C:\\Projects\\Proj A", "C:\\Data\\proj2", "E:\\Proj CD"}));
}

// The arrow is toggled by a plain WM_LBUTTONDOWN at the centre of StripArrowRect, which makes its
// tooltip switch between Show and Hide.
TEST_F(SearchPanelTest, DriveStripShowsAtLeastOneButtonPerRow) {
  EXPECT_FALSE(panel_->DriveStripShown());
  EXPECT_FALSE(IsWindowVisible(panel_->DriveButtonWindow(2)));
  EXPECT_EQ(Tip(3), "Show Drives Filter");
  const RECT arrow = panel_->StripArrowRect();
  const LPARAM at = MAKELPARAM((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
  SendMessageW(panel_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_TRUE(panel_->DriveStripShown());
  EXPECT_EQ(Tip(3), "Hide Drives Filter");
  // Returns the button's whole rectangle in panel client coordinates. MapWindowPoints converts the
  // RECT as two POINTs.
  const auto top = [&](int drive) {
    RECT r{};
    GetWindowRect(panel_->DriveButtonWindow(drive), &r);
    MapWindowPoints(nullptr, panel_->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  for (int drive : {2, 3, 4, 13}) EXPECT_TRUE(IsWindowVisible(panel_->DriveButtonWindow(drive)));
  EXPECT_EQ(top(2).top, top(13).top);  // one row
  EXPECT_LT(top(2).left, top(3).left);

  // A panel 30 pixels wide is narrower than any button, yet each row still holds one button, so C,
  // D and E stack vertically with the same left edge.
  panel_->Move(0, 0, 30, 440);  // narrower than one button
  PumpMessages();
  EXPECT_LT(top(2).top, top(3).top);  // a row each
  EXPECT_LT(top(3).top, top(4).top);
  EXPECT_EQ(top(2).left, top(3).left);
  // Three rows show; the fourth is scrolled to.
  EXPECT_TRUE(IsWindowVisible(panel_->DriveButtonWindow(4)));
  EXPECT_FALSE(IsWindowVisible(panel_->DriveButtonWindow(13)));

  SendMessageW(panel_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_FALSE(panel_->DriveStripShown());
  EXPECT_FALSE(IsWindowVisible(panel_->DriveButtonWindow(2)));
}

TEST_F(SearchPanelTest, TenThousandRowsFillAtOnce) {
  const NodeId many = world_.AddPath(c_, "Many");
  // AddFolderNode is called directly because the names are unique. AddPath would scan all earlier
  // siblings on every call.
  for (int i = 0; i < 12000; ++i) world_.tree.AddFolderNode(many, "item " + std::to_string(i));
  world_.settings.MaxSearchResults = 10000;
  panel_->SetOptions(world_.settings, {});
  // 12000 folders match but only 10000 rows are shown, and the status reports both numbers. The
  // last shown row, 9999, still resolves to its path.
  Type("item ");
  EXPECT_EQ(Count(), 10000);
  EXPECT_EQ(Text(0), "C:\\Many\\item 0");
  EXPECT_EQ(Text(9999), "C:\\Many\\item 9999");
  EXPECT_EQ(hooks_.statuses.back(), "Items Shown: 10000 Found: 12000");
  Select(9999);
  EXPECT_EQ(panel_->SelectedPath(), "C:\\Many\\item 9999");
}

// A duplicate that differs only in case, and a text of blanks only, add nothing. The three
// distinct texts fill the maximum of three, and adding "alpha" pushes "beta" out.
TEST_F(SearchPanelTest, HistoryKeepsItsMaximumInTheBox) {
  SetHistory(true, 3);
  for (const char* text : {"zeta", "beta", "gamma", "GAMMA", "  "})
    panel_->AddToSearchHistory(text);
  EXPECT_EQ(History(), (Rows{"beta", "gamma", "zeta"}));
  panel_->AddToSearchHistory("alpha");
  EXPECT_EQ(History(), (Rows{"alpha", "gamma", "zeta"}));

  // Typed in the box and found nothing: not kept. Found rows: kept.
  panel_->FocusSearchBox();
  ASSERT_EQ(GetFocus(), panel_->SearchEdit());
  Type("xyzzy");
  // The search box has focus here, so an entry is kept only when the search found rows. The "0
  // results" message row counts as a row, while "omega", added with an empty list, is dropped.
  panel_->AddToSearchHistory("xyzzy");  // the message row counts as a row
  Type("\b\b\b\b\b");
  EXPECT_EQ(Count(), 0);
  panel_->AddToSearchHistory("omega");
  EXPECT_EQ(History(), (Rows{"gamma", "xyzzy", "zeta"}));

  // With history off, nothing is added even though the box still holds three entries.
  SetHistory(false, 3);
  SetFocus(panel_->ResultList());
  panel_->AddToSearchHistory("delta");
  EXPECT_EQ(History().size(), 3u);
}

TEST_F(SearchPanelTest, PickingAHistoryEntrySearchesIt) {
  panel_->AddToSearchHistory("proj cd");
  panel_->AddToSearchHistory("projections");
  const HWND box = panel_->SearchBox();
  // The box keeps its entries sorted, so index 1 is "projections", which matches only
  // D:\\Work\\Projections.
  SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
  SendMessageW(box, CB_SETCURSEL, 1, 0);
  // What the drop-down list tells its parent when the user picks a line.
  SendMessageW(panel_->Handle(), WM_COMMAND, MAKEWPARAM(101, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(box));
  SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_EQ(ListRows(), Rows{"D:\\Work\\Projections"});
}

// A double-click on the label of row 2 explores that row and stores the current keyword in the
// history.
TEST_F(SearchPanelTest, DoubleClickAndEnterReachTheHooks) {
  SetFocus(panel_->ResultList());
  Type("proj");
  Select(2);
  EXPECT_EQ(hooks_.shown.back(), "C:\\Data\\proj2");
  RECT row{};
  row.left = LVIR_LABEL;
  SendMessageW(panel_->ResultList(), LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
  SendMessageW(panel_->ResultList(), WM_LBUTTONDBLCLK, MK_LBUTTON,
               MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2));
  PumpMessages();
  ASSERT_EQ(hooks_.actions, Rows{"explore C:\\Data\\proj2"});
  EXPECT_EQ(History(), Rows{"proj"});

  // Enter on the list: the Explore button's action. With no Disk Tree
  // selection the selected row goes.
  Select(4);
  SendMessageW(panel_->ResultList(), WM_KEYDOWN, VK_RETURN, 1);
  SendMessageW(panel_->ResultList(), WM_KEYUP, VK_RETURN, 1);
  PumpMessages();
  EXPECT_EQ(hooks_.actions.back(), "explore E:\\Proj CD");
  EXPECT_EQ(hooks_.located.back(), "E:\\Proj CD");  // a released key locates the row

  // Enter in the search box opens the Disk Tree's selection.
  SendMessageW(panel_->SearchEdit(), WM_KEYDOWN, VK_RETURN, 1);
  SendMessageW(panel_->SearchEdit(), WM_CHAR, L'\r', 1);
  EXPECT_EQ(hooks_.opens, 1);
  EXPECT_EQ(panel_->SearchText(), "proj");
}

TEST_F(SearchPanelTest, ButtonsPreferTheDiskTreeSelection) {
  SetFocus(panel_->ResultList());
  Type("proj");
  // Index -1 applies the state change to every row, which clears all selections.
  ListView_SetItemState(panel_->ResultList(), -1, 0, LVIS_SELECTED);
  Click(panel_->SearchButton());  // no row selected: the first row
  EXPECT_EQ(hooks_.actions.back(), "search C:\\Projects");
  EXPECT_EQ(History(), Rows{"proj"});

  // With a Disk Tree choice set, Explore uses the choice's path and records its second field,
  // "Work", in the history.
  hooks_.treeChoice = DiskTreeChoice{"D:\\Work", "Work"};
  Click(panel_->ExploreButton());
  EXPECT_EQ(hooks_.actions.back(), "explore D:\\Work");
  EXPECT_EQ(History(), (Rows{"proj", "Work"}));
}

TEST_F(SearchPanelTest, MenuCommandsTakeTheSelectedRow) {
  SetFocus(panel_->ResultList());
  Type("proj");
  Select(5);
  // Of the five commands, only Explore adds the keyword to the history. It runs last, so the
  // earlier cases expect an empty history.
  struct Case {
    UINT command;
    const char* action;
    bool history;
  };
  const Case cases[] = {
      {kCmdSearchFiles, "search N:\\projects", false},
      {kCmdAddToFavorites, "favor N:\\projects", false},
      {kCmdOpenCommandPrompt, "prompt N:\\projects", false},
      {kCmdCopyPath, "copy N:\\projects", false},
      {kCmdExploreFolder, "explore N:\\projects", true},
  };
  for (const Case& c : cases) {
    SendMessageW(panel_->Handle(), WM_COMMAND, c.command, 0);
    EXPECT_EQ(hooks_.actions.back(), c.action);
    EXPECT_EQ(History().size(), c.history ? 1u : 0u) << c.action;
  }
}

// The menu has eight positions. An empty expected string marks a separator, and each item's
// shortcut follows a tab.
TEST(SearchPanelMenuTest, ItemsSeparatorsAndShortcuts) {
  const UniqueMenu menu = CreateQuickSearchMenu();
  const std::vector<std::wstring> expected = {L"Explore this folder\tCtrl+E",
                                              L"Search files in this folder ...\tCtrl+S",
                                              L"",
                                              L"Add to Favorites\tCtrl+A",
                                              L"",
                                              L"Open Command Prompt here\tCtrl+O",
                                              L"",
                                              L"Copy path to clipboard\tCtrl+C"};
  ASSERT_EQ(GetMenuItemCount(menu.get()), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(menu.get(), static_cast<UINT>(i), TRUE, &info);
    EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, expected[i].empty()) << i;
    wchar_t text[128] = {};
    GetMenuStringW(menu.get(), static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), expected[i]);
  }
}

// Without whole words, "art" matches inside "party"; the checkbox limits the search to "my art".
// Each click on the checkbox reruns the search at once.
TEST_F(SearchPanelTest, WholeWordsSwitchRerunsTheSearch) {
  world_.AddPath(c_, "my art");
  world_.AddPath(c_, "party");
  Type("art");
  EXPECT_EQ(ListRows(), (Rows{"C:\\my art", "C:\\party"}));
  Click(panel_->WholeWordsBox());
  EXPECT_TRUE(panel_->WholeWordsOnly());
  EXPECT_EQ(ListRows(), Rows{"C:\\my art"});
  Click(panel_->WholeWordsBox());
  EXPECT_EQ(Count(), 2);
}

}  // namespace
}  // namespace dv::testing
