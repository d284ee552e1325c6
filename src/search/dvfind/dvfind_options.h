#pragma once
// dvfind's command line: what to do, how to search and how to print.

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "search/search_settings.h"

namespace dv {

enum class DvfindFormat { kPlain, kCsv, kJson };
enum class DvfindAction { kSearch, kList, kHelp };

struct DvfindOptions {
  DvfindAction action = DvfindAction::kSearch;
  DvfindFormat format = DvfindFormat::kPlain;
  bool countOnly = false;
  SearchSettings settings;
  bool wholeWords = false;
  bool utf8 = false;
  std::string drives;  // empty: all
  bool fix = true, rem = true, net = true;
  std::vector<std::pair<char, std::string>> mapping;
  std::string folder;
  std::vector<std::string> queries;
};

// The text of --help: every option.
extern const char* const kDvfindUsage;

// False, after saying why on err, when the arguments make no sense.
bool ParseDvfindOptions(const std::vector<std::string>& args, DvfindOptions& o, std::ostream& err);

}  // namespace dv
