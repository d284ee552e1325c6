/*
 * Formats search outcomes and catalog listings for dvfind in the plain, CSV or JSON form the
 * options choose. DvfindPrinter expects BeginSearch, then one Query per query, then EndSearch;
 * first_ carries across those calls so the JSON objects get their comma separators. Text converts
 * the Windows-1252 program text to UTF-8 for JSON or the utf8 option, and CsvField and JsonString
 * then quote it.
 */
#include "search/dvfind/dvfind_output.h"

#include <cstdio>

#include "common/cp1252.h"

namespace dv {

// Text without a comma, quote or line break is returned as is.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string field = "\"";
  for (char c : text) {
    // Quotes inside are doubled: a"b becomes "a""b".
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

std::string JsonString(const std::string& utf8) {
  std::string s = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        s += "\\\"";
        break;
      case '\\':
        s += "\\\\";
        break;
      case '\n':
        s += "\\n";
        break;
      case '\r':
        s += "\\r";
        break;
      case '\t':
        s += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          s += escaped;
        } else {
          s += static_cast<char>(c);
        }
    }
  }
  return s + "\"";
}

// JSON is always converted to UTF-8; plain and CSV only when the utf8 option is set.
std::string DvfindPrinter::Text(const std::string& text) const {
  return o_.utf8 || o_.format == DvfindFormat::kJson ? Cp1252ToUtf8(text) : text;
}

void DvfindPrinter::BeginSearch() {
  // The second column of the CSV header follows the count-only choice.
  if (o_.format == DvfindFormat::kCsv) out_ << (o_.countOnly ? "query,found\n" : "query,path\n");
  if (o_.format == DvfindFormat::kJson) out_ << "[";
}

void DvfindPrinter::Query(const std::string& query, const SearchOutcome& result) {
  // A waiting outcome reports zero found in the count-only and machine formats.
  const size_t found = result.waiting ? 0 : result.foundCount;
  switch (o_.format) {
    case DvfindFormat::kPlain:
      if (o_.countOnly) {
        out_ << found << "\n";
        break;
      }
      // Plain output lists every row, message rows included, then the waiting text or the total;
      // CSV and JSON below skip message rows.
      for (const ResultRow& row : result.rows) out_ << Text(row.caption) << "\n";
      if (result.waiting) {
        out_ << kWaitingText << "\n";
      } else {
        out_ << "Found: " << result.foundCount << "\n";
      }
      break;
    case DvfindFormat::kCsv:
      if (o_.countOnly) {
        out_ << CsvField(Text(query)) << "," << found << "\n";
        break;
      }
      for (const ResultRow& row : result.rows) {
        if (!row.IsMessage())
          out_ << CsvField(Text(query)) << "," << CsvField(Text(row.caption)) << "\n";
      }
      break;
    case DvfindFormat::kJson:
      // Each query becomes one object; only the first Query sees first_ set and so writes no
      // leading comma.
      out_ << (first_ ? "\n" : ",\n") << "{\"query\":" << JsonString(Text(query))
           << ",\"found\":" << found << ",\"waiting\":" << (result.waiting ? "true" : "false");
      if (!o_.countOnly) {
        out_ << ",\"rows\":[";
        bool firstRow = true;
        for (const ResultRow& row : result.rows) {
          if (row.IsMessage()) continue;
          out_ << (firstRow ? "" : ",") << JsonString(Text(row.caption));
          firstRow = false;
        }
        out_ << "]";
      }
      out_ << "}";
      break;
  }
  first_ = false;
}

void DvfindPrinter::EndSearch() {
  // Closes the array BeginSearch opened; nothing is written for the other formats.
  if (o_.format == DvfindFormat::kJson) out_ << "\n]\n";
}

void DvfindPrinter::Catalogs(const std::vector<CatalogListing>& catalogs) {
  if (o_.format == DvfindFormat::kCsv) out_ << "drive,kind,label,serial,folders,date\n";
  if (o_.format == DvfindFormat::kJson) out_ << "[";
  bool first = true;
  for (const CatalogListing& c : catalogs) {
    switch (o_.format) {
      case DvfindFormat::kPlain:
        out_ << c.drive << "\t" << c.kind << "\t" << Text(c.label) << "\t" << c.serial << "\t"
             << c.folders << "\t" << c.fileDate << "\n";
        break;
      case DvfindFormat::kCsv:
        out_ << c.drive << "," << c.kind << "," << CsvField(Text(c.label)) << "," << c.serial << ","
             << c.folders << "," << c.fileDate << "\n";
        break;
      case DvfindFormat::kJson:
        // Only the label goes through Text; drive, kind, serial and date are written as held.
        out_ << (first ? "\n" : ",\n") << "{\"drive\":" << JsonString(c.drive)
             << ",\"kind\":" << JsonString(c.kind) << ",\"label\":" << JsonString(Text(c.label))
             << ",\"serial\":" << JsonString(c.serial) << ",\"folders\":" << c.folders
             << ",\"date\":" << JsonString(c.fileDate) << "}";
        break;
    }
    first = false;
  }
  if (o_.format == DvfindFormat::kJson) out_ << "\n]\n";
}

}  // namespace dv
