#pragma once
// The search box's history: kept sorted without regard to case, at most a
// set number of entries, the entry that sorts first leaving when it is full.
// It lives only while the program runs.

#include <string>
#include <string_view>
#include <vector>

namespace dv {

struct SearchHistorySettings {
  bool SearchHistory = true;  // keep a history at all
  int SearchHistoryMax = 12;  // the largest number of entries
};

// What an addition did to the list, so that a drop-down list can follow
// without being refilled (refilling an editable combo box clears its text).
struct HistoryChange {
  size_t removedFromFront = 0;  // entries taken from the front, before the insertion
  int inserted = -1;            // position of the new entry; -1 when nothing was added
};

class SearchHistory {
 public:
  // The text goes in only while the search box does not have the keyboard
  // focus or the result list holds a row: a half-typed text that found
  // nothing is not kept.
  HistoryChange Add(std::string_view text, bool searchBoxHasFocus, size_t resultRows,
                    const SearchHistorySettings& settings);

  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

// The order of the history: Windows-1252 lower-casing, then byte order.
bool HistoryLess(std::string_view a, std::string_view b);

}  // namespace dv
