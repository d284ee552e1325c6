/*
 * Checks translation between key names and virtual-key codes for digits, capital letters and F1 to
 * F12, and the text built for a combination. Any other name, including lowercase or bracketed
 * forms, maps to code 0.
 */
#include "settings/hot_keys.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(HotKeysTest, NamesAndCodesTranslateBothWays) {
  const std::pair<const char*, int> named[] = {{"0", 48},   {"9", 57},   {"A", 65},   {"Z", 90},
                                               {"F1", 112}, {"F7", 118}, {"F12", 123}};
  for (const auto& [name, code] : named) {
    EXPECT_EQ(KeyNameToCode(name), code) << name;
    EXPECT_EQ(CodeToKeyName(code), name) << code;
    EXPECT_TRUE(IsValidHotKeyCode(code)) << code;
  }
  for (const char* name : {"", "a", "f7", "F13", "F0", "AB", "<F7>", " A"}) {
    EXPECT_EQ(KeyNameToCode(name), 0) << name;
  }
  // Each invalid code sits just outside a valid range: 47 and 58 around the digits 48–57, 64 and
  // 91 around the letters 65–90, and 111 and 124 around F1–F12 at 112–123.
  for (int code : {0, 47, 58, 64, 91, 111, 124, 255}) EXPECT_FALSE(IsValidHotKeyCode(code)) << code;
  // A code can still yield a name even when IsValidHotKeyCode rejects it.
  EXPECT_EQ(CodeToKeyName(91), "[");
}

TEST(HotKeysTest, CombinationTextListsTheModifiersInOrder) {
  EXPECT_EQ(HotKeyCombinationText(false, false, false, 118), "<F7>");
  EXPECT_EQ(HotKeyCombinationText(true, false, true, 118), "<CTRL> <ALT> <F7>");
  EXPECT_EQ(HotKeyCombinationText(true, true, true, 'D'), "<CTRL> <SHIFT> <ALT> <D>");
}

}  // namespace
}  // namespace dv
