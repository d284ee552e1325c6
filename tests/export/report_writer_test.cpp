// Both report formats compared byte for byte with kept files, the table's
// quoting, the section errors and the write that never leaves half a file.

#include "export/report_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "export_fixture.h"
#include "support/fake_file_system.h"
#include "support/manual_clock.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

// Reads a kept file in binary mode so its "\r\n" endings and Windows-1252 bytes reach the
// comparison unchanged. DV_EXPORT_EXPECTED names the folder of kept files. A missing file fails
// the expectation and yields an empty string.
std::string Expected(const std::string& name) {
  std::ifstream in(std::string(DV_EXPORT_EXPECTED) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sections stay at their defaults, which the cases below treat as switched on; only the date
// column is chosen here.
ExportSelection All(bool dates) {
  ExportSelection s;
  s.includeDates = dates;
  return s;
}

struct ReportCase {
  const char* expectedFile;
  ReportFormat format;
  // A function rather than a value, so each case builds its data fresh.
  ExportData (*data)();
  ExportSelection selection;
};

// Each case composes a report with a fresh clock and dialog recorder and compares the whole
// string. A correct report also shows no dialog.
TEST(ReportWriterTest, ReportsMatchKeptFilesByteForByte) {
  ExportSelection onlyRecent = All(true);
  // The chained assignment switches both off, while the recent lists stay on with dates.
  onlyRecent.findFolder = onlyRecent.favorites = false;
  ExportSelection onlyFavorites;
  onlyFavorites.findFolder = onlyFavorites.recentDocuments = onlyFavorites.recentFolders = false;
  const ReportCase cases[] = {
      {"full_paths.txt", ReportFormat::kText, test::FullData, All(false)},
      {"full_paths.csv", ReportFormat::kTable, test::FullData, All(false)},
      {"full_dates.txt", ReportFormat::kText, test::FullData, All(true)},
      {"full_dates.csv", ReportFormat::kTable, test::FullData, All(true)},
      {"empty.txt", ReportFormat::kText, test::EmptyData, All(true)},
      {"empty.csv", ReportFormat::kTable, test::EmptyData, All(true)},
      {"recent_only.csv", ReportFormat::kTable, test::FullData, onlyRecent},
      {"favorites_only.txt", ReportFormat::kText, test::EmptyData, onlyFavorites},
  };
  for (const ReportCase& c : cases) {
    test::ManualClock clock;
    test::RecordingDialogs dialogs;
    const std::string report = ComposeReport(c.format, c.data(), c.selection, clock, dialogs);
    EXPECT_EQ(report, Expected(c.expectedFile)) << c.expectedFile;
    EXPECT_TRUE(dialogs.shown.empty()) << c.expectedFile;
  }
}

// Only a ";", a double quote or a line break causes quoting, and each inner quote is doubled. For
// example, a lone quote becomes four quote characters: the opening one, the doubled one and the
// closing one. Accented bytes and empty values stay bare.
TEST(ReportWriterTest, TableCellsQuoteOnlyWhatWouldShiftTheColumns) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Plain", "C:\\Plain"},
      {"", ""},
      {"C:\\Caf\xE9", "C:\\Caf\xE9"},
      {"C:\\a;b", "\"C:\\a;b\""},
      {"C:\\say \"hi\"", "\"C:\\say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"\"", "\"\"\"\""},
  };
  for (const auto& [value, cell] : cases) EXPECT_EQ(TableCell(value), cell) << value;
}

// A semicolon in a name leaves every row with the same number of columns.
TEST(ReportWriterTest, SemicolonsInNamesKeepTheTableColumns) {
  test::ManualClock clock;
  test::RecordingDialogs dialogs;
  const std::string report =
      ComposeReport(ReportFormat::kTable, test::FullData(), All(true), clock, dialogs);
  // Counts columns as the semicolons outside quotes plus one. Each quote toggles the state, so a
  // doubled quote leaves it unchanged.
  const auto columns = [](const std::string& line) {
    int count = 1;
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      if (c == ';' && !quoted) ++count;
    }
    return count;
  };
  // The first row is a search result with seven columns. The second is a recent document whose row
  // ends with its date, giving eight. Its date 02/01/2026 comes from At(2026, 1, 2, ...), so the
  // clock writes the day first.
  for (const std::string row : {"\"E:\\a;b;c\";;;;;;", "\"C:\\Docs\\a;b.txt\";;;;;;02/01/2026;"}) {
    const size_t at = report.find(row);
    ASSERT_NE(at, std::string::npos) << row;
    // Cuts the row at its "\r\n" so that only that line is counted.
    const std::string line = report.substr(at, report.find("\r\n", at) - at);
    // Rows that carry a date have one more column than rows without.
    EXPECT_EQ(columns(line), line.find("2026") != std::string::npos ? 8 : 7) << line;
  }
}

