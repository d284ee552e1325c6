#pragma once
// The options that the search reads (section DiskTreeSearch of the options
// file); the options code fills it.

namespace dv {

struct SearchSettings {
  bool IgnoreCharCase = true;
  bool IgnoreCharAccents = true;
  int CharsToStartSearch = 3;   // 2 to 6
  int MaxSearchResults = 1000;  // 0: no cap
  bool HighlightSearchKeywords = true;
};

}  // namespace dv
