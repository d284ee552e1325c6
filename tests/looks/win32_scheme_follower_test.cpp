// The one mechanism windows follow the colour scheme by: what a window and
// its controls show when it takes a scheme, when it becomes active after a
// change, and what it answers its controls' colour questions.
// clang-format off
#include "looks/win32/scheme_follower.h"
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {
namespace {

COLORREF Colour(std::uint32_t hex) {
  return ToColorRef(RgbFromHex(hex));
}

// A top-level window with a label, a light label, an edit field, a list
// box, a list view and a tree view, following scheme as every secondary
// window of the program does.
class FollowingWindow final : private Window {
 public:
  explicit FollowingWindow(const CurrentScheme* scheme) : scheme_(scheme) {
    WindowPlacement placement;
    placement.style = WS_POPUP;
    placement.width = 200;
    placement.height = 200;
    Create(WindowClass{.name = L"DvSchemeFollowerTest"}, placement);
    const auto child = [this](const wchar_t* cls, DWORD style) {
      return CreateWindowExW(0, cls, L"text", WS_CHILD | WS_VISIBLE | style, 0, 0, 50, 20, Handle(),
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    };
    label = child(L"STATIC", 0);
    light = child(L"STATIC", 0);
    MarkLightLabel(light);
    edit = child(L"EDIT", 0);
    readOnly = child(L"EDIT", ES_READONLY);
    listBox = child(L"LISTBOX", 0);
    list = child(WC_LISTVIEWW, LVS_REPORT);
    tree = child(WC_TREEVIEWW, 0);
    scheme_.onRecolour = [this] { ++recoloured; };
    scheme_.Take(Handle());
  }
  ~FollowingWindow() override { DestroyOwnWindow(); }
  using Window::Handle;
  SchemeFollower& Scheme() { return scheme_; }

  // What the window answers a control: the brush's colour, the text colour
  // and the background colour set on the device context.
  struct Answer {
    COLORREF brush, text, background;
  };
  Answer Ask(UINT message, HWND control) {
    const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        Handle(), message, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(control)));
    LOGBRUSH logical{};
    GetObjectW(brush, sizeof logical, &logical);
    return {logical.lbColor, GetTextColor(dc.get()), GetBkColor(dc.get())};
  }
  // The colour the window erases its background with.
  COLORREF Erased() {
    const WindowDc screen(Handle());
    const UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), 4, 4));
    const SelectedObject selected(dc.get(), bitmap.get());
    SendMessageW(Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0);
    return GetPixel(dc.get(), 1, 1);
  }

  HWND label, light, edit, readOnly, listBox, list, tree;
  int recoloured = 0;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT answer = 0;
    if (scheme_.HandleMessage(Handle(), message, wParam, lParam, answer)) return answer;
    return DefaultHandling(message, wParam, lParam);
  }

  SchemeFollower scheme_;
};

struct Expected {
  SchemeId scheme;
  std::uint32_t label, light, window, list;
};
constexpr Expected kSchemes[] = {
    {SchemeId::kBlue, 0x000080, 0xFFFFFF, 0xA6CAF0, 0x0FB1FF},
    {SchemeId::kOrange, 0x000080, 0xFFFFFF, 0xFDD79D, 0xFF8040},
    {SchemeId::kGreen, 0x000080, 0xFFFFFF, 0xCCE3CC, 0x80FF80},
    // Silver: labels black, all backgrounds white.
    {SchemeId::kSilver, 0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF},
};

