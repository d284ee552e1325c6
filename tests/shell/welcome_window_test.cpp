// The welcome window made in this process: its look, the pulsing key, every
// way of closing it, its links and what it takes at activation.
#include "shell/win32/welcome_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/modeless_dialogs.h"
#include "support/win32_pump.h"
#include "support/win32_window_reading.h"

namespace dv {
namespace {

using test::PlaceOf;
using test::TextOf;

// Turns the child's rectangle from PlaceOf into left, top, width and height, the form kF7KeyAtRest
// and NextKeyPulse use, so the two compare directly.
PictureBox BoxOf(HWND child) {
  const RECT r = PlaceOf(child);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The program's loop: dialog keys first.
bool PumpUntil(const std::function<bool()>& done) {
  // A ten-second deadline: a condition that never comes true makes the call return false and the
  // test fail instead of hanging.
  const ULONGLONG end = GetTickCount64() + 10000;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // Messages the modeless dialog handling takes, such as Escape and Enter on the links, skip
      // TranslateMessage and DispatchMessageW.
      if (TranslateModelessDialogMessage(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // The condition is checked only after the queue is drained, so posted clicks and keys have
    // been handled first.
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    // Sleeps at most 20 ms or until input arrives, which lets timer messages such as the key's
    // pulse come in.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// Posts a press and a release at (4, 4), inside the link; both are handled only once a pump runs.
void ClickLink(HWND window, int id) {
  HWND link = GetDlgItem(window, id);
  PostMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  PostMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

class WelcomeWindowTest : public testing::Test {
 protected:
  // The four hooks in order are hide main, help, tips and closing; each appends a fixed string to
  // calls, so tests can check which ran and in what order.
  WelcomeHooks Hooks() {
    return {[this] { calls.push_back("hide main"); }, [this] { calls.push_back("help"); },
            [this] { calls.push_back("tips"); },
            [this](bool dontShowAgain) {
              calls.push_back(dontShowAgain ? "closed, not again" : "closed");
            }};
  }

  CurrentScheme scheme;
  Options options;
  std::vector<std::string> calls;
  // Declared after scheme, options and calls because members are built in declaration order and
  // the window is made from them and from hooks that write to calls.
  WelcomeWindow welcome{scheme, options, Hooks()};
};

TEST_F(WelcomeWindowTest, OpensAsDesigned) {
  ASSERT_TRUE(welcome.Show(nullptr));
  const HWND w = welcome.Handle();
  EXPECT_EQ(FindWindowW(kWelcomeClass, L"Welcome to Dirvane"), w);
  RECT outer;
  GetWindowRect(w, &outer);
  EXPECT_EQ(outer.right - outer.left, 647);
  EXPECT_EQ(outer.bottom - outer.top, 517);
  // Centred on the screen within one pixel, which allows for halving an odd width or height.
  EXPECT_LE(std::abs((outer.left + outer.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
  EXPECT_LE(std::abs((outer.top + outer.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);
  const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);  // the close box, and nothing else
  EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_TRUE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(IsWindowVisible(w));

  EXPECT_EQ(TextOf(GetDlgItem(w, kIdWelcomeHeading)), L"Welcome to Dirvane");
  EXPECT_EQ(TextOf(GetDlgItem(w, kIdWelcomeTipLabel)), L"Tip: ");
  EXPECT_EQ(TextOf(GetDlgItem(w, kIdWelcomeTipText)),
            L"Press F7 key at any time to bring Dirvane to front on Desktop.");
  EXPECT_EQ(TextOf(GetDlgItem(w, kIdWelcomeLearnMore)),
            L"If you want to learn more, you can also:");
  EXPECT_EQ(TextOf(GetDlgItem(w, kIdWelcomeHelpLink)), L"Go to Dirvane Help");
  EXPECT_EQ(TextOf(GetDlgItem(w, kIdWelcomeTipsLink)), L"Go to Dirvane Tips");
  EXPECT_EQ(TextOf(GetDlgItem(w, kIdWelcomeCloseLink)), L"Close this window");
  HWND box = GetDlgItem(w, kIdWelcomeDontShowAgain);
  EXPECT_EQ(TextOf(box), L"Don't show this message again");
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(BoxOf(GetDlgItem(w, kIdWelcomeF7Key)), kF7KeyAtRest);
  // Enter closes it from the start; the focus comes back after another window.
  SendMessageW(w, WM_ACTIVATE, WA_ACTIVE, 0);
  // The first activation puts the focus on the close link.
  EXPECT_EQ(GetFocus(), GetDlgItem(w, kIdWelcomeCloseLink));
  SetFocus(box);
  // The focus moved to the box before deactivation is the one restored at the next activation, not
  // the close link.
  SendMessageW(w, WM_ACTIVATE, WA_INACTIVE, 0);
  SetFocus(nullptr);
  SendMessageW(w, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(GetFocus(), box);
  welcome.Close();
}

TEST_F(WelcomeWindowTest, KeyPulsesAboutItsPlaceWhileOpen) {
  ASSERT_TRUE(welcome.Show(nullptr));
  HWND key = GetDlgItem(welcome.Handle(), kIdWelcomeF7Key);
  // Pumping until the grown size and then back to rest shows the pulse runs in both directions
  // while the window is open.
  EXPECT_TRUE(PumpUntil([&] { return BoxOf(key) == NextKeyPulse(kF7KeyAtRest); }));
  EXPECT_TRUE(PumpUntil([&] { return BoxOf(key) == kF7KeyAtRest; }));
  welcome.Close();
  // A new opening starts at rest, with the box clear.
  ASSERT_TRUE(welcome.Show(nullptr));
  EXPECT_EQ(BoxOf(GetDlgItem(welcome.Handle(), kIdWelcomeF7Key)), kF7KeyAtRest);
  welcome.Close();
}

TEST_F(WelcomeWindowTest, EveryWayOfClosingRecordsTheBoxOnce) {
  enum class Way { kCloseLink, kCloseBox, kEscape, kEnterOnLink };
  for (const Way way : {Way::kCloseLink, Way::kCloseBox, Way::kEscape, Way::kEnterOnLink}) {
    for (const bool tick : {false, true}) {
      // Numbers the eight runs as way times two plus the box, so Escape with the box ticked traces
      // as 5.
      SCOPED_TRACE(static_cast<int>(way) * 2 + tick);
      calls.clear();
      ASSERT_TRUE(welcome.Show(nullptr));
      const HWND w = welcome.Handle();
      EXPECT_EQ(SendMessageW(GetDlgItem(w, kIdWelcomeDontShowAgain), BM_GETCHECK, 0, 0),
                BST_UNCHECKED);
      if (tick) SendMessageW(GetDlgItem(w, kIdWelcomeDontShowAgain), BM_CLICK, 0, 0);
      HWND link = GetDlgItem(w, kIdWelcomeCloseLink);
      switch (way) {
        case Way::kCloseLink:
          ClickLink(w, kIdWelcomeCloseLink);
          break;
        case Way::kCloseBox:
          PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
          break;
        case Way::kEscape:
          // Escape and Enter are posted to the focused link, not the window, so they go through
          // the pump's modeless dialog handling.
          PostMessageW(link, WM_KEYDOWN, VK_ESCAPE, 0);
          break;
        case Way::kEnterOnLink:
          PostMessageW(link, WM_KEYDOWN, VK_RETURN, 0);
          break;
      }
      EXPECT_TRUE(PumpUntil([&] { return !welcome.IsOpen(); }));
      EXPECT_FALSE(IsWindow(w));
      // Exactly one closing call, carrying the box's state, whichever way the window was closed.
      EXPECT_EQ(calls, std::vector<std::string>{tick ? "closed, not again" : "closed"});
    }
  }
}

TEST_F(WelcomeWindowTest, LinksHideTheMainWindowCloseThenOpenTheirBook) {
  for (const int id : {kIdWelcomeHelpLink, kIdWelcomeTipsLink}) {
    calls.clear();
    ASSERT_TRUE(welcome.Show(nullptr));
    SendMessageW(GetDlgItem(welcome.Handle(), kIdWelcomeDontShowAgain), BM_CLICK, 0, 0);
    ClickLink(welcome.Handle(), id);
    EXPECT_TRUE(PumpUntil([&] { return !welcome.IsOpen(); }));
    // The main window is hidden first, then the closing is recorded, and only then is the book
    // opened.
    EXPECT_EQ(calls, (std::vector<std::string>{"hide main", "closed, not again",
                                               id == kIdWelcomeHelpLink ? "help" : "tips"}));
  }
}

TEST_F(WelcomeWindowTest, APressThatLeavesTheLinkDoesNothing) {
  ASSERT_TRUE(welcome.Show(nullptr));
  HWND link = GetDlgItem(welcome.Handle(), kIdWelcomeHelpLink);
  PostMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  // The release at (4, 400) falls outside the link, so this press does not count as a click; the
  // next release has no press of its own.
  PostMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(4, 400));
  PostMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));  // no press before it
  test::PumpFor(200);
  EXPECT_TRUE(welcome.IsOpen());
  EXPECT_TRUE(calls.empty());
  welcome.Close();
}

COLORREF BackgroundPixel(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  // Pending painting is done before the pixel is read, 6 pixels in from the right edge at height
  // 240.
  UpdateWindow(window);
  const WindowDc dc(window);
  return GetPixel(dc.get(), client.right - 6, 240);
}

TEST_F(WelcomeWindowTest, TakesSchemeAndTranslucencyEachTimeItBecomesActive) {
  options.Translucency = true;
  options.TranslucencyValue = 180;
  ASSERT_TRUE(welcome.Show(nullptr));
  const HWND w = welcome.Handle();
  SendMessageW(w, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(BackgroundPixel(w), RGB(0xA6, 0xCA, 0xF0));
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_LAYERED);
  ASSERT_TRUE(GetLayeredWindowAttributes(w, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 180);

  // Changed while it is open: taken at the next activation, not before.
  scheme.Select(SchemeId::kSilver);
  options.Translucency = false;
  // Selecting another scheme and turning translucency off change nothing until the window is
  // activated again.
  EXPECT_EQ(BackgroundPixel(w), RGB(0xA6, 0xCA, 0xF0));
  SendMessageW(w, WM_ACTIVATE, WA_INACTIVE, 0);
  SendMessageW(w, WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(BackgroundPixel(w), RGB(255, 255, 255));
  // With translucency off, the layered style is taken away, not just set to full opacity.
  EXPECT_FALSE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_LAYERED);
  welcome.Close();
}

}  // namespace
}  // namespace dv
