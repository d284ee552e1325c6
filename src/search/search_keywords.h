#pragma once
// Turning the search box text into keywords, and testing one prepared
// folder name against them.

#include <string>
#include <string_view>
#include <vector>

#include "search/search_settings.h"

namespace dv {

struct KeywordList {
  std::vector<std::string> keywords;  // quote-stripped, folded, lower-cased
  bool exactName = false;             // left by the last piece
};

// Pieces cut at ":" (when the text has at least 3 characters and does not
// begin with one), a quoted piece taken as an exact name.
KeywordList BuildKeywords(std::string_view text, const SearchSettings& settings);

// Space ( ) , . : ; \ and _ end a word; the hyphen does not.
constexpr bool IsWordDelimiter(char c) {
  return c == ' ' || c == '(' || c == ')' || c == ',' || c == '.' || c == ':' || c == ';' ||
         c == '\\' || c == '_';
}

// Whether a name, prepared like the keywords, holds every keyword. Only the
// first occurrence of each keyword counts for the whole-words rule.
bool NameMatches(std::string_view preparedName, const KeywordList& list, bool wholeWords);

// Where the result list outlines keywords in a caption: each occurrence of
// each keyword in the caption prepared for highlighting, as (offset, length)
// in bytes of the caption.
struct KeywordSpan {
  size_t offset;
  size_t length;
};
std::vector<KeywordSpan> KeywordOccurrences(std::string_view caption,
                                            const std::vector<std::string>& keywords);

}  // namespace dv
