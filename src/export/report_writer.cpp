/*
 * Builds an export report as one string, either as plain text or as semicolon-separated table
 * rows, and then hands it to an atomic file replace. ComposeReport drives a ReportComposer through
 * the header, each selected section and the trailer. Every line ends in CR LF, and the table
 * format pads many rows with six empty cells. Each section runs inside GuardedSection, which turns
 * an exception into a system message box and lets the next section follow; lines that a failing
 * section already appended stay in the text.
 */
#include "export/report_writer.h"

#include <stdexcept>

namespace dv {
namespace {

constexpr std::string_view kSep = "---------------------------------------------------------";
// Six semicolons: written after a table cell they add six empty cells, so x becomes x;;;;;;.
constexpr std::string_view kColumns = ";;;;;;";

// A row whose Modified text does not read back as a date and time.
class DateConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Tells GuardedSection which caption number to put on its error message box.
enum class Section { kFindFolder, kFavorites, kRecentDocuments, kRecentFolders };

// Appends lines to one growing string and picks the text or table form for each line; the format
// is fixed when the composer is built.
class ReportComposer {
 public:
  ReportComposer(ReportFormat format, Clock& clock)
      : table_(format == ReportFormat::kTable), clock_(clock) {}

  std::string& Text() { return text_; }

  // Every line ends in CR LF in both formats.
  void Line(std::string_view line) {
    text_ += line;
    text_ += "\r\n";
  }
  // Blank writes a single space and Empty writes nothing; both still end in CR LF, and the
  // sections use each in set places, so the two cannot be swapped without changing the output.
  void Blank() { Line(" "); }
  void Empty() { Line(""); }
  // SEP in both formats.
  void Sep() { Line(kSep); }
  // SEP, followed by the empty columns in the table.
  void Sep6() { table_ ? Line(std::string(kSep) + std::string(kColumns)) : Line(kSep); }
  // A line of one value: the text as it is, or a table cell with the empty
  // columns after it.
  void Row(std::string_view value) {
    table_ ? Line(TableCell(value) + std::string(kColumns)) : Line(value);
  }
  // A line that is one cell in both formats, without the empty columns.
  void Cell(std::string_view value) { table_ ? Line(TableCell(value)) : Line(value); }

  // The table form puts the date and the time in their own cells after the label. The text form
  // drops the time when the report date is exactly 0:00:00.000, so midnight shows only the short
  // date.
  void Header(const ExportData& data) {
    Sep();
    Row("Dirvane Export Utility");
    Blank();
    const LocalDateTime& when = data.reportDate;
    if (table_) {
      Line("Report Date: ;" + clock_.FormatShortDate(when) + " ; " + clock_.FormatLongTime(when) +
           std::string(kColumns));
    } else {
      const bool midnight =
          when.hour == 0 && when.minute == 0 && when.second == 0 && when.millisecond == 0;
      Line("Report Date: " + clock_.FormatShortDate(when) +
           (midnight ? std::string() : " " + clock_.FormatLongTime(when)));
    }
    Row("Computer Name: " + data.computerName);
    Row("User Name: " + data.userName);
    Sep();
  }

  void FindFolder(const ExportData& data) {
    Blank();
    Sep();
    Cell("Find Folder search results.");
    // An empty keyword is replaced by a fixed sentence, so the line never ends at the colon.
    Cell("Search keyword: " +
         (data.searchText.empty() ? std::string("Search keyword is empty.") : data.searchText));
    Cell("Total Items: " + std::to_string(data.results.size()));
    Sep();
    Blank();
    for (const std::string& caption : data.results) {
      Row(caption);
      Empty();
    }
  }

  void Favorites(const ExportData& data) {
    Blank();
    Sep();
    Cell("Favorite Folders");
    Cell("Total Items: " + std::to_string(data.favorites.size()));
    Sep();
    Blank();
    for (const std::string& favorite : data.favorites) {
      Row(favorite);
      Empty();
    }
  }

