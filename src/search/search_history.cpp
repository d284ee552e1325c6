/*
 * Keeps the search box's history: Add turns away blank text, unwanted text and case-insensitive
 * duplicates, trims entries from the front to make room, and inserts the text at its place in
 * HistoryLess order, reporting both steps so a drop-down list can follow them.
 */
#include "search/search_history.h"

#include <algorithm>

#include "common/ascii.h"
#include "search/text_folding.h"

namespace dv {

// A prefix sorts before the longer text, e.g. "ab" before "ABC".
bool HistoryLess(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = AnsiLowerChar(static_cast<unsigned char>(a[i]));
    const unsigned char y = AnsiLowerChar(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

HistoryChange SearchHistory::Add(std::string_view text, bool searchBoxHasFocus, size_t resultRows,
                                 const SearchHistorySettings& settings) {
  HistoryChange change;
  if (TrimBlanks(text).empty()) return change;
  if (searchBoxHasFocus && resultRows == 0) return change;
  if (!settings.SearchHistory || settings.SearchHistoryMax <= 0) return change;
  const std::string lowered = AnsiLower(text);
  for (const std::string& entry : entries_) {
    if (AnsiLower(entry) == lowered) return change;
  }
  // A lowered maximum (the options changed) is honoured at the next
  // addition: entries leave from the front until the new one fits.
  const size_t max = static_cast<size_t>(settings.SearchHistoryMax);
  // Example: entries alpha, beta, gamma and a maximum of 3; adding delta removes alpha
  // (removedFromFront 1), then upper_bound places it after beta, so inserted is 1.
  while (entries_.size() >= max) {
    ++change.removedFromFront;
    entries_.erase(entries_.begin());
  }
  const auto at =
      std::upper_bound(entries_.begin(), entries_.end(), text,
                       [](std::string_view t, const std::string& e) { return HistoryLess(t, e); });
  change.inserted = static_cast<int>(at - entries_.begin());
  entries_.insert(at, std::string(text));
  return change;
}

}  // namespace dv
