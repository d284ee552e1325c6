#include "search/dvfind/dvfind.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>
#include <system_error>

#include "catalog/catalog_files.h"
#include "common/ascii.h"
#include "common/cp1252.h"
#include "search/folder_search.h"

namespace dv {
namespace {

constexpr const char* kUsage =
    "usage: dvfind [options] FOLDER [QUERY...]\n"
    "Searches the catalog files (DV_*.XML) of FOLDER. Without QUERY arguments every\n"
    "line of standard input is one query. For each query the result rows are printed\n"
    "one per line, then \"Found: N\" (or \"Waiting ...\" when the text is too short).\n"
    "  -c, --case           match letter case (IgnoreCharCase off)\n"
    "  -a, --accents        match accents (IgnoreCharAccents off)\n"
    "  -w, --whole-words    whole words only\n"
    "  -m, --max N          MaxSearchResults, 0 to 10000 (0: all; default 1000)\n"
    "  -n, --chars N        CharsToStartSearch, 2 to 6 (default 3)\n"
    "  -d, --drives LETTERS drive filter, e.g. CD (default: every drive)\n"
    "  -t, --types LIST     type filter: any of fix,rem,net (default: all)\n"
    "      --map X=NAME     drive letter X for the catalog whose file name or label\n"
    "                       is NAME (others take free letters from C:, by file name)\n"
    "      --utf8           queries and output in UTF-8 (default: Windows-1252)\n";

struct Options {
  SearchSettings settings;
  bool wholeWords = false;
  bool utf8 = false;
  std::string drives;  // empty: all
  bool fix = true, rem = true, net = true;
  std::vector<std::pair<char, std::string>> mapping;
  std::string folder;
  std::vector<std::string> queries;
};

bool ParseInt(const std::string& text, int low, int high, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != 0 || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::ostream& err) {
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        err << "dvfind: " << a << " needs a value\n";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (!options || a.empty() || a[0] != '-' || a == "-") {
      (o.folder.empty() ? o.folder : o.queries.emplace_back()) = a;
    } else if (a == "--") {
      options = false;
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
      if (v.size() < 3 || v[1] != '=' || AsciiUpper(v[0]) < 'A' || AsciiUpper(v[0]) > 'Z') {
        err << "dvfind: --map takes LETTER=NAME, e.g. D=DV_FIX[Data][1234ABCD].XML\n";
        return false;
      }
      o.mapping.emplace_back(AsciiUpper(v[0]), v.substr(2));
    } else if (a == "-h" || a == "--help") {
      return false;
    } else {
      err << "dvfind: unknown option " << a << "\n";
      return false;
    }
  }
  if (o.folder.empty()) {
    err << "dvfind: no catalog folder given\n";
    return false;
  }
  return true;
}

class QuietDialogs final : public UserDialogs {
 public:
  explicit QuietDialogs(std::ostream& err) : err_(err) {}
  bool Ask(const std::string& text, const std::string&, const std::string&, int) override {
    err_ << "dvfind: " << text << "\n";
    return true;
  }
  void ShowPlainMessage(const std::string& text) override { err_ << "dvfind: " << text << "\n"; }
  int ShowTypedMessage(const std::string& text, MessageType, MessageButtons) override {
    err_ << "dvfind: " << text << "\n";
    return kResultOk;
  }
  void ShowSystemMessage(const std::string& text, const std::string&, unsigned) override {
    err_ << "dvfind: " << text << "\n";
  }

 private:
  std::ostream& err_;
};

class NoEventLog final : public EventLog {
 public:
  bool LogEvent(const std::string&, const std::string&, bool) override { return true; }
  void RaiseNewWarnings() override {}
};

class DiscardElements final : public XmlContentHandler {
 public:
  void StartElement(std::string_view, std::span<const XmlAttribute>) override {}
  void EndElement() override {}
};

// Why a catalog file could not be loaded, in words.
std::string LoadError(DvfindPlatform& platform, const std::string& path) {
  std::string contents;
  IoError io;
  if (!platform.fs.ReadWholeFile(path, contents, io)) return io.message;
  std::string error;
  DiscardElements discard;
  if (!platform.xml.NewReader()->Parse(contents, discard, error)) return error;
  return "not a catalog file";
}

std::string Output(const std::string& text, bool utf8) {
  return utf8 ? Cp1252ToUtf8(text) : text;
}

}  // namespace

bool ListFolderFiles(const std::string& folder, std::vector<std::string>& names) {
  std::error_code ec;
  std::filesystem::directory_iterator it(std::filesystem::path(folder), ec);
  if (ec) return false;
  for (const auto& entry : it) {
    if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
  }
  return true;
}

bool ParseCatalogFileName(const std::string& name, CatalogNameParts& parts) {
  // DV_<code>[<first>][<second>].XML
  if (name.size() < 14 || name.compare(0, 3, "DV_") != 0 || name[6] != '[') return false;
  if (!SameTextAscii(std::string_view(name).substr(name.size() - 5), "].XML")) return false;
  const std::string middle = name.substr(7, name.size() - 12);
  const size_t cut = middle.rfind("][");
  if (cut == std::string::npos) return false;
  parts = {name.substr(3, 3), middle.substr(0, cut), middle.substr(cut + 2)};
  return true;
}

