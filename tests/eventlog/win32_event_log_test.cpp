// The event log on the real Windows file system and clock.
#include <gtest/gtest.h>
#include <windows.h>

#include "eventlog/event_log_file.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_handle.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

// Builds a folder under the user's temp path named after this process, so two test processes never
// share one log. GetTempPathW's result already ends in a backslash, so the name is appended
// directly. A CreateDirectoryW failure, such as the folder already existing, is ignored.
std::string TempFolder() {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  std::string folder = Narrow(base) + "dv_eventlog_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryW(Wide(folder).c_str(), nullptr);
  return folder;
}

class Win32EventLogTest : public ::testing::Test {
 protected:
  // The log file is deleted before the folder because RemoveDirectoryW only removes an empty
  // folder.
  void TearDown() override {
    DeleteFileW(Wide(log_.Path()).c_str());
    RemoveDirectoryW(Wide(folder_).c_str());
  }
  // Reads the log back through the same file system the log writes with. A read error is ignored
  // and leaves the string empty.
  std::string Read() {
    std::string contents;
    IoError error;
    fs_.ReadWholeFile(log_.Path(), contents, error);
    return contents;
  }

  std::string folder_ = TempFolder();
  Win32FileSystem fs_;
  Win32Clock clock_;
  test::RecordingDialogs dialogs_;
  // Built from the members above, so it relies on folder_, fs_, clock_ and dialogs_ being
  // declared, and therefore initialised, before it. The second name, "bob", appears on each logged
  // line, as the first test checks.
  EventLogFile log_{{fs_, clock_, dialogs_, folder_, "PC1", "bob"}};
};

TEST_F(Win32EventLogTest, WritesHeaderAndLinesWithTheUsersFormats) {
  ASSERT_TRUE(log_.LogEvent("INFO", "first", true));
  ASSERT_TRUE(log_.LogEvent("WARNING", "second", false));
  const std::string contents = Read();

  // Dates are formatted by the clock under test, so the expectations follow whatever short-date
  // format the user's locale gives.
  const LocalDateTime now = clock_.Now();
  const std::string date = clock_.FormatShortDate(now);
  ASSERT_FALSE(date.empty());
  ASSERT_FALSE(clock_.FormatLongTime(now).empty());
  EXPECT_EQ(contents.rfind("---------------------------------\r\nDirvane Events Log File\r\n", 0),
            0u);
  EXPECT_NE(contents.find("Creation Date: " + date + " "), std::string::npos);
  // The first event, logged with true, is followed by an extra "\r\r\n" before the next line
  // begins with its date.
  EXPECT_NE(contents.find("\tbob\tINFO\t\tfirst\r\n\r\r\n" + date + " "), std::string::npos);
  const std::string last = "\tbob\tWARNING\t\tsecond\r\n";
  // The second event, logged with false, ends the file with only its "\r\n".
  EXPECT_EQ(contents.substr(contents.size() - last.size()), last);
}

TEST_F(Win32EventLogTest, ClockFormatsFollowTheLocale) {
  const LocalDateTime when{2026, 3, 4, 15, 6, 7, 0};
  // SYSTEMTIME's fields are year, month, day of week, day, hour, minute, second and milliseconds.
  // The day of week is 0 here, and day 4 sits in the fourth field, unlike in LocalDateTime.
  SYSTEMTIME st{2026, 3, 0, 4, 15, 6, 7, 0};
  wchar_t date[64], time[64];
  // The expected strings come straight from the Windows locale functions, so the clock must match
  // them under any user's regional settings.
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, 64);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, time, 64);
  EXPECT_EQ(clock_.FormatShortDate(when), Narrow(date));
  EXPECT_EQ(clock_.FormatLongTime(when), Narrow(time));
}

TEST_F(Win32EventLogTest, LockedLogReportsElfaAndKeepsItsContents) {
  ASSERT_TRUE(log_.LogEvent("INFO", "kept", false));
  const std::string before = Read();
  {
    // Another program holds the file without sharing it.
    UniqueHandle lock(CreateFileW(Wide(log_.Path()).c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Share mode 0 in the CreateFileW above denies every other open, so the log's next write
    // cannot open the file while this handle is alive.
    ASSERT_TRUE(lock);
    // The failure shows as a false return plus one dialog. The handle closes at the end of this
    // block, before the checks below.
    EXPECT_FALSE(log_.LogEvent("INFO", "lost", false));
  }
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].caption, "DV_EVENTS.TXT Error");
  EXPECT_EQ(dialogs_.shown[0].text.rfind("ELFA - Event Log File I/O Error IoError - ", 0), 0u);
  // The blocked write neither truncated nor appended, so the file still holds exactly the "kept"
  // event.
  EXPECT_EQ(Read(), before);
}

TEST_F(Win32EventLogTest, MissingFolderReportsElfc) {
  // A subfolder that was never created leaves the log unable to create its file, which is reported
  // with the ELFC code rather than ELFA.
  EventLogFile log({fs_, clock_, dialogs_, folder_ + "\\no such folder", "PC1", "bob"});
  EXPECT_FALSE(log.LogEvent("INFO", "x", false));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text.rfind("ELFC - ", 0), 0u);
}

}  // namespace
}  // namespace dv
