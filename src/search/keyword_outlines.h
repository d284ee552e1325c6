#pragma once
// Where the result list outlines the keywords of the last search in a row:
// every occurrence in the caption prepared for highlighting, measured on the
// caption as drawn.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "search/search_outcome.h"

namespace dv {

struct OutlineRect {
  int left;
  int top;
  int right;
  int bottom;
  bool operator==(const OutlineRect&) const = default;
};

// The drawn width of a piece of text in the list's font.
using TextWidth = std::function<int(std::string_view)>;

struct RowGeometry {
  int textLeft;  // where the caption's first character is drawn
  int top;       // the row's rectangle
  int bottom;
  int clipRight;  // nothing is drawn right of this (the caption is cut there)
};

// Nothing is outlined when the list holds only one of the search's message
// rows.
bool OutlinesSuppressed(const std::vector<ResultRow>& rows);

// One rectangle per occurrence, in keyword order: from the drawn end of the
// text before it to the drawn end of the occurrence, one pixel inside the
// row at top and bottom. Occurrences that start beyond clipRight are left
// out; one that crosses it is cut there.
std::vector<OutlineRect> KeywordOutlines(std::string_view caption,
                                         const std::vector<std::string>& keywords,
                                         const RowGeometry& row, const TextWidth& width);
// The same from the drawn widths of the caption's first i characters
// (prefixWidths[i], i = 0 to the caption's length), which one measuring
// call gives for a whole row.
std::vector<OutlineRect> KeywordOutlines(std::string_view caption,
                                         const std::vector<std::string>& keywords,
                                         const RowGeometry& row,
                                         const std::vector<int>& prefixWidths);

}  // namespace dv
