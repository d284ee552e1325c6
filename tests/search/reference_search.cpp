/*
 * Reference folder search that the engine is checked against. RunSearch measures the trimmed text
 * and returns a waiting outcome when it is too short; otherwise it splits the text into keywords
 * and prepares each one the way names are prepared. It then walks the tree in order through Walk,
 * which tests each folder and fills the rows, the count and the first match's path. A State
 * carried between calls keeps the last keywords and count, so that a waiting outcome can report
 * them.
 */
#include "reference_search.h"

#include <map>
#include <vector>

namespace dv::reference {
namespace {

// Built once on first use; FoldAccents leaves any byte not in the table as it is.
const std::map<unsigned char, char>& AccentTable() {
  static const std::map<unsigned char, char> table = [] {
    std::map<unsigned char, char> t;
    const struct {
      int from, to;
      char base;
    } rows[] = {{0xC0, 0xC6, 'A'}, {0xE0, 0xE6, 'a'}, {0xC8, 0xCB, 'E'}, {0xE8, 0xEB, 'e'},
                {0xCC, 0xCF, 'I'}, {0xEC, 0xEF, 'i'}, {0xD2, 0xD6, 'O'}, {0xF2, 0xF6, 'o'},
                {0xD9, 0xDC, 'U'}, {0xF9, 0xFC, 'u'}};
    for (const auto& r : rows) {
      for (int c = r.from; c <= r.to; ++c) t[static_cast<unsigned char>(c)] = r.base;
    }
    return t;
  }();
  return table;
}

bool IsDelimiter(char c) {
  // Characters that may border a whole word in the prepared name; the start and end of the name
  // count as borders too.
  const std::string delimiters = " (),.:;\\_";
  return delimiters.find(c) != std::string::npos;
}

// Blanks and control characters off both ends.
std::string Trim(const std::string& s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}

// Accent folding and the wider lower-casing apply only when their setting is on and the text has a
// byte above 128. Otherwise only A to Z are lowered, even with IgnoreCharCase off. Example: Music
// becomes music either way.
std::string Prepare(const std::string& text, bool extended, const SearchSettings& s) {
  std::string t = text;
  if (s.IgnoreCharAccents && extended) t = FoldAccents(t);
  if (s.IgnoreCharCase && extended) return AnsiLower(t);
  return AsciiLower(t);
}

struct Walk {
  const CatalogTree& tree;
  const SearchInput& input;
  const KeywordList& keywords;
  SearchOutcome& out;
  size_t found = 0;
  bool first = true;

  // Depth 0 is the root and depth 1 a drive, so only nodes at depth 2 and below are tested as
  // folders, each before its children, which gives tree order.
  void Visit(NodeId node, int depth) {
    if (depth >= 2) Folder(node);
    for (NodeId c = tree.FirstChild(node); c != kNoNode; c = tree.NextSibling(c)) {
      Visit(c, depth + 1);
    }
  }

  void Folder(NodeId node) {
    const std::string raw(tree.Text(node));
    const std::string name = Prepare(raw, IsExtended(raw), input.settings);
    for (const std::string& k : keywords.keywords) {
      // A failed find returns npos, and npos plus one wraps to 0, so p is 0 exactly when the
      // keyword is absent; an empty keyword is also given 0, so it rejects every folder. Example:
      // for the name old art and the keyword art, find gives 4, so p is 5.
      size_t p = k.empty() ? 0 : name.find(k) + 1;  // 1-based, 0 when absent
      if (p == 0) return;
      // Only the first occurrence is tested. For old art, name[3] is a space and the match ends at
      // the end of the name, so it is a whole word. In party, art starts at 2, p is 3 and name[1]
      // is a, so the folder is rejected.
      if (input.wholeWordsOnly) {
        if (p > 1 && !IsDelimiter(name[p - 2])) return;
        const size_t after = p - 1 + k.size();
        if (after < name.size() && !IsDelimiter(name[after])) return;
      }
      // With exactName set, the whole prepared name must equal the keyword, not just contain it.
      if (keywords.exactName && k != name) return;
    }
    // A folder counts once every keyword passes. The count goes on past the cap and past the
    // filters, so it can exceed the rows shown.
    ++found;
    const int cap = input.settings.MaxSearchResults;
    const std::string path = tree.NodePath(node);
    // Rows are added only while the count is within the cap, where a cap of 0 or less means no
    // cap, and only when the drive passes both the drive mask and the type mask.
    if (!(cap > 0 && found > static_cast<size_t>(cap))) {
      const int drive = DriveIndex(path);
      const bool passes = drive >= 0 && drive < 26 &&
                          (input.filter.DriveMask() >> drive & 1) != 0 &&
                          (input.filter.TypeMask() & DriveKindBit(input.drives[drive].kind)) != 0;
      if (passes) {
        out.rows.push_back({path, 16});
        out.selectedRow = 0;
      }
    }
    // The locate path is the first match in tree order, even when the cap or the filters kept that
    // folder out of the rows.
    if (first) {
      out.locatePath = path;
      first = false;
    }
  }
};

void AddMessage(SearchOutcome& out, DriveSelection selection) {
  switch (selection) {
    case DriveSelection::kAll:
      out.rows.push_back({"0 results found. All drives are selected. ", 26});
      break;
    case DriveSelection::kSome:
      out.rows.push_back(
          {"0 results found. Some drives are not selected. Use \"Drive Filter\" and/or \"Type "
           "Filter\" to select drives",
           25});
      break;
    case DriveSelection::kNone:
      out.rows.push_back(
          {"No drive(s) selected. Please, use \"Drive Filter\" and/or \"Type "
           "Filter\" to select drives",
           24});
      break;
  }
}

}  // namespace

bool IsExtended(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) > 128) return true;
  }
  return false;
}

