/*
 * Turns the search text into keywords and tests folded names against them. The text is split on
 * colons into pieces, each becoming one lower-cased keyword, and NameMatches requires every
 * keyword to occur in a name.
 */
#include "search/search_keywords.h"

#include <algorithm>

#include "search/text_folding.h"

namespace dv {
namespace {

std::vector<std::string_view> SplitPieces(std::string_view text) {
  // Text shorter than 3 bytes, starting with a colon or holding no colon stays one piece;
  // otherwise empty pieces between colons are kept and a trailing one is dropped, e.g. "ab::cd:"
  // gives ab, an empty piece, cd.
  if (text.size() < 3 || text.front() == ':' || text.find(':') == std::string_view::npos) {
    return {text};
  }
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t colon = text.find(':', start);
    if (colon == std::string_view::npos) {
      if (start < text.size()) pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, colon - start));
    start = colon + 1;
  }
}

}  // namespace

KeywordList BuildKeywords(std::string_view text, const SearchSettings& settings) {
  KeywordList list;
  for (std::string_view piece : SplitPieces(text)) {
    // Taken from the piece before its quotes are removed.
    const bool extended = IsExtended(piece);
    list.exactName = false;
    // A quoted piece such as "abc" becomes abc and sets exactName; text after the closing quote is
    // dropped, and a piece like ""x stays as it is.
    if (piece.size() >= 3 && piece.front() == '"' &&
        std::count(piece.begin(), piece.end(), '"') == 2) {
      const size_t close = piece.find('"', 1);
      if (close > 1) {
        piece = piece.substr(1, close - 1);
        list.exactName = true;
      }
    }
    std::string keyword(piece);
    if (settings.IgnoreCharAccents && extended) keyword = FoldAccents(keyword);
    // When IsExtended is false, ASCII lower-casing applies whatever IgnoreCharCase says.
    keyword = settings.IgnoreCharCase && extended ? AnsiLower(keyword) : AsciiLower(keyword);
    list.keywords.push_back(std::move(keyword));
  }
  return list;
}

bool NameMatches(std::string_view name, const KeywordList& list, bool wholeWords) {
  for (const std::string& keyword : list.keywords) {
    if (keyword.empty()) return false;
    const size_t at = name.find(keyword);
    if (at == std::string_view::npos) return false;
    // Word boundaries are checked only at the first occurrence; a later whole-word occurrence is
    // not tried.
    if (wholeWords) {
      const size_t end = at + keyword.size();
      if (at > 0 && !IsWordDelimiter(name[at - 1])) return false;
      if (end < name.size() && !IsWordDelimiter(name[end])) return false;
    }
    if (list.exactName && keyword.size() != name.size()) return false;
  }
  return true;
}

std::vector<KeywordSpan> KeywordOccurrences(std::string_view caption,
                                            const std::vector<std::string>& keywords) {
  const std::string prepared = PrepareCaptionForHighlight(caption);
  std::vector<KeywordSpan> spans;
  for (const std::string& keyword : keywords) {
    if (keyword.empty()) continue;
    // Occurrences of one keyword never overlap, since the search resumes after each; spans come
    // keyword by keyword, not sorted by position.
    for (size_t at = prepared.find(keyword); at != std::string::npos;
         at = prepared.find(keyword, at + keyword.size())) {
      spans.push_back({at, keyword.size()});
    }
  }
  return spans;
}

}  // namespace dv
