// The quick-change menu of the menu bar and of the toolbar's drop-down: the
// four schemes in order, and the check mark at the scheme in force.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/win32/gdi_objects.h"
#include "shell/win32/main_commands.h"
#include "shell/win32/main_menu.h"

namespace dv {
namespace {

std::wstring Caption(HMENU menu, UINT command) {
  wchar_t text[64] = {};
  GetMenuStringW(menu, command, text, 64, MF_BYCOMMAND);
  return text;
}

bool Checked(HMENU menu, UINT command) {
  return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

TEST(SchemeMenu, TheFourSchemesInTheOrderOfTheirIndex) {
  const UniqueMenu menu(CreateSchemeMenu());
  ASSERT_EQ(GetMenuItemCount(menu.get()), 4);
  const wchar_t* captions[] = {L"Blue Kestrel ", L"Orange Kestrel", L"Green Kestrel",
                               L"Silver Kestrel"};
  for (UINT i = 0; i < 4; ++i) {
    EXPECT_EQ(GetMenuItemID(menu.get(), static_cast<int>(i)), kCmdSchemeBlue + i);
    EXPECT_EQ(Caption(menu.get(), kCmdSchemeBlue + i), captions[i]);
  }
}

TEST(SchemeMenu, TheCheckMarkFollowsTheSchemeInForceInTheMenuBarToo) {
  const UniqueMenu bar(CreateMainMenu());
  const struct {
    SchemeId scheme;
    UINT checked;
  } steps[] = {{SchemeId::kBlue, kCmdSchemeBlue},
               {SchemeId::kSilver, kCmdSchemeSilver},
               {SchemeId::kGreen, kCmdSchemeGreen},
               {SchemeId::kOrange, kCmdSchemeOrange},
               {SchemeId::kOrange, kCmdSchemeOrange}};
  for (const auto& step : steps) {
    // Found below "&Options" > "&Color Scheme Quick Change".
    MarkSchemeInMenu(bar.get(), step.scheme);
    for (UINT command = kCmdSchemeBlue; command <= kCmdSchemeSilver; ++command) {
      EXPECT_EQ(Checked(bar.get(), command), command == step.checked)
          << IndexOf(step.scheme) << " " << command;
    }
  }
  EXPECT_EQ(Caption(bar.get(), kCmdSchemeBlue), L"Blue Kestrel ");
}

}  // namespace
}  // namespace dv