std::string FoldAccents(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 128) continue;
    const auto it = AccentTable().find(code);
    if (it != AccentTable().end()) c = it->second;
  }
  return out;
}

std::string AsciiLower(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

std::string AnsiLower(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    const auto code = static_cast<unsigned char>(c);
    // The ranges skip 0xD7, which stays as it is.
    if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xD6) ||
        (code >= 0xD8 && code <= 0xDE)) {
      c = static_cast<char>(code + 32);
    } else if (code == 0x8A || code == 0x8C || code == 0x8E) {
      c = static_cast<char>(code + 16);
    } else if (code == 0x9F) {
      c = static_cast<char>(0xFF);
    }
  }
  return out;
}

SearchOutcome RunSearch(const CatalogTree& tree, const SearchInput& input, State& state) {
  SearchOutcome out;
  const std::string text(input.text);
  // The length is measured on the trimmed text, but the keywords below are cut from the untrimmed
  // text.
  const size_t n = Trim(text).size();
  const auto chars = static_cast<size_t>(input.settings.CharsToStartSearch);
  // Too short to search: the outcome repeats the previous search's keywords and count from state.
  // It adds a no-drive message only when catalogs were loaded and the filters select nothing.
  if (n < chars) {
    out.waiting = true;
    out.statusText = "Waiting ...";
    out.collapseToDrives = true;
    if (input.loadedAtStartCount > 0 &&
        input.filter.RefreshIndicators(input.drives).selection == DriveSelection::kNone) {
      AddMessage(out, DriveSelection::kNone);
    }
    out.keywords = state.keywords;
    out.foundCount = state.foundCount;
    return out;
  }

  // Keywords.
  std::vector<std::string> pieces;
  // Colons split the text only when it has at least 3 characters and does not start with a colon.
  // Empty pieces between colons are kept, but a trailing one is dropped. Example: doc:2008 gives
  // doc and 2008, and a::b gives a, an empty piece and b.
  if (text.size() >= 3 && text[0] != ':' && text.find(':') != std::string::npos) {
    std::string rest = text;
    for (size_t colon = rest.find(':'); colon != std::string::npos; colon = rest.find(':')) {
      pieces.push_back(rest.substr(0, colon));
      rest = rest.substr(colon + 1);
    }
    if (!rest.empty()) pieces.push_back(rest);
  } else {
    pieces.push_back(text);
  }
  KeywordList keywords;
  for (std::string piece : pieces) {
    const bool extended = IsExtended(piece);
    size_t quotes = 0;
    for (char c : piece) quotes += c == '"' ? 1 : 0;
    // A piece of at least 3 characters that starts with a quote, holds exactly two, and has text
    // between them is cut to that text. exactName is set anew for each piece, so the last piece
    // decides it for all.
    if (piece.size() >= 3 && piece[0] == '"' && quotes == 2 && piece.find('"', 1) > 1) {
      piece = piece.substr(1, piece.find('"', 1) - 1);
      keywords.exactName = true;
    } else {
      keywords.exactName = false;
    }
    keywords.keywords.push_back(Prepare(piece, extended, input.settings));
  }

  Walk walk{tree, input, keywords, out};
  walk.Visit(tree.Root(), 0);

  const int cap = input.settings.MaxSearchResults;
  // Over the cap, the status shows both the rows shown and the total found; otherwise it counts
  // rows, which leaves out filtered matches.
  if (cap > 0 && walk.found > static_cast<size_t>(cap)) {
    out.statusText =
        "Items Shown: " + std::to_string(out.rows.size()) + " Found: " + std::to_string(walk.found);
  } else {
    out.statusText = "Items Found : " + std::to_string(out.rows.size());
  }
  // A message row is added only when catalogs were loaded and no row passed; its wording follows
  // the current drive selection.
  if (input.loadedAtStartCount > 0 && out.rows.empty()) {
    AddMessage(out, input.filter.RefreshIndicators(input.drives).selection);
  }
  out.highlightAttached = true;
  // State changes only after a real search; a waiting outcome returns before reaching this point.
  state.keywords = keywords;
  state.foundCount = walk.found;
  out.keywords = keywords;
  out.foundCount = walk.found;
  return out;
}

}  // namespace dv::reference
