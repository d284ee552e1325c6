/*
 * Tests how ChangeHotKey moves the registration from the current combination to Ctrl+Alt+G against
 * a fake desktop. Each case sets which combinations other programs hold and whether the old one is
 * grabbed while free. It then checks the returned outcome, what stays registered and what the
 * caller's current combination becomes.
 */
#include "settings/hot_key_change.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace dv::test {
namespace {

// The desktop's hot keys: others hold some, and the old combination can be
// taken by someone else while it is let go.
class Desktop final : public HotKeyRegistrar {
 public:
  std::set<std::string> others;
  std::optional<std::string> ours;
  std::string takenWhileFree;  // another program grabs this one once it is free

  // The fake holds one combination at a time, so ChangeHotKey must unregister the old key before
  // the new one can register.
  bool Register(const HotKeyCombination& c) override {
    if (others.count(c.Text()) || ours) return false;
    ours = c.Text();
    return true;
  }
  void Unregister() override {
    // When the key being let go is takenWhileFree, it joins others. Registering it again then
    // fails, which is how the "oldLost" case loses F7.
    if (ours && *ours == takenWhileFree) others.insert(*ours);
    ours.reset();
  }
};

// 118 is the code that hot_keys_test maps to F7.
const HotKeyCombination kF7{false, false, false, 118};
const HotKeyCombination kCtrlAltG{true, false, true, 'G'};

TEST(HotKeyChangeTest, Outcomes) {
  struct Case {
    const char* name;
    std::optional<HotKeyCombination> current;
    std::set<std::string> others;
    std::string takenWhileFree;
    HotKeyChange expected;
    std::optional<std::string> oursAfter;
    std::optional<HotKeyCombination> currentAfter;
  };
  const std::vector<Case> cases = {
      {"same", kCtrlAltG, {}, "", HotKeyChange::kUnchanged, "<CTRL> <ALT> <G>", kCtrlAltG},
      {"free", kF7, {}, "", HotKeyChange::kChanged, "<CTRL> <ALT> <G>", kCtrlAltG},
      {"noneBefore", std::nullopt, {}, "", HotKeyChange::kChanged, "<CTRL> <ALT> <G>", kCtrlAltG},
      {"taken", kF7, {"<CTRL> <ALT> <G>"}, "", HotKeyChange::kTakenOldKept, "<F7>", kF7},
      {"takenNoneBefore",
       std::nullopt,
       {"<CTRL> <ALT> <G>"},
       "",
       HotKeyChange::kTakenNoneBefore,
       std::nullopt,
       std::nullopt},
      {"oldLost",
       kF7,
       {"<CTRL> <ALT> <G>"},
       "<F7>",
       HotKeyChange::kTakenOldLost,
       std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desktop desktop;
    desktop.others = c.others;
    desktop.takenWhileFree = c.takenWhileFree;
    // The starting key is registered first, so the desktop already holds it when ChangeHotKey
    // runs.
    if (c.current) {
      ASSERT_TRUE(desktop.Register(*c.current));
    }
    std::optional<HotKeyCombination> current = c.current;
    EXPECT_EQ(ChangeHotKey(desktop, current, kCtrlAltG), c.expected);
    EXPECT_EQ(desktop.ours, c.oursAfter);
    EXPECT_EQ(current, c.currentAfter);
  }
}

// The flag order is Ctrl, Shift, Alt, giving Ctrl 2, Shift 4 and Alt 1. Ctrl+Alt is therefore
// 2+1=3 and all three are 7.
TEST(HotKeyChangeTest, ModifierMaskAndText) {
  EXPECT_EQ((HotKeyCombination{true, true, true, 'Z'}.Modifiers()), 7u);
  EXPECT_EQ((HotKeyCombination{true, false, false, 'Z'}.Modifiers()), 2u);
  EXPECT_EQ((HotKeyCombination{false, true, false, 'Z'}.Modifiers()), 4u);
  EXPECT_EQ(kCtrlAltG.Modifiers(), 3u);
  EXPECT_EQ((HotKeyCombination{true, true, true, 112}.Text()), "<CTRL> <SHIFT> <ALT> <F1>");
}

}  // namespace
}  // namespace dv::test
