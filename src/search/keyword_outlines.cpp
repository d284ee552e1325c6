/*
 * Places outline rectangles over each keyword occurrence in a result row's caption. Widths come
 * either from a text-width callback or from a table of prefix widths, and both overloads feed one
 * template that positions and clips each rectangle against the row.
 */
#include "search/keyword_outlines.h"

#include "search/search_keywords.h"

namespace dv {

bool OutlinesSuppressed(const std::vector<ResultRow>& rows) {
  // Only a list of exactly one row whose caption is one of the three message texts is suppressed.
  if (rows.size() != 1) return false;
  const std::string& caption = rows.front().caption;
  return caption == kNoDriveSelectedText || caption == kNoResultAllDrivesText ||
         caption == kNoResultSomeDrivesText;
}

namespace {

// Widths of pieces given by their first character and length.
template <typename PieceWidth>
std::vector<OutlineRect> Outlines(std::string_view caption,
                                  const std::vector<std::string>& keywords, const RowGeometry& row,
                                  const PieceWidth& width) {
  std::vector<OutlineRect> rects;
  for (const KeywordSpan& span : KeywordOccurrences(caption, keywords)) {
    // The left edge is the width of the caption before the occurrence: textLeft 4 and a prefix 20
    // wide put it at 24, and a 15-wide occurrence ends at 39 unless clipRight is smaller.
    const int left = row.textLeft + width(0, span.offset);
    if (left >= row.clipRight) continue;
    int right = left + width(span.offset, span.length);
    if (right > row.clipRight) right = row.clipRight;
    rects.push_back({left, row.top + 1, right, row.bottom - 1});
  }
  return rects;
}

}  // namespace

std::vector<OutlineRect> KeywordOutlines(std::string_view caption,
                                         const std::vector<std::string>& keywords,
                                         const RowGeometry& row, const TextWidth& width) {
  return Outlines(caption, keywords, row, [&](size_t offset, size_t length) {
    return width(caption.substr(offset, length));
  });
}

std::vector<OutlineRect> KeywordOutlines(std::string_view caption,
                                         const std::vector<std::string>& keywords,
                                         const RowGeometry& row,
                                         const std::vector<int>& prefixWidths) {
  // A prefix table of the wrong length gives no outlines, so the lambda below never indexes past
  // its end.
  if (prefixWidths.size() != caption.size() + 1) return {};
  return Outlines(caption, keywords, row, [&](size_t offset, size_t length) {
    return prefixWidths[offset + length] - prefixWidths[offset];
  });
}

}  // namespace dv
