// The "Export" button: the extension rule, the folder check, the overwrite
// question, the error text and the folder opened afterwards.

#include "export/export_steps.h"

#include <gtest/gtest.h>

#include "export_fixture.h"
#include "support/fake_file_system.h"
#include "support/manual_clock.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

// The trailing backslash matters: the rule joins this folder directly with the default name, as
// the first two cases show.
constexpr char kDocs[] = "C:\\Users\\Ann\\Documents\\";

// A blank or whitespace-only field falls back to the default folder and the name DVExport with the
// format's extension. An exact ".txt" or ".csv" ending is replaced; any other ending, including
// one in a different case, gets the extension appended. ".csv" alone counts as an ending, but
// "txt" without a dot does not.
TEST(ExportPathTest, ExtensionRule) {
  struct Case {
    const char* field;
    ReportFormat format;
    const char* result;
  };
  const Case cases[] = {
      {"", ReportFormat::kText, "C:\\Users\\Ann\\Documents\\DVExport.txt"},
      {"   ", ReportFormat::kTable, "C:\\Users\\Ann\\Documents\\DVExport.csv"},
      {"D:\\r.txt", ReportFormat::kText, "D:\\r.txt"},
      {"D:\\r.txt", ReportFormat::kTable, "D:\\r.csv"},
      {"D:\\r.csv", ReportFormat::kText, "D:\\r.txt"},
      {"D:\\r", ReportFormat::kTable, "D:\\r.csv"},
      {"D:\\r.TXT", ReportFormat::kText, "D:\\r.TXT.txt"},  // compared case-sensitively
      {"D:\\r.Csv", ReportFormat::kTable, "D:\\r.Csv.csv"},
      {"D:\\r.doc", ReportFormat::kText, "D:\\r.doc.txt"},
      {"txt", ReportFormat::kText, "txt.txt"},
      {".csv", ReportFormat::kText, ".txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyExtensionRule(c.field, c.format, kDocs), c.result) << c.field;
  }
}

// DefaultExportFolder adds a missing trailing backslash and falls back to "C:\" when given
// nothing. ReportFolderOf keeps the backslash only for a drive root ("C:\x.txt" gives "C:\") and
// gives "" for a bare name.
TEST(ExportPathTest, DefaultFolderAndPathParts) {
  EXPECT_EQ(DefaultExportFolder("C:\\Users\\Ann\\Documents"), kDocs);
  EXPECT_EQ(DefaultExportFolder(kDocs), kDocs);
  EXPECT_EQ(DefaultExportFolder(""), "C:\\");
  EXPECT_EQ(ReportFolderOf("C:\\x.txt"), "C:\\");
  EXPECT_EQ(ReportFolderOf("C:\\Out\\x.txt"), "C:\\Out");
  EXPECT_EQ(ReportFolderOf("x.txt"), "");
  EXPECT_EQ(ReportNameOf("C:\\Out\\x.txt"), "x.txt");
}

class ExportStepsTest : public testing::Test {
 protected:
  // Only these two folders exist on the fake file system, so a field naming any other folder names
  // a missing one.
  ExportStepsTest() {
    IoError error;
    fs_.CreateDirectories("C:\\Out", error);
    fs_.CreateDirectories("C:\\Users\\Ann\\Documents", error);
  }

  // The data callback counts how often data is gathered, the folder callback records which folder
  // would be opened, and the busy callback records each change of the busy state. The field is
  // passed by reference because RunExport writes the path produced by the rule back into it.
  ExportOutcome Run(std::string& field, ReportFormat format = ReportFormat::kText) {
    ExportContext context{fs_,
                          dialogs_,
                          clock_,
                          [this] {
                            ++gathered_;
                            return test::FullData();
                          },
                          [this](const std::string& folder) { opened_.push_back(folder); },
                          [this](bool busy) { busy_.push_back(busy); }};
    ExportChoices choices;
    choices.format = format;
    choices.openFolderAfter = openAfter_;
    return RunExport(context, choices, kDocs, field);
  }

  test::FakeFileSystem fs_;
  test::RecordingDialogs dialogs_;
  test::ManualClock clock_;
  int gathered_ = 0;
  std::vector<std::string> opened_;
  std::vector<bool> busy_;
  // Starts true so the first run expects its folder to be opened; tests set it to false to check
  // that nothing is opened.
  bool openAfter_ = true;
};

TEST_F(ExportStepsTest, WritesTheFormatOfTheRuleAndOpensTheFolder) {
  std::string field = "C:\\Out\\report.txt";
  // kTable turns the ".txt" ending into ".csv", and the field holds the rewritten path afterwards.
  EXPECT_EQ(Run(field, ReportFormat::kTable), ExportOutcome::kDone);
  EXPECT_EQ(field, "C:\\Out\\report.csv");
  EXPECT_NE(fs_.Get("C:\\Out\\report.csv").find("Dirvane Export Utility;;;;;;"), std::string::npos);
  EXPECT_FALSE(fs_.FileExists("C:\\Out\\report.txt"));
  EXPECT_EQ(opened_, std::vector<std::string>{"C:\\Out"});
  // Busy is switched on and then off, exactly once each.
  EXPECT_EQ(busy_, (std::vector<bool>{true, false}));
  EXPECT_TRUE(dialogs_.shown.empty());

  openAfter_ = false;
  std::string blank;  // a cancelled "Browse ..." leaves it empty
  EXPECT_EQ(Run(blank), ExportOutcome::kDone);
  EXPECT_EQ(blank, "C:\\Users\\Ann\\Documents\\DVExport.txt");
  EXPECT_TRUE(fs_.FileExists(blank));
  // With openAfter_ false, the second run adds nothing, so opened_ still holds only the first
  // run's folder.
  EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(ExportStepsTest, AMissingFolderIsNamedAndNothingIsWritten) {
  // Covers a missing folder and a bare name. For "r.txt", ReportFolderOf gives "", so the message
  // reads "Cannot access path: ''".
  for (const char* path : {"C:\\Gone\\r.txt", "r.txt"}) {
    std::string field = path;
    EXPECT_EQ(Run(field), ExportOutcome::kStayOpen);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text,
              std::string("Cannot access path: '") + ReportFolderOf(path) + "'");
    dialogs_.shown.clear();
  }
  // The folder check comes before gathering data, so a failed check never calls the data callback.
  EXPECT_EQ(gathered_, 0);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(ExportStepsTest, AnExistingFileIsReplacedOnlyWhenTheAnswerIsNotNo) {
  const std::string path = "C:\\Out\\r.txt";
  struct Case {
    int answer;
    bool replaced;
  };
  // Only an explicit No keeps the file; Yes and any other answer, here 0, replace it. Each pass
  // rewrites "older" and clears the dialogs so that passes cannot see each other's state.
  for (const Case c : {Case{kResultNo, false}, Case{kResultYes, true}, Case{0, true}}) {
    fs_.Put(path, "older");
    dialogs_.shown.clear();
    dialogs_.typedAnswers = {c.answer};
    std::string field = path;
    EXPECT_EQ(Run(field), c.replaced ? ExportOutcome::kDone : ExportOutcome::kStayOpen);
    ASSERT_FALSE(dialogs_.shown.empty());
    EXPECT_EQ(dialogs_.shown[0].text, "Overwrite existing file: 'r.txt' ?");
    EXPECT_EQ(fs_.Get(path) != "older", c.replaced) << c.answer;
  }
}

// The final move over the older file fails, so the write fails after the question was answered
// Yes.
TEST_F(ExportStepsTest, AFailedWriteShowsTheCausesAndKeepsTheOlderFile) {
  const std::string path = "C:\\Out\\r.txt";
  fs_.Put(path, "older");
  fs_.FailOn(test::FsOp::kMoveReplace);
  dialogs_.typedAnswers = {kResultYes};
  std::string field = path;
  EXPECT_EQ(Run(field), ExportOutcome::kStayOpen);
  // There are two dialogs: the overwrite question first, then the error text with its causes,
  // separated by single "\r" characters.
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_EQ(dialogs_.shown[1].text,
            "Could not create file: [C:\\Out\\r.txt]\r\rPossible causes:\r\r"
            "1. File is already open or in use by another application.\r"
            "2. File may be marked as read only.\r"
            "3. Insufficient access rights on target folder.");
  EXPECT_EQ(fs_.Get(path), "older");
  // Only the older file is left, so nothing written before the failed move remains beside it.
  EXPECT_EQ(fs_.Files().size(), 1u);
  EXPECT_TRUE(opened_.empty());
  // Busy is switched off again even though the write failed.
  EXPECT_EQ(busy_, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace dv