TEST(SchemeFollower, AWindowAndItsControlsShowTheSchemeItTook) {
  for (const Expected& e : kSchemes) {
    SCOPED_TRACE(IndexOf(e.scheme));
    CurrentScheme current;
    current.Select(e.scheme);
    FollowingWindow w(&current);
    ASSERT_NE(w.Handle(), nullptr);
    EXPECT_EQ(w.recoloured, 1);
    EXPECT_EQ(w.Erased(), Colour(e.window));
    // Lists and trees: the window background, the label colour.
    EXPECT_EQ(ListView_GetBkColor(w.list), Colour(e.window));
    EXPECT_EQ(ListView_GetTextBkColor(w.list), Colour(e.window));
    EXPECT_EQ(ListView_GetTextColor(w.list), Colour(e.label));
    EXPECT_EQ(TreeView_GetBkColor(w.tree), Colour(e.window));
    EXPECT_EQ(TreeView_GetTextColor(w.tree), Colour(e.label));
    // Labels on the window background; light ones in the light colour.
    const auto label = w.Ask(WM_CTLCOLORSTATIC, w.label);
    EXPECT_EQ(label.brush, Colour(e.window));
    EXPECT_EQ(label.background, Colour(e.window));
    EXPECT_EQ(label.text, Colour(e.label));
    EXPECT_EQ(w.Ask(WM_CTLCOLORSTATIC, w.light).text, Colour(e.light));
    EXPECT_EQ(w.Ask(WM_CTLCOLORBTN, w.label).brush, Colour(e.window));
    // Fields on the list background, a read-only one (it asks as a label
    // does) too.
    for (const auto& [message, control] :
         {std::pair{WM_CTLCOLOREDIT, w.edit}, std::pair{WM_CTLCOLORSTATIC, w.readOnly},
          std::pair{WM_CTLCOLORLISTBOX, w.listBox}}) {
      const auto field = w.Ask(message, control);
      EXPECT_EQ(field.brush, Colour(e.list)) << message;
      EXPECT_EQ(field.background, Colour(e.list)) << message;
      EXPECT_EQ(field.text, Colour(e.label)) << message;
    }
  }
}

TEST(SchemeFollower, AWindowTakesAChangedSchemeWhenItBecomesActiveAndOnlyThen) {
  CurrentScheme current;
  FollowingWindow w(&current);
  ASSERT_NE(w.Handle(), nullptr);
  EXPECT_EQ(ListView_GetBkColor(w.list), Colour(0xA6CAF0));
  current.Select(SchemeId::kOrange);
  // Opened before the change: still Blue until it is activated.
  EXPECT_EQ(ListView_GetBkColor(w.list), Colour(0xA6CAF0));
  EXPECT_EQ(w.Erased(), Colour(0xA6CAF0));
  SendMessageW(w.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(w.Scheme().Scheme().id, SchemeId::kBlue) << "leaving a window takes nothing";
  SendMessageW(w.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(w.recoloured, 2);
  EXPECT_EQ(ListView_GetBkColor(w.list), Colour(0xFDD79D));
  EXPECT_EQ(TreeView_GetBkColor(w.tree), Colour(0xFDD79D));
  EXPECT_EQ(w.Erased(), Colour(0xFDD79D));
  EXPECT_EQ(w.Ask(WM_CTLCOLOREDIT, w.edit).brush, Colour(0xFF8040));
  // Active again in the same scheme: nothing to do.
  SendMessageW(w.Handle(), WM_ACTIVATE, WA_CLICKACTIVE, 0);
  EXPECT_EQ(w.recoloured, 2);
  // Forced (the main window's quick change): even the same scheme again.
  EXPECT_TRUE(w.Scheme().Apply(w.Handle(), true));
  EXPECT_EQ(w.recoloured, 3);
  EXPECT_FALSE(w.Scheme().Apply(w.Handle()));
}

TEST(SchemeFollower, AWindowMadeWithoutTheProgramsSchemeIsBlue) {
  FollowingWindow w(nullptr);
  ASSERT_NE(w.Handle(), nullptr);
  EXPECT_EQ(w.Scheme().Scheme().id, SchemeId::kBlue);
  EXPECT_EQ(w.Erased(), Colour(0xA6CAF0));
  EXPECT_EQ(ListView_GetBkColor(w.list), Colour(0xA6CAF0));
}

TEST(SchemeFollower, ColourDataControlLeavesOtherControlsAlone) {
  CurrentScheme current;
  current.Select(SchemeId::kGreen);
  FollowingWindow w(&current);
  const SchemeFollower& scheme = w.Scheme();
  // An edit field has no background of its own to set: nothing is sent.
  scheme.ColourDataControl(w.edit);
  scheme.ColourDataControl(nullptr);
  EXPECT_EQ(ListView_GetBkColor(w.list), Colour(0xCCE3CC));
  EXPECT_EQ(scheme.ControlColour(WM_CTLCOLORSCROLLBAR, nullptr, w.label), 0);
}

}  // namespace
}  // namespace dv
