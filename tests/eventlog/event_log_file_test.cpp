/*
 * Tests the event log against a fake file system, a manual clock and a recorder of shown dialogs,
 * so whole file contents and dialog texts can be compared exactly. They check four things: the
 * header written to a new file, appending to a file that already exists, the entry format with its
 * optional separator, and write failures. A failure must show a coded system message, lose only
 * that one entry and leave later writes working. Other tests cover the warnings indicator and
 * opening the log through a launcher.
 */
#include "eventlog/event_log_file.h"

#include <gtest/gtest.h>

#include "support/fake_file_system.h"
#include "support/fake_launcher.h"
#include "support/manual_clock.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

using test::FakeFileSystem;
using test::FsOp;

constexpr char kFolder[] = "C:\\ProgramData\\Halvorn\\Dirvane";
constexpr char kPath[] = "C:\\ProgramData\\Halvorn\\Dirvane\\DV_EVENTS.TXT";

class EventLogFileTest : public ::testing::Test {
 protected:
  // This fixed time prints as "10/12/2026 09:05:07" in every expected line.
  EventLogFileTest() { clock_.now = {2026, 12, 10, 9, 5, 7, 0}; }

  FakeFileSystem fs_;
  test::ManualClock clock_;
  test::RecordingDialogs dialogs_;
  // The log file's path is this folder plus DV_EVENTS.TXT, as kPath shows.
  EventLogFile log_{{fs_, clock_, dialogs_, kFolder, "WORKSTATION7", "alice"}};
};