  // When folders is true, two empty lines come before the first separator and one after it; Recent
  // Documents uses one blank line in each place.
  void Recent(const RecentExportList& list, std::string_view title, bool folders,
              bool includeDates) {
    if (folders) Empty();
    folders ? Empty() : Blank();
    Sep6();
    Row(title);
    Row("Filter setting: " + list.filterText);
    Row("Total Items: " + std::to_string(list.rows.size()));
    Sep6();
    folders ? Empty() : Blank();
    for (const RecentExportRow& row : list.rows) {
      if (!includeDates) {
        Row(row.target);
      } else {
        // With dates on, a row whose Modified text did not parse throws, which ends this section
        // at that row; the rows before it are already in the text.
        if (!row.modified) {
          throw DateConversionError("'" + row.modifiedText + "' is not a valid date and time");
        }
        const std::string date = clock_.FormatShortDate(*row.modified);
        const std::string time = clock_.FormatLongTime(*row.modified);
        // Table rows put the date and time cells after the six empty cells, while text rows
        // separate target, date and time with tabs.
        if (table_) {
          Line(TableCell(row.target) + std::string(kColumns) + TableCell(date) + ";" +
               TableCell(time));
        } else {
          Line(row.target + "\t" + date + "\t" + time);
        }
      }
      Empty();
    }
  }

  void Trailer() {
    Blank();
    Sep6();
    Row("Dirvane Export Utility");
    Row("End of Report");
    Sep6();
  }

 private:
  bool table_;
  Clock& clock_;
  std::string text_;
};

// Find Folder gives 4, Recent Documents gives 2, and Favorites and Recent Folders both give 3; the
// prefix names the format.
std::string ErrorCaption(bool table, Section section) {
  const char* number = section == Section::kFindFolder        ? "4"
                       : section == Section::kRecentDocuments ? "2"
                                                              : "3";
  return std::string(table ? "Export CSV Error " : "Export TXT Error ") + number;
}

// Returns as soon as write succeeds. On failure it shows one message, with an OK button, naming
// the exception type and its text. Exceptions not derived from std::exception are not caught here.
template <typename Write>
void GuardedSection(ReportFormat format, Section section, UserDialogs& dialogs, Write write) {
  const bool table = format == ReportFormat::kTable;
  std::string typeName;
  std::string message;
  try {
    write();
    return;
  } catch (const DateConversionError& e) {
    typeName = "DateConversionError";
    message = e.what();
  } catch (const std::exception& e) {
    typeName = "Exception";
    message = e.what();
  }
  dialogs.ShowSystemMessage(
      std::string(table ? "DVExport2CSVFile Error " : "DVExport2TextFile Error ") + typeName + " " +
          message,
      ErrorCaption(table, section), kSystemOk);
}

}  // namespace

// Text with no semicolon, double quote, CR or LF comes back unchanged. Otherwise it is wrapped in
// quotes with each inner quote doubled, so say "hi" becomes "say ""hi""".
std::string TableCell(std::string_view text) {
  if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
  std::string cell = "\"";
  for (char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  cell += '"';
  return cell;
}

std::string ComposeReport(ReportFormat format, const ExportData& data,
                          const ExportSelection& selection, Clock& clock, UserDialogs& dialogs) {
  ReportComposer report(format, clock);
  // The header and the trailer run outside any guard, so an exception from them reaches the
  // caller.
  report.Header(data);
  if (selection.findFolder) {
    GuardedSection(format, Section::kFindFolder, dialogs, [&] { report.FindFolder(data); });
  }
  if (selection.favorites) {
    GuardedSection(format, Section::kFavorites, dialogs, [&] { report.Favorites(data); });
  }
  if (selection.recentDocuments) {
    GuardedSection(format, Section::kRecentDocuments, dialogs, [&] {
      report.Recent(data.recentDocuments, "Recent Documents", false, selection.includeDates);
    });
  }
  if (selection.recentFolders) {
    GuardedSection(format, Section::kRecentFolders, dialogs, [&] {
      report.Recent(data.recentFolders, "Recent Folders", true, selection.includeDates);
    });
  }
  report.Trailer();
  // Moves the composed text out of the composer, which is not used again.
  return std::move(report.Text());
}

bool WriteReport(FileSystem& fs, const std::string& path, ReportFormat format,
                 const ExportData& data, const ExportSelection& selection, Clock& clock,
                 UserDialogs& dialogs) {
  const std::string contents = ComposeReport(format, data, selection, clock, dialogs);
  IoError error;
  // Only the success flag of the replace reaches the caller; the IoError details stay here.
  return ReplaceFileAtomically(fs, path, contents, error);
}

}  // namespace dv
