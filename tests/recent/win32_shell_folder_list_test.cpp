// The list over a private folder: which rows it keeps, their order, what a
// double-click does, and the change notifier behind the automatic refresh.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/wide.h"
#include "recent/win32/folder_change_notifier.h"
#include "recent/win32/shell_folder_list.h"
#include "support/win32_folders.h"

namespace dv {
namespace {

// Each test gets a fresh temp folder and a top-level STATIC window that parents the list and, in
// the notifier test, receives its messages.
class ShellFolderListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = test::FreshTempFolder(L"dv_shell_list_");
    ASSERT_FALSE(root_.empty());
    // Created without WS_VISIBLE, so the window never appears on screen.
    parent_.reset(CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr));
    ASSERT_TRUE(parent_);
  }
  void TearDown() override {
    // The list goes before its parent, because destroying a parent window also destroys the child
    // control the list holds.
    list_.reset();
    parent_.reset();
    test::RemoveTree(root_);
  }
  // Opens or creates the file and appends text at its end, so a second call on the same name
  // writes into an existing file, as the notifier test needs.
  void WriteFileAt(const std::wstring& name, const char* text = "x") {
    const HANDLE h = CreateFileW((root_ + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                 OPEN_ALWAYS, 0, nullptr);
    DWORD written = 0;
    SetFilePointer(h, 0, nullptr, FILE_END);
    WriteFile(h, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(h);
  }
  // Sets only the last-write time, to 1 June of that year at 12:00 UTC; in any time zone that
  // stays within the same year.
  void SetFileTime(const std::wstring& name, WORD year) {
    SYSTEMTIME when{};
    when.wYear = year;
    when.wMonth = 6;
    when.wDay = 1;
    when.wHour = 12;
    FILETIME time;
    SystemTimeToFileTime(&when, &time);
    // The member named SetFileTime hides the Win32 function, hence the :: qualifier on the call
    // below.
    const HANDLE h = CreateFileW((root_ + L"\\" + name).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    ::SetFileTime(h, nullptr, nullptr, &time);
    CloseHandle(h);
  }
  ShellFolderList& MakeList() {
    list_ = std::make_unique<ShellFolderList>(parent_.get(), 1);
    return *list_;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < list_->RowCount(); ++i) names.push_back(list_->Row(i).displayName);
    return names;
  }
  // Builds an NM_DBLCLK from the list's own handle and passes it straight to Notify, with no
  // message loop; a row of -1 stands for empty space.
  void DoubleClick(int row) {
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = list_->Handle();
    click.hdr.code = NM_DBLCLK;
    click.iItem = row;
    LRESULT result = 0;
    list_->Notify(click.hdr, result);
  }
  // Only the start of the display name is compared, via rfind at position 0; gives the first
  // matching row or -1.
  int RowNamed(const std::string& name) const {
    for (size_t i = 0; i < list_->RowCount(); ++i) {
      if (list_->Row(i).displayName.rfind(name, 0) == 0) return static_cast<int>(i);
    }
    return -1;
  }

  std::wstring root_;
  UniqueWindow parent_;
  std::unique_ptr<ShellFolderList> list_;
};

// keepItem drops the .skip file. The default order is modified, newest first, so A (2005) precedes
// b (2001). After a descending name sort b comes first, and the control's own item count matches
// the two rows.
TEST_F(ShellFolderListTest, KeepsWhatTheOwnerKeepsInTheSortedOrder) {
  WriteFileAt(L"b.txt");
  WriteFileAt(L"A.txt");
  WriteFileAt(L"c.skip");
  SetFileTime(L"b.txt", 2001);
  SetFileTime(L"A.txt", 2005);
  ShellFolderList& list = MakeList();
  // Set before SetRoot so the first fill already applies it.
  list.keepItem = [](const ShellItem& item) {
    return item.path.find(".skip") == std::string::npos;
  };
  ASSERT_TRUE(list.SetRoot(Narrow(root_)));
  ASSERT_EQ(list.RowCount(), 2u);
  // Modified, newest first, to begin with.
  EXPECT_EQ(list.Row(0).displayName.substr(0, 1), "A");
  EXPECT_EQ(list.Row(0).date.lookup, ItemDate::Lookup::kFound);
  EXPECT_EQ(list.Row(0).date.when.year, 2005);
  EXPECT_FALSE(list.Row(0).modifiedText.empty());
  list.Sort({RecentColumn::kName, SortDirection::kDescending});
  EXPECT_EQ(list.Row(0).displayName.substr(0, 1), "b");
  EXPECT_EQ(static_cast<int>(SendMessageW(list.Handle(), LVM_GETITEMCOUNT, 0, 0)), 2);
}

// Double-clicking a document calls onActivate once and keeps the root. Double-clicking a folder
// enters it without calling onActivate, leaving only deep.txt. A click on no row does nothing.
TEST_F(ShellFolderListTest, ADoubleClickedDocumentGoesToTheOwnerOnceAndAFolderIsEntered) {
  WriteFileAt(L"Doc.txt");
  CreateDirectoryW((root_ + L"\\Inner").c_str(), nullptr);
  WriteFileAt(L"Inner\\deep.txt");
  ShellFolderList& list = MakeList();
  int activations = 0;
  list.onActivate = [&](const ShellItem&) { ++activations; };
  ASSERT_TRUE(list.SetRoot(Narrow(root_)));
  const int doc = RowNamed("Doc");
  ASSERT_GE(doc, 0);
  DoubleClick(doc);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(list.Root(), Narrow(root_));

  const int inner = RowNamed("Inner");
  ASSERT_GE(inner, 0);
  EXPECT_TRUE(list.Row(inner).isFolder);
  DoubleClick(inner);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(Names().size(), 1u);
  EXPECT_EQ(Names()[0].substr(0, 4), "deep");
  DoubleClick(-1);  // on no row
  EXPECT_EQ(activations, 1);
}

// Sends an LVN_KEYDOWN for one virtual key straight to Notify.
void PressKey(ShellFolderList& list, WORD key) {
  NMLVKEYDOWN press{};
  press.hdr.hwndFrom = list.Handle();
  press.hdr.code = LVN_KEYDOWN;
  press.wVKey = key;
  LRESULT result = 0;
  list.Notify(press.hdr, result);
}

// Sets the selected and focused state on the control itself, as a user's click would.
void SelectRow(ShellFolderList& list, int row) {
  ListView_SetItemState(list.Handle(), row, LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
}

// Backspace moves the root from Recent to its parent. F5 keeps that root and lists its two
// entries: the Recent folder and beside.txt.
TEST_F(ShellFolderListTest, BackspaceShowsTheParentAndF5StaysThere) {
  CreateDirectoryW((root_ + L"\\Recent").c_str(), nullptr);
  WriteFileAt(L"Recent\\a.lnk");
  WriteFileAt(L"beside.txt");
  ShellFolderList& list = MakeList();
  ASSERT_TRUE(list.SetRoot(Narrow(root_ + L"\\Recent")));
  EXPECT_EQ(list.RowCount(), 1u);
  PressKey(list, VK_BACK);
  EXPECT_EQ(list.Root(), Narrow(root_));
  EXPECT_GE(RowNamed("beside"), 0);
  PressKey(list, VK_F5);
  EXPECT_EQ(list.Root(), Narrow(root_));
  EXPECT_EQ(list.RowCount(), 2u);
}

// Sorted by name, row 2 is c.txt. A refresh keeps that selection, and once c.txt is deleted a
// refresh leaves none.
TEST_F(ShellFolderListTest, RefreshKeepsTheSelectedRowWhileItExists) {
  for (const wchar_t* name : {L"a.txt", L"b.txt", L"c.txt"}) WriteFileAt(name);
  ShellFolderList& list = MakeList();
  ASSERT_TRUE(list.SetRoot(Narrow(root_)));
  list.Sort({RecentColumn::kName, SortDirection::kAscending});
  SelectRow(list, 2);
  list.Refresh();
  ASSERT_TRUE(list.Selected());
  EXPECT_EQ(list.Selected()->displayName.substr(0, 1), "c");

  DeleteFileW((root_ + L"\\c.txt").c_str());
  list.Refresh();
  EXPECT_FALSE(list.Selected()) << "the last row is gone";
}

// Returns only the sort-arrow flags of one header column, so any other format bits do not disturb
// the comparison.
int HeaderFormat(const ShellFolderList& list, int column) {
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  SendMessageW(ListView_GetHeader(list.Handle()), HDM_GETITEMW, column,
               reinterpret_cast<LPARAM>(&item));
  return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

// At first only column 1 (modified, descending) shows the down arrow. A name sort moves an up
// arrow to column 0 and clears column 1.
TEST_F(ShellFolderListTest, OnlyTheSortedColumnShowsItsArrow) {
  ShellFolderList& list = MakeList();
  list.SetRoot(Narrow(root_));
  EXPECT_EQ(HeaderFormat(list, 0), 0);
  EXPECT_EQ(HeaderFormat(list, 1), HDF_SORTDOWN);
  list.Sort({RecentColumn::kName, SortDirection::kAscending});
  EXPECT_EQ(HeaderFormat(list, 0), HDF_SORTUP);
  EXPECT_EQ(HeaderFormat(list, 1), 0);
}

// Builds an LVN_ODFINDITEMW with partial, wrapping string matching; Notify writes the found row
// into result.
LRESULT FindTyped(ShellFolderList& list, const wchar_t* typed, int start) {
  NMLVFINDITEMW find{};
  find.hdr.hwndFrom = list.Handle();
  find.hdr.code = LVN_ODFINDITEMW;
  find.iStart = start;
  find.lvfi.flags = LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP;
  find.lvfi.psz = typed;
  LRESULT result = 0;
  list.Notify(find.hdr, result);
  return result;
}

// Sorted rows are apple 0, banana 1, berry 2. "B" from 0 gives 1, so case is ignored; "be" gives
// 2; "a" from 2 wraps to 0; "zz" gives -1.
TEST_F(ShellFolderListTest, TypedLettersFindARowByTheStartOfItsNameWrappingAround) {
  for (const wchar_t* name : {L"apple.txt", L"banana.txt", L"berry.txt"}) WriteFileAt(name);
  ShellFolderList& list = MakeList();
  list.SetRoot(Narrow(root_));
  list.Sort({RecentColumn::kName, SortDirection::kAscending});
  EXPECT_EQ(FindTyped(list, L"B", 0), 1);
  EXPECT_EQ(FindTyped(list, L"be", 0), 2);
  EXPECT_EQ(FindTyped(list, L"a", 2), 0);  // wraps to the first row
  EXPECT_EQ(FindTyped(list, L"zz", 0), -1);
}

// An unreachable root makes SetRoot return false and leaves no rows and no selection.
TEST_F(ShellFolderListTest, AFolderThatCannotBeReachedGivesAnEmptyList) {
  ShellFolderList& list = MakeList();
  EXPECT_FALSE(list.SetRoot(Narrow(root_ + L"\\missing")));
  EXPECT_EQ(list.RowCount(), 0u);
  EXPECT_FALSE(list.Selected());
}

// Whether the notifier posted its message within limitMs (taking it).
bool Posted(HWND window, DWORD limitMs) {
  // Polls every 20 ms until the deadline. The do-while checks at least once even for a zero limit,
  // and PM_REMOVE takes the message so later calls cannot see it again.
  const ULONGLONG end = GetTickCount64() + limitMs;
  do {
    MSG msg;
    if (PeekMessageW(&msg, window, ShellFolderList::kFolderChangedMessage,
                     ShellFolderList::kFolderChangedMessage, PM_REMOVE)) {
      return true;
    }
    Sleep(20);
  } while (GetTickCount64() < end);
  return false;
}

// Creating a new name must post within 10 s. Appending to a file that already exists must post
// nothing within 1 s. A missing folder cannot be watched.
TEST_F(ShellFolderListTest, TheNotifierReportsNewNamesButNotWritesToExistingFiles) {
  WriteFileAt(L"existing.lnk");
  FolderChangeNotifier notifier(Narrow(root_), parent_.get(),
                                ShellFolderList::kFolderChangedMessage);
  ASSERT_TRUE(notifier.Watching());
  WriteFileAt(L"new.lnk");
  EXPECT_TRUE(Posted(parent_.get(), 10000));
  notifier.Taken();
  // Drains a possible second report of the new file, so it cannot be counted as the write checked
  // below.
  Posted(parent_.get(), 300);  // a late second report of the same change
  notifier.Taken();

  WriteFileAt(L"existing.lnk", "more");
  EXPECT_FALSE(Posted(parent_.get(), 1000));

  EXPECT_FALSE(
      FolderChangeNotifier(Narrow(root_ + L"\\missing"), parent_.get(), WM_APP).Watching());
}

}  // namespace
}  // namespace dv
