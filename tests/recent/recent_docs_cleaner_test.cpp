/*
 * Drives RecentDocsCleaner against a fake folder lister, a fake file system and a dialog recorder.
 * It checks which entries of a recent-documents folder are counted, dated and deleted, and which
 * dialogs appear. An entry counts only when none of its hidden, system or directory bits is set.
 * Cleaning asks first, deletes the counted files, carries on when single deletions fail and
 * reports names that do not resolve to a file directly inside the folder. Listing failures show a
 * warning whose caption ends in the number of the failed step.
 */
#include "recent/recent_docs_cleaner.h"

#include <gtest/gtest.h>

#include "support/fake_file_system.h"
#include "support/fake_shortcuts.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

constexpr const char* kRecent = "C:\\Users\\Ann\\Recent";
// These are the standard Windows file attribute bits, in the form the lister reports them.
constexpr uint32_t kNormal = 0x80, kReadOnly = 0x1, kArchive = 0x20, kHidden = 0x2, kSystem = 0x4,
                   kDirectory = 0x10;

// The second argument lets a case give an odd second, to see it rounded down in the two-second
// form.
LocalDateTime At(int year, int month, int day, int second = 0) {
  return {year, month, day, 10, 0, second, 0};
}

class RecentDocsCleanerTest : public ::testing::Test {
 protected:
  // Each file goes both into the lister's entries and into the fake file system, so deleting it
  // shows up in fs. It is dated 2007-01-01 unless a date is given.
  void AddFile(const std::string& name, uint32_t attributes,
               std::optional<LocalDateTime> when = At(2007, 1, 1)) {
    lister.entries.push_back({name, attributes, when});
    fs.Put(std::string(kRecent) + "\\" + name, "lnk");
  }
  void AddMany(int count) {
    for (int i = 0; i < count; ++i) AddFile("doc" + std::to_string(i) + ".lnk", kArchive);
  }

  test::FakeRecentFolderLister lister;
  test::FakeFileSystem fs;
  test::RecordingDialogs dialogs;
  // Declared after the fakes it is given, because members are initialised in declaration order.
  RecentDocsCleaner cleaner{lister, fs, dialogs};
};

TEST_F(RecentDocsCleanerTest, CountsOrdinaryReadOnlyAndArchiveFilesOnly) {
  // The dot entries are directories, so they never count.
  lister.entries.push_back({".", kDirectory, std::nullopt});
  lister.entries.push_back({"..", kDirectory, std::nullopt});
  AddFile("a.lnk", kNormal);
  AddFile("b.lnk", kReadOnly);
  AddFile("c.lnk", kArchive);
  AddFile("desktop.ini", kHidden | kSystem);
  AddFile("hidden.lnk", kHidden | kArchive);
  AddFile("system.lnk", kSystem);
  AddFile("Sub", kDirectory);
  EXPECT_EQ(cleaner.CountRecentFiles(kRecent), 3);
  // An empty folder path gives 0 and shows no dialog.
  EXPECT_EQ(cleaner.CountRecentFiles(""), 0);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RecentDocsCleanerTest, TheWizardIsDueAboveTheThresholdOnlyWhenSwitchedOn) {
  // 500 files at a threshold of 500 is not yet due; the 501st makes it due, so the count must
  // exceed the threshold.
  AddMany(500);
  EXPECT_FALSE(RecentDocsWizardDue(true, 500, kRecent, cleaner));
  AddFile("one more.lnk", kArchive);
  EXPECT_TRUE(RecentDocsWizardDue(true, 500, kRecent, cleaner));
  EXPECT_FALSE(RecentDocsWizardDue(true, 500, "", cleaner));
  const int listings = lister.calls;
  EXPECT_FALSE(RecentDocsWizardDue(false, 100, kRecent, cleaner));
  EXPECT_EQ(lister.calls, listings) << "a switched-off wizard lists nothing";
}

TEST_F(RecentDocsCleanerTest, OldestDateNeedsTwoCountedFiles) {
  AddFile("desktop.ini", kHidden | kSystem, At(1999, 1, 1));
  AddFile("only.lnk", kArchive, At(2007, 5, 5));
  // A single counted file gives no oldest date. The hidden system file is older but is not
  // counted.
  EXPECT_FALSE(cleaner.OldestRecentFileDate(kRecent));
  AddFile("older.lnk", kArchive, At(2006, 5, 5, 59));
  AddFile("no time.lnk", kArchive, std::nullopt);
  AddFile("too old.lnk", kArchive, At(1970, 1, 1));
  // Neither the undated entry nor the 1970 one is taken as the oldest, so the 2006 entry wins. Its
  // 59 seconds come back as 58, rounded to two seconds.
  const auto oldest = cleaner.OldestRecentFileDate(kRecent);
  ASSERT_TRUE(oldest);
  EXPECT_EQ(oldest->year, 2006);
  EXPECT_EQ(oldest->second, 58);
}

