/*
 * Checks how a help book is found and opened. HelpBookPath joins the program folder with the
 * book's file name. OpenHelpBook opens nothing when the file is missing, tries the help viewer
 * first, then falls back to the launcher. It reports through the dialogs when it cannot show the
 * book. Fakes replace the file system, launcher and dialogs, and the table fixes which of them
 * each case reaches.
 */
#include "shell/help_books.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fake_file_system.h"
#include "support/fake_launcher.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

// Records each file it is asked to open and answers with succeed, so a case can make the viewer
// fail.
class RecordingViewer final : public HelpViewer {
 public:
  std::vector<std::string> opened;
  bool succeed = true;
  bool OpenContents(const std::string& file) override {
    opened.push_back(file);
    return succeed;
  }
};

constexpr char kFolder[] = "C:\\Program Files\\Halvorn\\Dirvane";

TEST(HelpBooksTest, BooksLieBesideTheProgram) {
  EXPECT_EQ(HelpBookPath(kFolder, HelpBook::kHelp),
            "C:\\Program Files\\Halvorn\\Dirvane\\Dirvane 1 Help.CHM");
  EXPECT_EQ(HelpBookPath(kFolder, HelpBook::kTips),
            "C:\\Program Files\\Halvorn\\Dirvane\\Dirvane 1 Tips.CHM");
}

TEST(HelpBooksTest, OpensAtContentsOrTellsWhy) {
  struct Case {
    HelpBook book;
    bool present, viewerOpens, shellOpens;
    bool shown;
    size_t shellRequests;
    const char* message;  // nullptr: none
  };
  const Case cases[] = {
      {HelpBook::kHelp, true, true, true, true, 0, nullptr},
      {HelpBook::kTips, true, true, true, true, 0, nullptr},
      {HelpBook::kHelp, false, true, true, false, 0, "Sorry, could not find Dirvane Help file !"},
      {HelpBook::kTips, false, true, true, false, 0,
       "Sorry, could not find Dirvane Tips and Tricks file !"},
      // No viewer on the machine: the shell's association gets the file.
      {HelpBook::kHelp, true, false, true, true, 1, nullptr},
      // Neither can show it: the user hears of it instead of nothing happening.
      {HelpBook::kHelp, true, false, false, false, 1, "Sorry, could not open Dirvane Help file !"},
      {HelpBook::kTips, true, false, false, false, 1,
       "Sorry, could not open Dirvane Tips and Tricks file !"},
  };
  for (const Case& c : cases) {
    // The case's index in the table, so a failure names the row that broke.
    SCOPED_TRACE(static_cast<int>(&c - cases));
    test::FakeFileSystem fs;
    RecordingViewer viewer;
    test::FakeLauncher launcher;
    test::RecordingDialogs dialogs;
    const std::string file = HelpBookPath(kFolder, c.book);
    // Leaving the file out makes the case a missing book; then neither the viewer nor the launcher
    // may be asked.
    if (c.present) fs.Put(file, "ITSF");
    viewer.succeed = c.viewerOpens;
    launcher.succeed = c.shellOpens;

    EXPECT_EQ(OpenHelpBook(kFolder, c.book, {fs, viewer, launcher, dialogs}), c.shown);

    // The viewer is asked only when the book exists; the launcher only after the viewer has
    // failed.
    EXPECT_EQ(viewer.opened,
              c.present ? std::vector<std::string>{file} : std::vector<std::string>{});
    ASSERT_EQ(launcher.opened.size(), c.shellRequests);
    if (c.shellRequests) {
      EXPECT_EQ(launcher.opened[0].file, file);
    }
    if (c.message) {
      // A failure shows exactly one plain message naming which book could not be found or opened.
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_EQ(dialogs.shown[0].means, "Plain");
      EXPECT_EQ(dialogs.shown[0].text, c.message);
    } else {
      EXPECT_TRUE(dialogs.shown.empty());
    }
  }
}

}  // namespace
}  // namespace dv
