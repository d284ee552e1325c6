// The result list apart from the panel: a parent that only passes on the
// list's notifications, and an owner that can stop listening.

#include "search/win32/result_list_view.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
#include <gtest/gtest.h>

#include "platform/win32/window_base.h"
#include "support/win32_pump.h"

namespace dv::testing {
namespace {

using test::PumpMessages;
using Texts = std::vector<std::string>;

struct RecordingHooks : SearchPanelHooks {
  void LocatePath(const std::string& path) override { located.push_back(path); }
  void ExploreFolder(const std::string& path) override { actions.push_back("explore " + path); }
  void CopyPath(const std::string& path) override { actions.push_back("copy " + path); }
  Texts located, actions;
};

struct RecordingOwner : ResultListOwner {
  std::string SearchText() const override { return "typed"; }
  void AddToSearchHistory(std::string_view text) override { history.emplace_back(text); }
  bool Listening() const override { return listening; }
  Texts history;
  bool listening = true;
};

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
    SetWindowPos(list_.Handle(), nullptr, 0, 0, 480, 260, SWP_NOZORDER);
    ShowWindow(parent_.Handle(), SW_SHOWNOACTIVATE);
    PumpMessages();
  }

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
  ResultListView list_{owner_, hooks_};
  ListParent parent_{list_};
};

const std::vector<ResultRow> kRows = {{"C:\\One"}, {"C:\\One\\Two"}, {"D:\\Three"}};

TEST_F(ResultListViewTest, KeysActOnlyWhileTheOwnerListens) {
  list_.ShowRows(kRows, 2);
  PressWithControl('C');
  EXPECT_EQ(hooks_.actions, Texts{"copy D:\\Three"});
  EXPECT_EQ(hooks_.located, Texts{"D:\\Three"});  // the released key locates the row

  // The panel going: the list's last key messages must not reach the hooks.
  owner_.listening = false;
  PressWithControl('E');
  PressWithControl('C');
  EXPECT_EQ(hooks_.actions.size(), 1u);
  EXPECT_EQ(hooks_.located.size(), 1u);
  EXPECT_TRUE(owner_.history.empty());
}

}  // namespace
}  // namespace dv::testing
