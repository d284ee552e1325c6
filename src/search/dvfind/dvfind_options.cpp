/*
 * Turns dvfind's argument list into DvfindOptions in one left-to-right pass: arguments not
 * starting with a dash fill the folder and then the queries, options set fields, and options
 * taking a value consume the argument after them. Errors are written to the error stream with a
 * dvfind: prefix and end parsing with false; the checks that need every argument, a folder given
 * and --list without queries, come after the loop.
 */
#include "search/dvfind/dvfind_options.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "common/ascii.h"

namespace dv {

const char* const kDvfindUsage =
    "usage: dvfind [options] FOLDER [QUERY...]\n"
    "       dvfind --list [--format F] FOLDER\n"
    "Searches the catalog files (DV_*.XML) of FOLDER as the Find Folder box does.\n"
    "Without QUERY arguments every line of standard input is one query. For each\n"
    "query the result rows are printed one per line, then \"Found: N\" (or\n"
    "\"Waiting ...\" when the text is too short).\n"
    "  -l, --list           list the catalogs instead: drive, kind, label, serial,\n"
    "                       folder count and the file's date (UTC)\n"
    "  -f, --format F       plain (default), csv (comma-separated, with a header)\n"
    "                       or json (UTF-8)\n"
    "  -C, --count          print only the found count of each query\n"
    "  -c, --case           match letter case (IgnoreCharCase off)\n"
    "  -a, --accents        match accents (IgnoreCharAccents off)\n"
    "  -w, --whole-words    whole words only\n"
    "  -m, --max N          MaxSearchResults, 0 to 10000 (0: all; default 1000)\n"
    "  -n, --chars N        CharsToStartSearch, 2 to 6 (default 3)\n"
    "  -d, --drives LETTERS drive filter, e.g. CD (default: every drive)\n"
    "  -t, --types LIST     type filter: any of fix,rem,net (default: all)\n"
    "      --map X=NAME     drive letter X for the catalog whose file name or label\n"
    "                       is NAME (others take free letters from C:, by file name)\n"
    "      --utf8           queries and output in UTF-8 (default: Windows-1252)\n"
    "  -h, --help           this text\n"
    "Exit codes: 0 found (or listed), 1 nothing found, 2 bad arguments, missing\n"
    "folder or unreadable catalog.\n";

namespace {

// Accepts only a whole base-10 number within low to high: 12x stops strtol at x and is refused, as
// is empty text, and value is left unchanged on failure. Leading blanks and a sign pass, as strtol
// allows them.
bool ParseInt(const std::string& text, int low, int high, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != 0 || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

bool ParseDvfindOptions(const std::vector<std::string>& args, DvfindOptions& o, std::ostream& err) {
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as this option's value even when it starts with a dash, moving the
    // index past it.
    const auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        err << "dvfind: " << a << " needs a value\n";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // A lone dash, an empty argument and everything after -- are positional; the first one becomes
    // the folder, later ones queries.
    if (!options || a.empty() || a[0] != '-' || a == "-") {
      (o.folder.empty() ? o.folder : o.queries.emplace_back()) = a;
    } else if (a == "--") {
      options = false;
    } else if (a == "-h" || a == "--help") {
      o.action = DvfindAction::kHelp;
      // Help returns at once, before the folder check, so dvfind --help needs no folder and later
      // arguments are not read.
      return true;
    } else if (a == "-l" || a == "--list") {
      o.action = DvfindAction::kList;
    } else if (a == "-C" || a == "--count") {
      o.countOnly = true;
    } else if (a == "-f" || a == "--format") {
      if (!value(v)) return false;
      if (v == "plain") {
        o.format = DvfindFormat::kPlain;
      } else if (v == "csv") {
        o.format = DvfindFormat::kCsv;
      } else if (v == "json") {
        o.format = DvfindFormat::kJson;
      } else {
        err << "dvfind: --format takes plain, csv or json\n";
        return false;
      }
    } else if (a == "-c" || a == "--case") {
      o.settings.IgnoreCharCase = false;
    } else if (a == "-a" || a == "--accents") {
      o.settings.IgnoreCharAccents = false;
    } else if (a == "-w" || a == "--whole-words") {
      o.wholeWords = true;
    } else if (a == "--utf8") {
      o.utf8 = true;
    } else if (a == "-m" || a == "--max") {
      if (!value(v) || !ParseInt(v, 0, 10000, o.settings.MaxSearchResults)) {
        err << "dvfind: --max takes a number from 0 to 10000\n";
        return false;
      }
    } else if (a == "-n" || a == "--chars") {
      if (!value(v) || !ParseInt(v, 2, 6, o.settings.CharsToStartSearch)) {
        err << "dvfind: --chars takes a number from 2 to 6\n";
        return false;
      }
    } else if (a == "-d" || a == "--drives") {
      if (!value(v)) return false;
      // Letters accumulate over repeated -d options, upper-cased; an empty value adds none.
      for (char c : v) {
        const char u = AsciiUpper(c);
        if (u < 'A' || u > 'Z') {
          err << "dvfind: --drives takes drive letters, e.g. CD\n";
          return false;
        }
        o.drives += u;
      }
    } else if (a == "-t" || a == "--types") {
      if (!value(v)) return false;
      // Naming types replaces the default of all three. The split runs while start <= size, so it
      // also sees a final empty piece: fix,net gives fix and net and leaves rem off, while an
      // empty value or a trailing comma yields an empty token and is refused, so at least one type
      // always stays on.
      o.fix = o.rem = o.net = false;
      size_t start = 0;
      while (start <= v.size()) {
        const size_t comma = std::min(v.find(',', start), v.size());
        const std::string t = v.substr(start, comma - start);
        if (SameTextAscii(t, "fix"))
          o.fix = true;
        else if (SameTextAscii(t, "rem"))
          o.rem = true;
        else if (SameTextAscii(t, "net"))
          o.net = true;
        else {
          err << "dvfind: --types takes fix, rem and net, separated by commas\n";
          return false;
        }
        start = comma + 1;
      }
    } else if (a == "--map") {
      if (!value(v)) return false;
      // At least one name character must follow X=; the letter is upper-cased, and repeated --map
      // options add entries without any check for duplicates.
      if (v.size() < 3 || v[1] != '=' || AsciiUpper(v[0]) < 'A' || AsciiUpper(v[0]) > 'Z') {
        err << "dvfind: --map takes LETTER=NAME, e.g. D=DV_FIX[Data][1234ABCD].XML\n";
        return false;
      }
      o.mapping.emplace_back(AsciiUpper(v[0]), v.substr(2));
    } else {
      err << "dvfind: unknown option " << a << "\n";
      return false;
    }
  }
  if (o.folder.empty()) {
    err << "dvfind: no catalog folder given\n";
    return false;
  }
  if (o.action == DvfindAction::kList && !o.queries.empty()) {
    err << "dvfind: --list takes no queries\n";
    return false;
  }
  return true;
}

}  // namespace dv
