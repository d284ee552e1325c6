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

// A list's first fill reads every unknown shortcut in one batch; what the
// batch read is then answered from memory, and known ones are not read again.
TEST(ShortcutCache, PrefetchReadsOnlyWhatReadWouldRead) {
  test::FakeShortcutReader reader;
  reader.AddFolder("C:\\R\\a.lnk", "C:\\Work");
  reader.AddDocument("C:\\R\\b.lnk", "C:\\Work\\x.txt");
  ShortcutCache cache(reader);
  cache.Read("C:\\R\\a.lnk", Written(2));
  reader.reads.clear();

  cache.Prefetch({{"C:\\R\\a.lnk", Written(2)},          // known and unchanged
                  {"C:\\R\\b.lnk", Written(2)},          // unknown
                  {"C:\\R\\ini", Written(2)},            // not a shortcut
                  {"C:\\R\\c.lnk", ItemDate::None()}});  // never kept
  EXPECT_EQ(reader.reads, (std::vector<std::string>{"C:\\R\\b.lnk", "C:\\R\\ini"}));

  reader.reads.clear();
  EXPECT_FALSE(cache.Read("C:\\R\\b.lnk", Written(2))->IsFolder());
  EXPECT_FALSE(cache.Read("C:\\R\\ini", Written(2)));
  EXPECT_TRUE(cache.Read("C:\\R\\a.lnk", Written(2))->IsFolder());
  EXPECT_TRUE(reader.reads.empty());
  // A rewrite after the batch is read again.
  cache.Prefetch({{"C:\\R\\b.lnk", Written(4)}});
  EXPECT_EQ(reader.reads, (std::vector<std::string>{"C:\\R\\b.lnk"}));
}

// A batch larger than the room left starts the cache over rather than
// growing past its capacity.
TEST(ShortcutCache, PrefetchKeepsTheCapacity) {
  test::FakeShortcutReader reader;
  ShortcutCache cache(reader, 3);
  cache.Read("C:\\R\\1.lnk", Written(0));
  cache.Read("C:\\R\\2.lnk", Written(0));
  cache.Prefetch({{"C:\\R\\3.lnk", Written(0)}, {"C:\\R\\4.lnk", Written(0)}});
  reader.reads.clear();
  cache.Read("C:\\R\\4.lnk", Written(0));
  EXPECT_TRUE(reader.reads.empty());
  cache.Read("C:\\R\\1.lnk", Written(0));
  EXPECT_EQ(reader.reads.size(), 1u);
}

}  // namespace
}  // namespace dv
