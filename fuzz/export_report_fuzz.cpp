// The two report formats over any names: read as a spreadsheet reads it
// (semicolons, double quotes, quoted line breaks), the table's first column
// gives back the text report's lines one for one, and no name adds or
// shifts a column.

#include <vector>

#include "export/report_writer.h"
#include "fuzz_support.h"
#include "support/manual_clock.h"

namespace {

using Record = std::vector<std::string>;

// Semicolon-separated records ended by CR LF outside quotes; false when a
// quote is left open at the end.
bool ReadTable(const std::string& text, std::vector<Record>& records) {
  Record record(1);
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        record.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        record.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ';') {
      record.emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      records.push_back(std::move(record));
      record.assign(1, "");
      ++i;
    } else {
      record.back() += c;
    }
  }
  return !quoted && record.size() == 1 && record[0].empty();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// What a name looks like once line breaks cannot be in it.
std::string Flat(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = '_';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace dv;
  using namespace dv::fuzz;
  Bytes in(bytes, size);
  ExportSelection selection;
  selection.findFolder = in.Flag();
  selection.favorites = in.Flag();
  selection.recentDocuments = in.Flag();
  selection.recentFolders = in.Flag();
  selection.includeDates = in.Flag();
  ExportData data;
  data.searchText = in.Text(20);
  data.computerName = in.Text(12);
  data.userName = in.Text(12);
  data.reportDate = {2000 + static_cast<int>(in.Below(100)),
                     1 + static_cast<int>(in.Below(12)),
                     1 + static_cast<int>(in.Below(28)),
                     static_cast<int>(in.Below(24)),
                     static_cast<int>(in.Below(60)),
                     static_cast<int>(in.Below(60)),
                     0};
  for (size_t n = in.Below(6); n > 0; --n) data.results.push_back(in.Text(30));
  for (size_t n = in.Below(6); n > 0; --n) data.favorites.push_back(in.Text(30));
  for (RecentExportList* list : {&data.recentDocuments, &data.recentFolders}) {
    list->filterText = in.Text(10);
    for (size_t n = in.Below(5); n > 0; --n) {
      RecentExportRow row;
      row.target = in.Text(30);
      if (in.Flag()) row.modified = data.reportDate;
      row.modifiedText = in.Text(10);
      list->rows.push_back(std::move(row));
    }
  }

  test::ManualClock clock;
  QuietDialogs dialogs;
  const std::string table = ComposeReport(ReportFormat::kTable, data, selection, clock, dialogs);
  std::vector<Record> records;
  DV_FUZZ_CHECK(ReadTable(table, records));
  for (const Record& r : records) {
    DV_FUZZ_CHECK(r.size() == 1 || r.size() == 7 || r.size() == 8 || r.size() == 9);
  }

  // The text report of the same lists, their line breaks flattened, has as
  // many lines as the table has records; without dates each record's first
  // cell is that line (the report date line aside: the table splits it).
  ExportData flat = data;
  flat.searchText = Flat(flat.searchText);
  flat.computerName = Flat(flat.computerName);
  flat.userName = Flat(flat.userName);
  for (auto& v : flat.results) v = Flat(v);
  for (auto& v : flat.favorites) v = Flat(v);
  for (RecentExportList* list : {&flat.recentDocuments, &flat.recentFolders}) {
    list->filterText = Flat(list->filterText);
    for (auto& row : list->rows) row.target = Flat(row.target);
  }
  QuietDialogs textDialogs;
  const std::vector<std::string> lines =
      Lines(ComposeReport(ReportFormat::kText, flat, selection, clock, textDialogs));
  DV_FUZZ_CHECK(textDialogs.told == dialogs.told);  // the same sections end early
  DV_FUZZ_CHECK(lines.size() == records.size());
  if (!selection.includeDates) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i == 3) continue;
      DV_FUZZ_CHECK(Flat(records[i][0]) == lines[i]);
    }
  }
  return 0;
}
