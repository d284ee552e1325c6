// The result list apart from the panel: a parent that only passes on the
// list's notifications, and an owner that can stop listening.

#include "search/win32/result_list_view.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/wide.h"
#include "platform/win32/window_base.h"
#include "search/keyword_outlines.h"
#include "search/win32/search_panel_ids.h"
#include "support/win32_pump.h"

namespace dv::testing {
namespace {

using test::PumpMessages;
using Texts = std::vector<std::string>;

// Records each located path and each explore or copy action as text, so tests can check what
// reached the hooks and in what order.
struct RecordingHooks : SearchPanelHooks {
  void LocatePath(const std::string& path) override { located.push_back(path); }
  void ExploreFolder(const std::string& path) override { actions.push_back("explore " + path); }
  void CopyPath(const std::string& path) override { actions.push_back("copy " + path); }
  Texts located, actions;
};

// SearchText is always typed. Clearing listening stands in for a panel going away, and history
// records what the list adds to the search history.
struct RecordingOwner : ResultListOwner {
  std::string SearchText() const override { return "typed"; }
  void AddToSearchHistory(std::string_view text) override { history.emplace_back(text); }
  bool Listening() const override { return listening; }
  Texts history;
  bool listening = true;
};

// Top-level window that hosts the list and passes it only the notifications it sends; every other
// message gets default handling.
class ListParent final : public Window {
 public:
  explicit ListParent(ResultListView& list) : list_(list) {
    WindowPlacement placement;
    placement.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    placement.width = 500;
    placement.height = 300;
    Create(WindowClass{.name = L"Dirvane.Test.ResultListParent"}, placement);
  }
  ~ListParent() override { DestroyOwnWindow(); }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Until the list has a handle, no notification is passed on.
    if (message == WM_NOTIFY && list_.Handle() &&
        reinterpret_cast<NMHDR*>(lParam)->hwndFrom == list_.Handle()) {
      return list_.OnNotify(reinterpret_cast<NMHDR*>(lParam));
    }
    return DefaultHandling(message, wParam, lParam);
  }
  ResultListView& list_;
};

class ResultListViewTest : public ::testing::Test {
 protected:
  ResultListViewTest() {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&init);
    list_.Create(parent_.Handle(), 103, nullptr);
    // The list has a fixed width, so the pixel scan below can stop at x 480.
    SetWindowPos(list_.Handle(), nullptr, 0, 0, 480, 260, SWP_NOZORDER);
    ShowWindow(parent_.Handle(), SW_SHOWNOACTIVATE);
    PumpMessages();
  }

  // Marks Control as down in the thread's keyboard state only for the key-down message, so the
  // list sees Ctrl plus the key and then sees Control up on release. Both messages are sent, not
  // posted, so they are handled before this returns.
  void PressWithControl(WPARAM key) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(list_.Handle(), WM_KEYDOWN, key, 1);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    SendMessageW(list_.Handle(), WM_KEYUP, key, 1);
  }

  RecordingHooks hooks_;
  RecordingOwner owner_;
  // Members are declared in this order so the hooks and the owner outlive the list, and the list
  // outlives the parent window, which holds a reference to it and is destroyed first.
  ResultListView list_{owner_, hooks_};
  ListParent parent_{list_};
};

const std::vector<ResultRow> kRows = {{"C:\\One"}, {"C:\\One\\Two"}, {"D:\\Three"}};

TEST_F(ResultListViewTest, KeysActOnlyWhileTheOwnerListens) {
  // Row 2 is selected, so Ctrl+C copies D:\Three, and the key release then locates it.
  list_.ShowRows(kRows, 2);
  PressWithControl('C');
  EXPECT_EQ(hooks_.actions, Texts{"copy D:\\Three"});
  EXPECT_EQ(hooks_.located, Texts{"D:\\Three"});  // the released key locates the row

  // The panel going: the list's last key messages must not reach the hooks.
  owner_.listening = false;
  // With listening off, neither key reaches the hooks or the history.
  PressWithControl('E');
  PressWithControl('C');
  EXPECT_EQ(hooks_.actions.size(), 1u);
  EXPECT_EQ(hooks_.located.size(), 1u);
  EXPECT_TRUE(owner_.history.empty());
}

TEST_F(ResultListViewTest, OutlinesFrameEachOccurrenceWhereItIsDrawn) {
  constexpr COLORREF kFrame = RGB(255, 0, 255);  // no text, picture or background has it
  const HWND list = list_.Handle();
  list_.SetHighlightColour(kFrame);
  const std::vector<ResultRow> rows = {
      {"C:\\Docs\\Report 2008\\Doc", 16}, {"D:\\Music", 16}, {"E:\\Caf\xE9 docs", 16}};
  const std::vector<std::string> keywords = {"doc", "2008"};
  list_.ShowRows(rows, -1);
  list_.SetOutlineKeywords(keywords);
  list_.AttachOutlines(true);

  // Where they belong, measured piece by piece in the list's font.
  std::set<std::pair<int, int>> expected;
  const HDC measure = GetDC(list);
  // The list's own font is selected into the measuring context so widths match the drawn text; the
  // old font is put back before the context is released.
  const HGDIOBJ oldFont =
      SelectObject(measure, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
  const TextWidth width = [measure](std::string_view text) {
    const std::wstring wide = Wide(text);
    SIZE size{};
    GetTextExtentPoint32W(measure, wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<int>(size.cx);
  };
  size_t outlines = 0;
  for (size_t row = 0; row < rows.size(); ++row) {
    RECT label{};
    // LVM_GETITEMRECT reads which rectangle to return from the left field.
    label.left = LVIR_LABEL;
    SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label));
    // The text starts a scaled indent to the right of the label, and the label's right edge clips
    // the outlines.
    const RowGeometry geometry{label.left + ScaleForWindow(list, search_panel::kLabelTextIndent),
                               label.top, label.bottom, label.right};
    for (const OutlineRect& r : KeywordOutlines(rows[row].caption, keywords, geometry, width)) {
      ++outlines;
      // The expected frame is one pixel thick along the rectangle's border, whose right and bottom
      // edges are exclusive.
      for (int x = r.left; x < r.right; ++x)
        expected.insert({x, r.top}), expected.insert({x, r.bottom - 1});
      for (int y = r.top; y < r.bottom; ++y)
        expected.insert({r.left, y}), expected.insert({r.right - 1, y});
    }
  }
  SelectObject(measure, oldFont);
  ReleaseDC(list, measure);
  EXPECT_EQ(outlines, 4u);  // doc twice and 2008 in the first row, docs in the last

  // Repaint now, so the pixels read below are the current ones.
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  RECT last{};
  last.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, rows.size() - 1, reinterpret_cast<LPARAM>(&last));
  std::set<std::pair<int, int>> drawn;
  const HDC dc = GetDC(list);
  // Scans every pixel from the top down to the bottom of the last row, across the list's width.
  // The frame colour appears nowhere else, so any extra or missing pixel fails the exact
  // comparison.
  for (int y = 0; y < last.bottom; ++y) {
    for (int x = 0; x < 480; ++x) {
      if (GetPixel(dc, x, y) == kFrame) drawn.insert({x, y});
    }
  }
  ReleaseDC(list, dc);
  EXPECT_EQ(drawn, expected);
}

}  // namespace
}  // namespace dv::testing