TEST_F(EventLogFileTest, FirstEventWritesTheHeaderThenTheLine) {
  ASSERT_TRUE(log_.LogEvent("INFO", "[AutoScan]: Drive C: started", false));
  // Each entry is date and time, a tab, the user, a tab, the event type, two tabs, the description
  // and CRLF. On a new file it follows a dashed block with the creation date, computer and user,
  // then a column heading ruled by 80 dashes and a blank line.
  const std::string expected =
      "---------------------------------\r\n"
      "Dirvane Events Log File\r\n"
      " \r\n"
      "Creation Date: 10/12/2026 09:05:07\r\n"
      "Computer Name: WORKSTATION7\r\n"
      "User Name: alice\r\n"
      "----------------------------------\r\n"
      "\r\n" +
      std::string(80, '-') + "\r\n" + "DATE\t\tTIME\tUSER\tEVENT TYPE\tEVENT DESCRIPTION\r\n" +
      std::string(80, '-') +
      "\r\n"
      "\r\n"
      "10/12/2026 09:05:07\talice\tINFO\t\t[AutoScan]: Drive C: started\r\n";
  EXPECT_EQ(fs_.Get(kPath), expected);
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(EventLogFileTest, LaterEventsAppendAndKeepEveryEarlierLine) {
  const std::string earlier = "lines written by an earlier run\r\nand edited by hand\r\n";
  // When the file already exists, no header is written and the earlier text stays byte for byte.
  fs_.Put(kPath, earlier);
  clock_.now.second = 8;
  ASSERT_TRUE(log_.LogEvent("WARNING", "[Remote Catalog]: X", true));
  // The second set earlier stays at 8, so this entry reads 09:06:08.
  clock_.now.minute = 6;
  ASSERT_TRUE(log_.LogEvent("INFO", "next", false));
  EXPECT_EQ(fs_.Get(kPath), earlier +
                                "10/12/2026 09:05:08\talice\tWARNING\t\t[Remote Catalog]: X\r\n"
                                "\r\r\n"
                                "10/12/2026 09:06:08\talice\tINFO\t\tnext\r\n");
}

TEST_F(EventLogFileTest, SeparatorIsALineHoldingOneCarriageReturn) {
  // With the flag set, the entry is followed by a line holding only a carriage return, giving
  // "\r\r\n".
  EXPECT_EQ(EventLogEntry("d t", "u", "INFO", "x", true), "d t\tu\tINFO\t\tx\r\n\r\r\n");
  EXPECT_EQ(EventLogEntry("d t", "u", "INFO", "x", false), "d t\tu\tINFO\t\tx\r\n");
}

struct WriteFailureCase {
  const char* name;
  bool fileExists;
  const char* code;
};

class EventLogWriteFailureTest : public EventLogFileTest,
                                 public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(EventLogWriteFailureTest, ShowsTheSystemMessageLosesOnlyThatEntryAndGoesOn) {
  const WriteFailureCase& c = GetParam();
  // A new file whose first append fails reports ELFC; an append to an existing file reports ELFA.
  if (c.fileExists) fs_.Put(kPath, "old\r\n");
  fs_.FailOn(FsOp::kAppend);
  EXPECT_FALSE(log_.LogEvent("INFO", "lost", false));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].means, "System");
  EXPECT_EQ(dialogs_.shown[0].caption, "DV_EVENTS.TXT Error");
  EXPECT_EQ(dialogs_.shown[0].text,
            std::string(c.code) + " - Event Log File I/O Error IoError - Simulated failure.");
  EXPECT_EQ(dialogs_.shown[0].detail, static_cast<int>(kSystemOk));
  EXPECT_EQ(fs_.FileExists(kPath), c.fileExists);
  if (c.fileExists) {
    EXPECT_EQ(fs_.Get(kPath), "old\r\n");
  }

  // After failures are cleared, the next event is written, and the lost entry is never written
  // again.
  fs_.ClearFailures();
  EXPECT_TRUE(log_.LogEvent("INFO", "kept", false));
  EXPECT_NE(fs_.Get(kPath).find("\tINFO\t\tkept\r\n"), std::string::npos);
  EXPECT_EQ(fs_.Get(kPath).find("lost"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventLogWriteFailureTest,
                         ::testing::Values(WriteFailureCase{"Create", false, "ELFC"},
                                           WriteFailureCase{"Append", true, "ELFA"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventLogFileTest, AppendFailingAfterTheHeaderReportsElfa) {
  // The header went in, so the line's failure counts as an append to an existing file: ELFA, with
  // the file holding exactly the header.
  fs_.FailOn(FsOp::kAppend, 1);  // the header goes in, the line does not
  EXPECT_FALSE(log_.LogEvent("INFO", "x", false));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text.substr(0, 4), "ELFA");
  EXPECT_EQ(fs_.Get(kPath), EventLogHeader("10/12/2026 09:05:07", "WORKSTATION7", "alice"));
}

TEST_F(EventLogFileTest, IndicatorIsAFlagThatNotifiesItsViewer) {
  int repaints = 0;
  // The callback runs once for each change of the flag, raise and clear, so two; reading the flag
  // does not call it.
  log_.SetIndicatorChanged([&] { ++repaints; });
  EXPECT_FALSE(log_.HasNewWarnings());
  log_.RaiseNewWarnings();
  EXPECT_TRUE(log_.HasNewWarnings());
  log_.ClearNewWarnings();
  EXPECT_FALSE(log_.HasNewWarnings());
  EXPECT_EQ(repaints, 2);
}

TEST_F(EventLogFileTest, OpeningAMissingLogShowsNotFound) {
  test::FakeLauncher launcher;
  // For a missing file the launcher is never called, and an information dialog names the full
  // path.
  EXPECT_FALSE(log_.OpenLogFile(launcher));
  EXPECT_TRUE(launcher.opened.empty());
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].caption, "Event Log File Not Found");
  EXPECT_EQ(dialogs_.shown[0].text,
            std::string("Event Log File [") + kPath + "] does not exist on this system.");
  EXPECT_EQ(dialogs_.shown[0].detail, static_cast<int>(kSystemIconInformation));
}

TEST_F(EventLogFileTest, OpeningAskTheShellWithThePathAsParameterMaximized) {
  fs_.Put(kPath, "x");
  test::FakeLauncher launcher;
  EXPECT_TRUE(log_.OpenLogFile(launcher));
  ASSERT_EQ(launcher.opened.size(), 1u);
  EXPECT_EQ(launcher.opened[0].file, kPath);
  // The log path is given as both the file and its parameter, opened maximized; when the launcher
  // fails, a File Open Error dialog appears.
  EXPECT_EQ(launcher.opened[0].parameters, kPath);
  EXPECT_TRUE(launcher.opened[0].maximized);
  EXPECT_TRUE(dialogs_.shown.empty());

  launcher.succeed = false;
  EXPECT_FALSE(log_.OpenLogFile(launcher));
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].caption, "File Open Error");
  EXPECT_EQ(dialogs_.shown[0].text, std::string("Could Not start Notepad with [") + kPath + "]");
}

}  // namespace
}  // namespace dv