TEST_F(RecentDocsCleanerTest, ListingFailuresShowTheirStepInTheCaption) {
  // Every operation shows its own warning, so each step yields three dialogs. Captions end in 1
  // for a failed first lookup and 2 for a failed walk, and the delete warning carries the lister's
  // message text.
  lister.fail = true;
  const struct {
    ListingStep step;
    const char* countCaption;
    const char* dateCaption;
    const char* deleteCaption;
  } cases[] = {
      {ListingStep::kFirstLookup, "File Count Warning 1", "File Date Warning 1",
       "File Delete Warning 1"},
      {ListingStep::kWalk, "File Count Warning 2", "File Date Warning 2", "File Delete Warning 2"},
  };
  for (const auto& c : cases) {
    dialogs.shown.clear();
    lister.failure = {c.step, "Access is denied."};
    EXPECT_EQ(cleaner.CountRecentFiles(kRecent), 0);
    EXPECT_FALSE(cleaner.OldestRecentFileDate(kRecent));
    EXPECT_FALSE(cleaner.CleanRecentDocs(kRecent).succeeded);
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].caption, c.countCaption);
    EXPECT_EQ(dialogs.shown[1].caption, c.dateCaption);
    EXPECT_EQ(dialogs.shown[2].caption, c.deleteCaption);
    EXPECT_EQ(dialogs.shown[2].text, "Access is denied.");
  }
}

TEST_F(RecentDocsCleanerTest, NothingIsDeletedUnlessTheUserAgrees) {
  AddMany(3);
  // The only Ask is answered no, so no file is touched and no closing notice follows.
  dialogs.askAnswers = {false};
  const CleanOutcome outcome = cleaner.CleanRecentDocs(kRecent);
  EXPECT_FALSE(outcome.confirmed);
  EXPECT_EQ(fs.Files().size(), 3u);
  EXPECT_EQ(fs.Count(test::FsOp::kDelete), 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].means, "Ask");
}

TEST_F(RecentDocsCleanerTest, CleaningDeletesCountedFilesAndLeavesTheRest) {
  AddMany(3);
  AddFile("desktop.ini", kHidden | kSystem);
  AddFile("Sub", kDirectory);
  const CleanOutcome outcome = cleaner.CleanRecentDocs(kRecent);
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_EQ(outcome.deleted, 3);
  // The fake file system reports its paths upper-cased.
  EXPECT_EQ(fs.Files(), (std::set<std::string>{"C:\\USERS\\ANN\\RECENT\\DESKTOP.INI",
                                               "C:\\USERS\\ANN\\RECENT\\SUB"}));
  // The first dialog is the confirmation and the second is the System notice.
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].means, "System");
  EXPECT_EQ(dialogs.shown[1].text, "Recent Documents history has been cleared.");
  EXPECT_EQ(dialogs.shown[1].caption, "Recent Documents Maintenance Wizard");
}

TEST_F(RecentDocsCleanerTest, FilesThatResistAreLeftQuietlyAndTheClearingIsStillReported) {
  AddMany(3);
  fs.FailOn(test::FsOp::kDelete, 1);  // the second and later deletions fail
  const CleanOutcome outcome = cleaner.CleanRecentDocs(kRecent);
  // Files that resist deletion still leave the clean successful: 1 is deleted, 2 resist, and the
  // same cleared notice is shown with no extra warning.
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_EQ(outcome.deleted, 1);
  EXPECT_EQ(outcome.resisted, 2);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].text, "Recent Documents history has been cleared.");
}

// A name is joined to the folder only when it is a plain file name. Empty names, names of dots or
// of dots and spaces, names with path separators, drive prefixes or stream colons, wildcards and
// control characters are refused. A root folder gets no doubled backslash, and an empty folder is
// refused.
TEST(RecentFilePath, OnlyNamesOfFilesDirectlyInsideTheFolder) {
  const struct {
    const char* name;
    const char* path;  // null: skipped
  } cases[] = {
      {"Report.doc.lnk", "C:\\R\\Report.doc.lnk"},
      {"a b (2).lnk", "C:\\R\\a b (2).lnk"},
      {".hidden.lnk", "C:\\R\\.hidden.lnk"},
      {"", nullptr},
      {".", nullptr},
      {"..", nullptr},
      {"...", nullptr},
      {". .", nullptr},
      {"..\\..\\Windows\\win.ini", nullptr},
      {"sub/evil.lnk", nullptr},
      {"C:evil.lnk", nullptr},
      {"file.lnk:stream", nullptr},
      {"*.lnk", nullptr},
      {"what?.lnk", nullptr},
      {"tab\there.lnk", nullptr},
  };
  for (const auto& c : cases) {
    const auto path = RecentFilePath("C:\\R", c.name);
    if (c.path) {
      ASSERT_TRUE(path) << c.name;
      EXPECT_EQ(*path, c.path);
    } else {
      EXPECT_FALSE(path) << c.name << " gave " << path.value_or("");
    }
  }
  EXPECT_EQ(RecentFilePath("C:\\", "a.lnk").value_or(""), "C:\\a.lnk");
  EXPECT_FALSE(RecentFilePath("", "a.lnk"));
}

TEST_F(RecentDocsCleanerTest, HostileNamesAreSkippedAndReportedNeverDeleted) {
  AddFile("good.lnk", kArchive);
  fs.Put("C:\\Users\\Ann\\precious.doc", "keep me");
  // The lister reports a name that climbs out of the folder. It must be skipped, the file outside
  // must keep its content, and the name must appear in a Typed dialog right after the Ask.
  lister.entries.push_back({"..\\precious.doc", kArchive, At(2007, 1, 1)});
  const CleanOutcome outcome = cleaner.CleanRecentDocs(kRecent);
  EXPECT_EQ(outcome.deleted, 1);
  EXPECT_EQ(outcome.skipped, std::vector<std::string>{"..\\precious.doc"});
  EXPECT_EQ(fs.Get("C:\\Users\\Ann\\precious.doc"), "keep me");
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[1].means, "Typed");
  EXPECT_NE(dialogs.shown[1].text.find("..\\precious.doc"), std::string::npos);
}

}  // namespace
}  // namespace dv
