#include "recent/shortcut_cache.h"

#include <gtest/gtest.h>

#include "support/fake_shortcuts.h"

namespace dv {
namespace {

ItemDate Written(int second) {
  return ItemDate::Found({2007, 3, 5, 10, 0, second, 0});
}

TEST(ShortcutCache, ReadsAShortcutAgainOnlyWhenItWasWrittenSince) {
  test::FakeShortcutReader reader;
  reader.AddFolder("C:\\R\\a.lnk", "C:\\Work");
  ShortcutCache cache(reader);
  ASSERT_TRUE(cache.Read("C:\\R\\a.lnk", Written(2)));
  EXPECT_TRUE(cache.Read("c:\\r\\A.LNK", Written(2))->IsFolder());
  EXPECT_EQ(reader.reads.size(), 1u);

  reader.AddDocument("C:\\R\\a.lnk", "C:\\Work\\x.txt");  // rewritten
  EXPECT_FALSE(cache.Read("C:\\R\\a.lnk", Written(4))->IsFolder());
  EXPECT_EQ(reader.reads.size(), 2u);

  // Not a shortcut: remembered as such too.
  EXPECT_FALSE(cache.Read("C:\\R\\desktop.ini", Written(2)));
  EXPECT_FALSE(cache.Read("C:\\R\\desktop.ini", Written(2)));
  EXPECT_EQ(reader.reads.size(), 3u);

  // Without a date nothing can tell a rewrite: always read.
  cache.Read("C:\\R\\a.lnk", ItemDate::Failed());
  cache.Read("C:\\R\\a.lnk", ItemDate::None());
  EXPECT_EQ(reader.reads.size(), 5u);
}

TEST(ShortcutCache, AFullCacheStartsOverInsteadOfGrowing) {
  test::FakeShortcutReader reader;
  ShortcutCache cache(reader, 2);
  cache.Read("C:\\R\\1.lnk", Written(0));
  cache.Read("C:\\R\\2.lnk", Written(0));
  cache.Read("C:\\R\\3.lnk", Written(0));  // clears, then holds 3
  cache.Read("C:\\R\\3.lnk", Written(0));
  EXPECT_EQ(reader.reads.size(), 3u);
  cache.Read("C:\\R\\1.lnk", Written(0));
  EXPECT_EQ(reader.reads.size(), 4u);
}

}  // namespace
}  // namespace dv
