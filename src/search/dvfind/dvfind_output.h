#pragma once
// How dvfind prints: search results and the catalog list as plain lines,
// comma-separated values (with a header) or JSON (always UTF-8).

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "search/dvfind/dvfind_options.h"
#include "search/search_outcome.h"

namespace dv {

struct CatalogListing {
  std::string drive;   // "C:"
  std::string kind;    // "FIX", "NET", ...
  std::string label;   // the label, or \\server\share of a network drive
  std::string serial;  // eight hex digits; empty for a network drive
  size_t folders = 0;
  std::string fileDate;  // "2026-12-11T19:00:00Z"; empty when unknown
};

class DvfindPrinter {
 public:
  DvfindPrinter(std::ostream& out, const DvfindOptions& options) : out_(out), o_(options) {}

  void BeginSearch();
  void Query(const std::string& query, const SearchOutcome& result);
  void EndSearch();
  void Catalogs(const std::vector<CatalogListing>& catalogs);

 private:
  // Program text (Windows-1252) as the output wants it.
  std::string Text(const std::string& text) const;

  std::ostream& out_;
  const DvfindOptions& o_;
  bool first_ = true;
};

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);
// A JSON string literal of UTF-8 text.
std::string JsonString(const std::string& utf8);

}  // namespace dv
