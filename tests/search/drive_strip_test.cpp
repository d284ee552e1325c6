// The drive strip apart from the panel: a parent that passes on the strip's
// messages, and the layout the panel would give it.

#include "search/win32/drive_strip.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
#include <gtest/gtest.h>

#include "platform/win32/window_base.h"
#include "search_world.h"
#include "support/win32_pump.h"

namespace dv::testing {
namespace {

using test::PumpMessages;

class StripParent final : public Window {
 public:
  explicit StripParent(DriveStrip& strip) : strip_(strip) {
    WindowPlacement placement;
    placement.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    placement.width = 400;
    placement.height = 300;
    Create(WindowClass{.name = L"Dirvane.Test.DriveStripParent"}, placement);
  }
  ~StripParent() override { DestroyOwnWindow(); }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_COMMAND:
        strip_.OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
      case WM_DRAWITEM:
        strip_.OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case WM_VSCROLL:
        if (strip_.OnScroll(reinterpret_cast<HWND>(lParam), wParam)) return 0;
        break;
      default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
  }
  DriveStrip& strip_;
};

class DriveStripTest : public ::testing::Test {
 protected:
  DriveStripTest() {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    world_.AddDrive('C');
    world_.AddDrive('D');
    world_.AddDrive('E', "DISC", DriveKind::kCdrom);
    world_.AddDrive('N', "\\\\server\\share", DriveKind::kNetwork);
    strip_.Create(parent_.Handle(), nullptr);
    strip_.Rebuild(true);
    ShowWindow(parent_.Handle(), SW_SHOWNOACTIVATE);
  }

  // What the panel does: the strip's height at this width, over a bar at 200.
  void LayOut(int width) {
    const int height = strip_.HeightFor(width);
    strip_.Place(RECT{0, 200 - height, width, 200});
    PumpMessages();
  }
  std::string VisibleDrives() const {
    std::string letters;
    for (const DriveButton& b : strip_.Buttons()) {
      if (IsWindowVisible(strip_.DriveButtonWindow(b.driveIndex))) letters += b.caption;
    }
    return letters;
  }
  void Scroll(WORD code) {
    SendMessageW(parent_.Handle(), WM_VSCROLL, MAKEWPARAM(code, 0),
                 reinterpret_cast<LPARAM>(strip_.ScrollBar()));
  }

  SearchWorld world_;
  struct : SearchPanelHooks {
    void Beep() override {}
  } hooks_;
  DriveStrip strip_{world_.filter, world_.drives, nullptr, hooks_};
  StripParent parent_{strip_};
};

TEST_F(DriveStripTest, AHiddenOrEmptyStripTakesNoRoom) {
  LayOut(400);
  EXPECT_EQ(strip_.HeightFor(400), 0);
  EXPECT_EQ(VisibleDrives(), "");
  EXPECT_FALSE(IsWindowVisible(strip_.ScrollBar()));

  strip_.Show(true);
  EXPECT_GT(strip_.HeightFor(400), 0);

  SearchWorld noCatalogs;
  DriveStrip empty(noCatalogs.filter, noCatalogs.drives, nullptr, hooks_);
  empty.Create(parent_.Handle(), nullptr);
  empty.Rebuild(true);
  empty.Show(true);
  EXPECT_TRUE(empty.Buttons().empty());
  EXPECT_EQ(empty.HeightFor(400), 0);
}

TEST_F(DriveStripTest, ANarrowStripScrollsThreeRowsAtATime) {
  strip_.Show(true);
  LayOut(30);  // one button a row: four rows, three in view
  EXPECT_EQ(VisibleDrives(), "CDE");
  ASSERT_TRUE(IsWindowVisible(strip_.ScrollBar()));
  struct Case {
    WORD code;
    const char* visible;
  };
  const Case cases[] = {
      {SB_LINEDOWN, "DEN"}, {SB_LINEDOWN, "DEN"},  // the last row is already in view
      {SB_LINEUP, "CDE"},   {SB_LINEUP, "CDE"},    // nothing above the first
      {SB_BOTTOM, "DEN"},   {SB_TOP, "CDE"},      {SB_PAGEDOWN, "DEN"},
  };
  for (const Case& c : cases) {
    Scroll(c.code);
    EXPECT_EQ(VisibleDrives(), c.visible) << "code " << c.code;
    EXPECT_EQ(GetScrollPos(strip_.ScrollBar(), SB_CTL), c.visible[0] == 'C' ? 0 : 1);
  }

  // Wide again: the scrolled row comes back into view with the others.
  LayOut(400);
  EXPECT_EQ(VisibleDrives(), "CDEN");
  EXPECT_FALSE(IsWindowVisible(strip_.ScrollBar()));
}

}  // namespace
}  // namespace dv::testing
