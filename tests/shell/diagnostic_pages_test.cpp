// The diagnostic pages, created in this process: what reaches them is listed.
#include "shell/win32/diagnostic_pages.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "drives/system_info.h"
#include "platform/win32/wide.h"

namespace dv {
namespace {

// The length query sizes the string before LB_GETTEXT fills it, so the result carries no trailing
// nulls.
std::string ListText(HWND list, int row) {
  std::wstring text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, row, 0)), L'\0');
  SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
  return Narrow(text);
}

// iSubItem picks the column and the row goes as wParam; a cell longer than 511 characters would
// come back cut to the buffer.
std::string Cell(HWND list, int row, int column) {
  wchar_t text[512] = L"";
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 512;
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return Narrow(text);
}

class DiagnosticPagesTest : public ::testing::Test {
 protected:
  // The list-view and tab classes are registered before any page is built, because a window of an
  // unregistered common-control class cannot be created.
  void SetUp() override {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    parent_.reset(CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr));
    ASSERT_NE(parent_, nullptr);
  }
  UniqueWindow parent_;
};

TEST_F(DiagnosticPagesTest, TheSysInfoPageListsItsElevenLinesWhateverFailed) {
  // Only the name and type are set. The other nine lines still appear, each ending right after its
  // label and colon, so the count stays eleven.
  SystemInformation info;  // nothing could be read
  info.computerName = "PC1";
  info.windowsType = "Unknown";
  const SysInfoPage page(parent_.get(), SysInfoLines(info));
  ASSERT_NE(page.List(), nullptr);
  ASSERT_EQ(SendMessageW(page.List(), LB_GETCOUNT, 0, 0), 11);
  EXPECT_EQ(ListText(page.List(), 0), "ComputerName: PC1");
  EXPECT_EQ(ListText(page.List(), 2), "Windows Type: Unknown");
  EXPECT_EQ(ListText(page.List(), 3), "Windows_Major_Version: ");
  EXPECT_EQ(ListText(page.List(), 10), "User Recent Folder: ");
}

// Each AddRow call appends one row: the time goes in column 0 and its three texts in columns 1 to
// 3. AddTrace goes to a separate list box and adds no row.
TEST_F(DiagnosticPagesTest, FolderChangesAndTraceLinesReachTheFolderMonitorPage) {
  FolderMonitorPage page(parent_.get());
  ASSERT_NE(page.List(), nullptr);
  page.AddRow("RenameFolder", "E:\\Old", "E:\\New");
  page.AddRow("MkDir", "E:\\Made", "");
  page.AddTrace("Drive E - RegisterDeviceNotification Started ...");
  ASSERT_EQ(SendMessageW(page.List(), LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_FALSE(Cell(page.List(), 0, 0).empty()) << "stamped with the time";
  EXPECT_EQ(Cell(page.List(), 0, 1), "RenameFolder");
  EXPECT_EQ(Cell(page.List(), 0, 2), "E:\\Old");
  EXPECT_EQ(Cell(page.List(), 0, 3), "E:\\New");
  EXPECT_EQ(Cell(page.List(), 1, 1), "MkDir") << "appended at the end";
  ASSERT_EQ(SendMessageW(page.TraceList(), LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(ListText(page.TraceList(), 0), "Drive E - RegisterDeviceNotification Started ...");
}

}  // namespace
}  // namespace dv
