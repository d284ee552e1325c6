/*
 * Runs Find Folder searches from a command line. After the options are parsed it lists the folder,
 * turns each recognised catalog file name into a drive slot, loads the catalogs into one tree
 * through CatalogFiles and fills a DriveFilter by hand. It then prints either one listing row per
 * catalog or, for each query from the arguments or from each input line, the FolderSearch outcome
 * through DvfindPrinter. Dialogs raised while loading only write to the error stream.
 */
#include "search/dvfind/dvfind.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <ostream>
#include <system_error>

#include "catalog/catalog_files.h"
#include "common/ascii.h"
#include "common/cp1252.h"
#include "search/dvfind/dvfind_options.h"
#include "search/dvfind/dvfind_output.h"
#include "search/folder_search.h"

namespace dv {
namespace {

// Writes each dialog's text to the error stream and answers at once: Ask returns true and typed
// messages return kResultOk.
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
  // Getting here means the file read and parsed as XML, yet LoadCatalog refused it.
  if (!platform.xml.NewReader()->Parse(contents, discard, error)) return error;
  return "not a catalog file";
}

// Folders of a drive's catalog (the drive node itself not counted).
size_t FolderCount(const CatalogTree& tree, NodeId drive) {
  size_t count = 0;
  // Counts each node the walk reaches from the drive node until NextInTreeOrder returns kNoNode;
  // the drive node is the start, not a step.
  for (NodeId n = tree.NextInTreeOrder(drive, drive); n != kNoNode;
       n = tree.NextInTreeOrder(n, drive)) {
    ++count;
  }
  return count;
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

std::string FileDateText(const std::string& folder, const std::string& name) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(
      std::filesystem::path(folder) / std::filesystem::path(name), ec);
  if (ec) return "";
  // The write time is moved to the system clock, which counts UTC, cut to whole seconds and split
  // into a day and a time of day for the fields below.
  const auto seconds =
      std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written));
  const auto days = std::chrono::floor<std::chrono::days>(seconds);
  const std::chrono::year_month_day date(days);
  const std::chrono::hh_mm_ss time(seconds - days);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

bool ParseCatalogFileName(const std::string& name, CatalogNameParts& parts) {
  // DV_<code>[<first>][<second>].XML
  if (name.size() < 14 || name.compare(0, 3, "DV_") != 0 || name[6] != '[') return false;
  if (!SameTextAscii(std::string_view(name).substr(name.size() - 5), "].XML")) return false;
  // Example: DV_FIX[Data][1234ABCD].XML gives code FIX from positions 3 to 5 and middle
  // Data][1234ABCD, which the last ][ splits into Data and 1234ABCD. Fourteen characters is the
  // shortest name, with both parts empty, and the .XML suffix matches in any case.
  const std::string middle = name.substr(7, name.size() - 12);
  const size_t cut = middle.rfind("][");
  if (cut == std::string::npos) return false;
  parts = {name.substr(3, 3), middle.substr(0, cut), middle.substr(cut + 2)};
  return true;
}