TEST(ReportWriterTest, AnUnreadableDateEndsOnlyItsSection) {
  for (const ReportFormat format : {ReportFormat::kText, ReportFormat::kTable}) {
    const bool table = format == ReportFormat::kTable;
    ExportData data = test::FullData();
    // Clearing the parsed date leaves only its text form, which the writer cannot read because 31
    // February and hour 25 do not exist.
    data.recentDocuments.rows[1].modified.reset();
    data.recentDocuments.rows[1].modifiedText = "31/02/2026 25:00:00";
    test::ManualClock clock;
    test::RecordingDialogs dialogs;
    const std::string report = ComposeReport(format, data, All(true), clock, dialogs);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].means, "System");
    EXPECT_EQ(dialogs.shown[0].caption, table ? "Export CSV Error 2" : "Export TXT Error 2");
    EXPECT_EQ(dialogs.shown[0].text,
              std::string(table ? "DVExport2CSVFile Error " : "DVExport2TextFile Error ") +
                  "DateConversionError '31/02/2026 25:00:00' is not a valid date and time");
    // The row before the bad one is written, the one after is not; the next
    // section and the trailer follow.
    EXPECT_NE(report.find("Letter.doc"), std::string::npos);
    // The bad row is the second of three recent documents. The third, "a;b.txt", is dropped with
    // it, while the first stays.
    EXPECT_EQ(report.find("a;b.txt"), std::string::npos);
    EXPECT_NE(report.find("Recent Folders"), std::string::npos);
    EXPECT_NE(report.find("End of Report"), std::string::npos);
  }
}

TEST(ReportWriterTest, WithoutDatesAnUnreadableDateIsNoError) {
  ExportData data = test::FullData();
  data.recentFolders.rows[0].modified.reset();
  test::ManualClock clock;
  test::RecordingDialogs dialogs;
  // Without the date column the missing date is never read, so no dialog appears.
  ComposeReport(ReportFormat::kText, data, All(false), clock, dialogs);
  EXPECT_TRUE(dialogs.shown.empty());
}

// Fails the write of the new file in one pass and the move over the old one in the other. In both,
// the older report stays and no other file remains beside it.
TEST(ReportWriterTest, AFailedWriteLeavesTheOlderFileAndNoTemporary) {
  const std::string path = "C:\\Out\\DVExport.csv";
  for (const test::FsOp op : {test::FsOp::kWriteNew, test::FsOp::kMoveReplace}) {
    test::FakeFileSystem fs;
    test::ManualClock clock;
    test::RecordingDialogs dialogs;
    fs.Put(path, "older report");
    fs.FailOn(op);
    EXPECT_FALSE(
        WriteReport(fs, path, ReportFormat::kTable, test::FullData(), All(false), clock, dialogs));
    EXPECT_EQ(fs.Get(path), "older report");
    EXPECT_EQ(fs.Files().size(), 1u);
  }
  test::FakeFileSystem fs;
  test::ManualClock clock;
  test::RecordingDialogs dialogs;
  fs.Put(path, "older report");
  // Writes stop after 100 bytes, which FullData's table report exceeds, so the short write must be
  // caught rather than moved into place.
  fs.SetWriteLimit(100);  // the disk fills up halfway
  EXPECT_FALSE(
      WriteReport(fs, path, ReportFormat::kTable, test::FullData(), All(false), clock, dialogs));
  EXPECT_EQ(fs.Get(path), "older report");
  EXPECT_EQ(fs.Files().size(), 1u);
}

}  // namespace
}  // namespace dv
