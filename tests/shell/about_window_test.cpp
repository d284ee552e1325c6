// The about and splash windows made in this process, and the toolbar lock
// the about window holds.
#include "shell/win32/about_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/win32/gdi_objects.h"
#include "shell/win32/splash_window.h"
#include "shell/win32/toolbar_lock.h"
#include "support/win32_pump.h"
#include "support/win32_window_reading.h"

namespace dv {
namespace {

using test::PlaceOf;
using test::TextOf;

// Allows one pixel either way, because halving odd sizes in integers can shift the centre by one.
bool Centred(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return std::abs((r.left + r.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2) <= 1 &&
         std::abs((r.top + r.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2) <= 1;
}

// UpdateWindow first, so any pending painting is finished before the pixel is read.
COLORREF PixelAt(HWND window, int x, int y) {
  UpdateWindow(window);
  const WindowDc dc(window);
  return GetPixel(dc.get(), x, y);
}

// Prepare makes the window hidden and Show reuses it. OK destroys it, calls the close callback and
// clears the handle, and the next Show makes a new window.
TEST(AboutWindowTest, MadeHiddenThenShownWithItsTextsAndGoneOnOk) {
  CurrentScheme scheme;
  Options options;
  int closed = 0;
  AboutWindow about(scheme, options, [&] { ++closed; });
  ASSERT_TRUE(about.Prepare(nullptr));
  const HWND first = about.Handle();
  EXPECT_EQ(FindWindowW(kAboutClass, nullptr), first);
  EXPECT_FALSE(about.IsShown());

  ASSERT_TRUE(about.Show(nullptr, AboutTexts{"Version 1.3 Build 1  Dec 2025", 2025}));
  EXPECT_EQ(about.Handle(), first);  // the one made at start-up
  EXPECT_TRUE(about.IsShown());
  EXPECT_TRUE(Centred(first));
  EXPECT_EQ(TextOf(GetDlgItem(first, kIdAboutVersion)), L"Version 1.3 Build 1  Dec 2025");
  EXPECT_EQ(TextOf(GetDlgItem(first, kIdAboutProduct)), L"Dirvane");
  EXPECT_EQ(TextOf(GetDlgItem(first, kIdAboutCopyright)),
            L"Copyright \u00A9 2025 Halvorn. All rights reserved.");
  EXPECT_EQ(TextOf(GetDlgItem(first, kIdAboutOk)), L"OK");

  // BM_CLICK is sent, not posted, so the window has closed and the callback has run before the
  // next check.
  SendMessageW(GetDlgItem(first, kIdAboutOk), BM_CLICK, 0, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(about.Handle(), nullptr);

  // Made again for the next showing; a file without a date has no year.
  ASSERT_TRUE(about.Show(nullptr, AboutTexts{"", 0}));
  EXPECT_TRUE(about.IsShown());
  EXPECT_EQ(TextOf(GetDlgItem(about.Handle(), kIdAboutVersion)), L"");
  EXPECT_EQ(TextOf(GetDlgItem(about.Handle(), kIdAboutCopyright)),
            L"Copyright \u00A9 Halvorn. All rights reserved.");
  // Posted rather than sent, so the close happens only while PumpUntil runs the message loop,
  // within its limit of 10000.
  PostMessageW(about.Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(test::PumpUntil([&] { return about.Handle() == nullptr; }, 10000));
  EXPECT_EQ(closed, 2);
}

// For each scheme, the body pixel at (120, 150) stays white while the bar pixel near the bottom
// changes. The window is closed before the next scheme is shown, so every Show makes a fresh
// window.
TEST(AboutWindowTest, StaysWhiteInEverySchemeWhileItsBarFollows) {
  CurrentScheme scheme;
  Options options;
  AboutWindow about(scheme, options, [] {});
  COLORREF bars[2] = {};
  int i = 0;
  for (const SchemeId id : {SchemeId::kBlue, SchemeId::kGreen}) {
    scheme.Select(id);
    ASSERT_TRUE(about.Show(nullptr, AboutTexts{"Version 1.3 Build 1 ", 2025}));
    SendMessageW(about.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(PixelAt(about.Handle(), 120, 150), RGB(255, 255, 255)) << i;
    // The two bar samples are compared after the loop; they must differ from each other and from
    // white.
    bars[i++] = PixelAt(about.Handle(), 20, kAboutClientHeight - 30);
    about.Close();
  }
  EXPECT_NE(bars[0], bars[1]);
  EXPECT_NE(bars[0], RGB(255, 255, 255));
}

// Open makes the window hidden. Its client size, missing frame, topmost and tool-window styles,
// centring and hint placement are checked before any text is set.
TEST(SplashWindowTest, BorderlessOnTopCentredWithTheHotKeyHint) {
  SplashWindow splash;
  ASSERT_TRUE(splash.Open());
  const HWND w = splash.Handle();
  EXPECT_EQ(FindWindowW(kSplashClass, nullptr), w);
  EXPECT_FALSE(IsWindowVisible(w));  // until start-up has made every window
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, kSplashClientWidth);
  EXPECT_EQ(client.bottom, kSplashClientHeight);
  EXPECT_FALSE(GetWindowLongPtrW(w, GWL_STYLE) & (WS_CAPTION | WS_BORDER | WS_THICKFRAME));
  const LONG_PTR ex = GetWindowLongPtrW(w, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);  // no taskbar button
  EXPECT_TRUE(Centred(w));
  HWND hint = GetDlgItem(w, kIdHotKeyHint);
  const RECT place = PlaceOf(hint);
  EXPECT_EQ(place.left, 72);
  EXPECT_EQ(place.top, 92);
  EXPECT_EQ(place.right - place.left, 237);
  EXPECT_EQ(GetWindowLongPtrW(hint, GWL_STYLE) & SS_TYPEMASK, SS_CENTER);
  EXPECT_EQ(TextOf(hint), L"");

  // The hint stays empty until SetHotKeyText is called, and then it wraps the combination text in
  // a fixed sentence.
  splash.SetHotKeyText("<CTRL> <ALT> <G>");
  EXPECT_EQ(TextOf(hint), L"Press <CTRL> <ALT> <G> to activate");
  // With a time of 0 the window is destroyed before ShowFor returns, and the handle is cleared.
  splash.ShowFor(0);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(splash.Handle(), nullptr);
}

// A toolbar of three buttons, the third greyed for its own reasons.
class ToolbarLockTest : public testing::Test {
 protected:
  // The parent is owned by the fixture through UniqueWindow, so it is destroyed after each test.
  // TB_BUTTONSTRUCTSIZE must be sent before any button is added. A separator after button 1 makes
  // command ids differ from button indexes.
  void SetUp() override {
    parent_.reset(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr));
    toolbar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD, 0, 0, 300, 30,
                               parent_.get(), nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(toolbar_, nullptr);
    SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    for (int id = 1; id <= 3; ++id) {
      TBBUTTON button{};
      button.idCommand = id;
      button.fsState = id == 3 ? 0 : TBSTATE_ENABLED;
      button.fsStyle = BTNS_BUTTON;
      SendMessageW(toolbar_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
      if (id == 1) {
        TBBUTTON separator{};
        separator.fsStyle = BTNS_SEP;
        SendMessageW(toolbar_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&separator));
      }
    }
  }
  // One character per command id from 1 to 3: '+' if enabled, '-' if greyed.
  std::string States() const {
    std::string states;
    for (int id = 1; id <= 3; ++id) {
      states += SendMessageW(toolbar_, TB_ISBUTTONENABLED, id, 0) ? '+' : '-';
    }
    return states;
  }

  UniqueWindow parent_;
  HWND toolbar_ = nullptr;
};

// Holds are counted. The first Hold greys every enabled button, and only the last Release enables
// them again, skipping button 3, which was greyed beforehand. An extra Release changes nothing,
// and the lock can be held again afterwards.
TEST_F(ToolbarLockTest, GreysWhileHeldAndGivesBackOnlyWhatItGreyed) {
  ToolbarLock lock;
  EXPECT_EQ(States(), "++-");
  lock.Hold(toolbar_);
  EXPECT_EQ(States(), "---");
  lock.Hold(toolbar_);  // the options dialog and the about window at once
  lock.Release(toolbar_);
  EXPECT_EQ(States(), "---");
  EXPECT_TRUE(lock.Held());
  lock.Release(toolbar_);
  EXPECT_EQ(States(), "++-");
  EXPECT_FALSE(lock.Held());
  lock.Release(toolbar_);  // one release too many changes nothing
  EXPECT_EQ(States(), "++-");
  lock.Hold(toolbar_);
  EXPECT_EQ(States(), "---");
  lock.Release(toolbar_);
  EXPECT_EQ(States(), "++-");
}

}  // namespace
}  // namespace dv