int RunDvfind(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, DvfindPlatform& platform) {
  DvfindOptions o;
  if (!ParseDvfindOptions(args, o, err)) {
    err << "dvfind: see dvfind --help\n";
    return 2;
  }
  if (o.action == DvfindAction::kHelp) {
    out << kDvfindUsage;
    out.flush();
    return out ? 0 : 2;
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
  // Sorted first, so free letters go to catalogs in file-name order by byte value.
  std::sort(names.begin(), names.end());

  // Drive slots from the file names, letters from the mapping, then free
  // letters from C: on.
  DriveTable drives;
  std::vector<std::pair<int, std::string>> catalogs;  // slot, file name
  std::vector<std::string> unmapped;
  bool used[kDriveCount] = {};
  // Mapped letters are reserved before free ones are handed out; the option parser has made them
  // upper-case A to Z.
  for (const auto& [letter, name] : o.mapping) used[letter - 'A'] = true;
  const auto slotFor = [&](const std::string& file, const CatalogNameParts& parts) {
    for (const auto& [letter, name] : o.mapping) {
      // The first mapping whose name equals the file name or its label, ignoring case, decides.
      if (SameTextAscii(name, file) || SameTextAscii(name, parts.first)) return letter - 'A';
    }
    // Free letters start at C: and each is taken once; -1 when none is left.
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
    // Names that are no catalog name, or whose code is no known kind, are skipped silently.
    if (!ParseCatalogFileName(file, parts)) continue;
    const DriveKind kind = DriveKindFromCode(parts.code);
    if (kind == DriveKind::kUnknown) continue;
    const int slot = slotFor(file, parts);
    if (slot < 0) {
      err << "dvfind: no drive letter left for " << file << "\n";
      return 2;
    }
    DriveSlot& d = drives[slot];
    // An empty letter marks a slot not yet taken, so two files reaching one slot stop the run.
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
    // The name composed back from the filled slot must equal the file name exactly, so a name that
    // parses but is not composed this way is refused.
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
    // CDs become kLoaded and other kinds kMonitored, as HasActiveCatalog asks, so every loaded
    // drive gets a drive button.
    drives.SetCatalogStatus(
        slot, d.kind == DriveKind::kCdrom ? CatalogStatus::kLoaded : CatalogStatus::kMonitored);
    // Every drive joins the filter without -d, otherwise only the letters it lists.
    if (o.drives.empty() || o.drives.find(d.letter[0]) != std::string::npos) {
      filter.AddDrive(slot);
    }
  }
  // From the filter's start state, every type button down, one click lifts each excluded group;
  // the parser always leaves at least one group on.
  if (!o.fix) filter.ClickTypeButton(TypeButton::kFix);
  if (!o.rem) filter.ClickTypeButton(TypeButton::kRem);
  if (!o.net) filter.ClickTypeButton(TypeButton::kNet);

  DvfindPrinter printer(out, o);
  if (o.action == DvfindAction::kList) {
    std::vector<CatalogListing> listing;
    for (const auto& [slot, file] : catalogs) {
      const DriveSlot& d = drives[slot];
      CatalogNameParts parts;
      ParseCatalogFileName(file, parts);
      char serial[16] = "";
      // Eight upper-case hex digits; network drives have no serial and keep the field empty.
      if (d.kind != DriveKind::kNetwork) std::snprintf(serial, sizeof serial, "%08X", d.serial);
      listing.push_back({d.letter + ":", parts.code, d.label, serial,
                         FolderCount(tree, tree.FindDriveNode(slot)),
                         platform.fileDate ? platform.fileDate(o.folder, file) : ""});
    }
    printer.Catalogs(listing);
    out.flush();
    return out ? 0 : 2;
  }

  FolderSearch search(tree);
  bool anyFound = false;
  const auto run = [&](std::string query) {
    // With --utf8 the query becomes Windows-1252 text, and that converted text is what is searched
    // and printed.
    if (o.utf8) {
      std::string bytes;
      Utf8ToCp1252(query, bytes);
      query = bytes;
    }
    const SearchInput input{query,  o.settings, o.wholeWords,
                            filter, drives,     static_cast<int>(catalogs.size())};
    const SearchOutcome result = search.RunSearch(input);
    if (!result.errorMessage.empty()) err << "dvfind: " << result.errorMessage << "\n";
    // A waiting outcome, text too short, never counts as found; a search error is reported and the
    // remaining queries still run.
    if (!result.waiting && result.foundCount > 0) anyFound = true;
    printer.Query(query, result);
  };
  printer.BeginSearch();
  if (!o.queries.empty()) {
    for (const std::string& q : o.queries) run(q);
  } else {
    for (std::string line; std::getline(in, line);) {
      // Dropping a trailing carriage return lets CRLF input match; empty lines still run as
      // queries.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      run(line);
    }
  }
  printer.EndSearch();
  out.flush();
  // A failed write to the output makes the exit code 2 whatever was found.
  if (!out) return 2;
  return anyFound ? 0 : 1;
}

}  // namespace dv