int RunDvfind(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, DvfindPlatform& platform) {
  Options o;
  if (!ParseOptions(args, o, err)) {
    err << kUsage;
    return 2;
  }
  if (!platform.fs.DirectoryExists(o.folder)) {
    err << "dvfind: folder not found: " << o.folder << "\n";
    return 2;
  }
  std::vector<std::string> names;
  if (!platform.listFolder(o.folder, names)) {
    err << "dvfind: cannot read folder: " << o.folder << "\n";
    return 2;
  }
  std::sort(names.begin(), names.end());

  // Drive slots from the file names, letters from the mapping, then free
  // letters from C: on.
  DriveTable drives;
  std::vector<std::pair<int, std::string>> catalogs;  // slot, file name
  std::vector<std::string> unmapped;
  bool used[kDriveCount] = {};
  for (const auto& [letter, name] : o.mapping) used[letter - 'A'] = true;
  const auto slotFor = [&](const std::string& file, const CatalogNameParts& parts) {
    for (const auto& [letter, name] : o.mapping) {
      if (SameTextAscii(name, file) || SameTextAscii(name, parts.first)) return letter - 'A';
    }
    for (int i = 2; i < kDriveCount; ++i) {
      if (!used[i]) {
        used[i] = true;
        return i;
      }
    }
    return -1;
  };
  for (const std::string& file : names) {
    CatalogNameParts parts;
    if (!ParseCatalogFileName(file, parts)) continue;
    const DriveKind kind = DriveKindFromCode(parts.code);
    if (kind == DriveKind::kUnknown) continue;
    const int slot = slotFor(file, parts);
    if (slot < 0) {
      err << "dvfind: no drive letter left for " << file << "\n";
      return 2;
    }
    DriveSlot& d = drives[slot];
    if (!d.letter.empty()) {
      err << "dvfind: two catalogs for drive " << DriveLetter(slot) << ":\n";
      return 2;
    }
    d.letter = DriveLetter(slot);
    d.kind = kind;
    d.reachability = Reachability::kReachable;
    if (parts.code == "NET") {
      d.label = "\\\\" + parts.first + "\\" + parts.second;
    } else {
      d.label = parts.first;
      char* end = nullptr;
      d.serial = static_cast<uint32_t>(std::strtoul(parts.second.c_str(), &end, 16));
    }
    if (CatalogFileName(d) != file) {
      err << "dvfind: cannot read catalog " << JoinPath(o.folder, file)
          << ": its name does not match its drive\n";
      return 2;
    }
    catalogs.emplace_back(slot, file);
  }
  if (catalogs.empty()) {
    err << "dvfind: no catalog files (DV_*.XML) in " << o.folder << "\n";
    return 2;
  }

  // In slot order, as the program loads them at start: drives then follow
  // each other by letter in the tree.
  std::sort(catalogs.begin(), catalogs.end());
  CatalogTree tree;
  QuietDialogs dialogs(err);
  NoEventLog log;
  CatalogHooks hooks;
  CatalogFiles files(CatalogEnvironment{drives, tree, platform.fs, platform.xml, dialogs, log,
                                        hooks, o.folder, "dvfind"});
  DriveFilter filter;
  for (const auto& [slot, file] : catalogs) {
    if (!files.LoadCatalog(slot, false)) {
      const std::string path = JoinPath(o.folder, file);
      err << "dvfind: cannot read catalog " << path << ": " << LoadError(platform, path) << "\n";
      return 2;
    }
    DriveSlot& d = drives[slot];
    drives.SetCatalogStatus(
        slot, d.kind == DriveKind::kCdrom ? CatalogStatus::kLoaded : CatalogStatus::kMonitored);
    if (o.drives.empty() || o.drives.find(d.letter[0]) != std::string::npos) {
      filter.AddDrive(slot);
    }
  }
  if (!o.fix) filter.ClickTypeButton(TypeButton::kFix);
  if (!o.rem) filter.ClickTypeButton(TypeButton::kRem);
  if (!o.net) filter.ClickTypeButton(TypeButton::kNet);

  FolderSearch search(tree);
  const auto run = [&](std::string query) {
    if (o.utf8) {
      std::string bytes;
      Utf8ToCp1252(query, bytes);
      query = bytes;
    }
    const SearchInput input{query,  o.settings, o.wholeWords,
                            filter, drives,     static_cast<int>(catalogs.size())};
    const SearchOutcome result = search.RunSearch(input);
    if (!result.errorMessage.empty()) err << "dvfind: " << result.errorMessage << "\n";
    for (const ResultRow& row : result.rows) out << Output(row.caption, o.utf8) << "\n";
    if (result.waiting) {
      out << kWaitingText << "\n";
    } else {
      out << "Found: " << result.foundCount << "\n";
    }
  };
  if (!o.queries.empty()) {
    for (const std::string& q : o.queries) run(q);
  } else {
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      run(line);
    }
  }
  out.flush();
  return out ? 0 : 2;
}

}  // namespace dv
