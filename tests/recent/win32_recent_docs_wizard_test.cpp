// The maintenance wizard over a private Recent folder: its values, cleaning
// only after the user agrees, and the file browser's failure.
#include <windows.h>
// after windows.h
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/wide.h"
#include "platform/win32/win32_file_system.h"
#include "recent/win32/recent_docs_wizard.h"
#include "recent/win32/win32_recent_folder_lister.h"
#include "support/fake_launcher.h"
#include "support/manual_clock.h"
#include "support/recording_dialogs.h"
#include "support/win32_folders.h"

namespace dv {
namespace {

// Each test gets a fresh temp folder as the Recent folder, with a real lister and file system
// behind the cleaner and recording fakes for dialogs, launcher and clock.
class RecentDocsWizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = test::FreshTempFolder(L"dv_wizard_");
    ASSERT_FALSE(root_.empty());
    // This narrow copy is what the wizard's folder callback returns, and what the launcher and
    // message checks compare against.
    folder_ = Narrow(root_);
  }
  void TearDown() override {
    // The wizard goes before the folder it was given is removed.
    wizard_.reset();
    test::RemoveTree(root_);
  }
  // Makes an empty file with the given attributes and sets only its last-write time, to 15 March
  // of that year at 12:00. SystemTimeToFileTime treats the time as UTC, so in local time the day
  // can move to the 16th but the month and year stay.
  void AddFile(const std::wstring& name, WORD year, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    const std::wstring path = root_ + L"\\" + name;
    const HANDLE h =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    SYSTEMTIME when{};
    when.wYear = year;
    when.wMonth = 3;
    when.wDay = 15;
    when.wHour = 12;
    FILETIME time;
    SystemTimeToFileTime(&when, &time);
    SetFileTime(h, nullptr, nullptr, &time);
    CloseHandle(h);
  }
  bool Exists(const std::wstring& name) const {
    return GetFileAttributesW((root_ + L"\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  // Replaces any earlier wizard. Both callbacks capture this, so the wizard must not outlive the
  // fixture; the toolbar callback records each enabled value in call order.
  RecentDocsWizard& MakeWizard() {
    wizard_ = std::make_unique<RecentDocsWizard>(
        RecentDocsWizardContext{cleaner_, launcher_, dialogs_, clock_, [this] { return folder_; },
                                [this](bool enabled) { toolbarStates_.push_back(enabled); }});
    return *wizard_;
  }

  std::wstring root_;
  std::string folder_;
  Win32RecentFolderLister lister_;
  Win32FileSystem fs_;
  test::RecordingDialogs dialogs_;
  test::FakeLauncher launcher_;
  test::ManualClock clock_;
  // Members initialise in declaration order, so the lister, file system and dialogs the cleaner
  // takes are declared above it.
  RecentDocsCleaner cleaner_{lister_, fs_, dialogs_};
  std::vector<bool> toolbarStates_;
  std::unique_ptr<RecentDocsWizard> wizard_;
};

// The hidden system desktop.ini (1999) is left out of both the count and the oldest date, so 2004
// wins. Show disables the toolbar once and Close enables it again.
TEST_F(RecentDocsWizardTest, ShowsTheCountAndTheOldestDateOfTheCountedFiles) {
  AddFile(L"a.lnk", 2006);
  AddFile(L"b.lnk", 2004);
  AddFile(L"desktop.ini", 1999, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  RecentDocsWizard& wizard = MakeWizard();
  EXPECT_EQ(wizard.TotalText(), L"0");
  EXPECT_EQ(wizard.OldestDateText(), L"--/--/--");
  wizard.Show();
  EXPECT_TRUE(wizard.Showing());
  EXPECT_EQ(wizard.TotalText(), L"2");
  EXPECT_EQ(wizard.OldestDateText().substr(2), L"/03/2004");  // the day depends on the time zone
  EXPECT_EQ(toolbarStates_, std::vector<bool>{false});
  wizard.Close();
  EXPECT_FALSE(wizard.Showing());
  EXPECT_EQ(toolbarStates_, (std::vector<bool>{false, true}));
}

// With a single file the oldest date stays the placeholder, so the date needs more than one
// counted file.
TEST_F(RecentDocsWizardTest, OneFileLeavesTheDateOpen) {
  AddFile(L"only.lnk", 2006);
  RecentDocsWizard& wizard = MakeWizard();
  wizard.Show();
  EXPECT_EQ(wizard.TotalText(), L"1");
  EXPECT_EQ(wizard.OldestDateText(), L"--/--/--");
}

// First round: the queued "no" keeps every file, and the wizard still closes. Second round: only
// the two shortcuts go, desktop.ini and the Sub folder stay, and the two dialogs are the question
// and then the confirmation.
TEST_F(RecentDocsWizardTest, CleaningDeletesOnlyWhatTheUserAgreedToAndClosesEitherWay) {
  AddFile(L"a.lnk", 2006);
  AddFile(L"b.lnk", 2007);
  AddFile(L"desktop.ini", 2007, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  CreateDirectoryW((root_ + L"\\Sub").c_str(), nullptr);
  RecentDocsWizard& wizard = MakeWizard();

  dialogs_.askAnswers = {false};
  wizard.Show();
  wizard.Clean();
  EXPECT_TRUE(Exists(L"a.lnk"));
  EXPECT_TRUE(Exists(L"b.lnk"));
  EXPECT_FALSE(wizard.Showing());

  // Cleared so the size check below counts only the second round's dialogs.
  dialogs_.shown.clear();
  wizard.Show();
  wizard.Clean();
  EXPECT_FALSE(Exists(L"a.lnk"));
  EXPECT_FALSE(Exists(L"b.lnk"));
  EXPECT_TRUE(Exists(L"desktop.ini"));
  EXPECT_TRUE(Exists(L"Sub"));
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_EQ(dialogs_.shown[0].means, "Ask");
  EXPECT_EQ(dialogs_.shown[1].text, "Recent Documents history has been cleared.");
  EXPECT_FALSE(wizard.Showing());
}

// A failed launch still records one attempt with the folder path, shows one message naming the
// path, and leaves the wizard open.
TEST_F(RecentDocsWizardTest, ABrowserThatDoesNotStartIsReportedAndTheWizardStays) {
  AddFile(L"a.lnk", 2006);
  RecentDocsWizard& wizard = MakeWizard();
  wizard.Show();
  launcher_.succeed = false;
  wizard.ViewFolder();
  ASSERT_EQ(launcher_.opened.size(), 1u);
  EXPECT_EQ(launcher_.opened[0].file, folder_);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "Could Not Start File Browser for path: " + folder_);
  EXPECT_TRUE(wizard.Showing());
}

}  // namespace
}  // namespace dv
