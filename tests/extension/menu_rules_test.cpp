/*
 * Checks the menu rules case by case: which menu flags get the entry, which command-string kinds
 * give the verb or help text and in which width, how CopyBounded cuts a string to fit a caller's
 * buffer, and how long a selected path may be.
 */
#include "extension/menu_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace dv::extension {
namespace {

TEST(MenuRules, EntryOnlyInNormalAndExploreMenus) {
  struct Case {
    unsigned flags;
    bool offered;
  } const cases[] = {
      {0x0, true},                                        // normal
      {kMenuFlagsExplore, true},                          // the tree pane of a browser
      {0x10 | 0x100, true},                               // can-rename, extended verbs
      {kMenuFlagsDefaultOnly, false},                     // a double click
      {kMenuFlagsVerbsOnly, false},                       // a shortcut's menu
      {kMenuFlagsNoVerbs, false},                         // the File menu of a browser
      {kMenuFlagsExplore | kMenuFlagsDefaultOnly, true},  // explore wins
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OffersMenuEntry(c.flags), c.offered) << "flags 0x" << std::hex << c.flags;
  }
}

TEST(MenuRules, CommandStringsByKind) {
  // Kinds 4 and 5 give the same texts as 0 and 1; IsWideCommandString below marks them as the wide
  // forms.
  EXPECT_EQ(CommandString(0), kVerbText);
  EXPECT_EQ(CommandString(4), kVerbText);
  EXPECT_EQ(CommandString(1), kHelpText);
  EXPECT_EQ(CommandString(5), kHelpText);
  // Every other kind, the all-ones value included, yields an empty string.
  for (unsigned other : {2u, 3u, 6u, 7u, 0xFFFFFFFFu}) EXPECT_TRUE(CommandString(other).empty());
  EXPECT_TRUE(IsWideCommandString(4));
  EXPECT_TRUE(IsWideCommandString(5));
  EXPECT_FALSE(IsWideCommandString(0));
  EXPECT_FALSE(IsWideCommandString(1));
}

// The buffer is one larger than offered, with a guard at every place the
// copy must not reach.
template <class Char>
void ExpectBoundedCopy(size_t capacity, const std::basic_string<Char>& expected) {
  // Four guard characters past the capacity catch a copy that writes beyond what was offered.
  std::basic_string<Char> buffer(capacity + 4, Char('#'));
  const size_t copied = CopyBounded("Add folder", buffer.data(), capacity);
  ASSERT_EQ(copied, expected.size());
  EXPECT_EQ(buffer.substr(0, copied), expected);
  // With capacity 0 not even a NUL may be written, so every character from index 0 must stay a
  // guard.
  if (capacity > 0) {
    EXPECT_EQ(buffer[copied], Char(0));
  }
  for (size_t i = (capacity > 0 ? copied + 1 : 0); i < buffer.size(); ++i) {
    EXPECT_EQ(buffer[i], Char('#')) << "written at " << i << " of capacity " << capacity;
  }
}

TEST(MenuRules, CopiesOnlyWhatFitsWithItsNul) {
  ExpectBoundedCopy<char>(0, "");
  // Capacity 1 has room only for the NUL.
  ExpectBoundedCopy<char>(1, "");
  ExpectBoundedCopy<char>(4, "Add");
  // "Add folder" has 10 characters; capacity 10 leaves room for 9 plus the NUL, so the final r is
  // dropped.
  ExpectBoundedCopy<char>(10, "Add folde");
  ExpectBoundedCopy<char>(11, "Add folder");
  ExpectBoundedCopy<char>(100, "Add folder");
  ExpectBoundedCopy<char16_t>(1, u"");
  ExpectBoundedCopy<char16_t>(10, u"Add folde");
  ExpectBoundedCopy<char16_t>(100, u"Add folder");
}

TEST(MenuRules, NullBufferIsLeftAlone) {
  EXPECT_EQ(CopyBounded<char>("text", nullptr, 10), 0u);
}

TEST(MenuRules, SelectedPathUpToTheLengthTheProgramReads) {
  // The limit lies between the two long paths below, so 259 characters is the longest accepted; an
  // empty path is refused as well.
  EXPECT_TRUE(FitsSelectedPath("C:\\Data"));
  EXPECT_TRUE(FitsSelectedPath("C:\\" + std::string(256, 'a')));   // 259
  EXPECT_FALSE(FitsSelectedPath("C:\\" + std::string(257, 'a')));  // 260: refused, not cut
  EXPECT_FALSE(FitsSelectedPath(""));
}

}  // namespace
}  // namespace dv::extension
