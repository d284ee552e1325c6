#include "search/keyword_outlines.h"

#include "search/search_keywords.h"

namespace dv {

bool OutlinesSuppressed(const std::vector<ResultRow>& rows) {
  if (rows.size() != 1) return false;
  const std::string& caption = rows.front().caption;
  return caption == kNoDriveSelectedText || caption == kNoResultAllDrivesText ||
         caption == kNoResultSomeDrivesText;
}

std::vector<OutlineRect> KeywordOutlines(std::string_view caption,
                                         const std::vector<std::string>& keywords,
                                         const RowGeometry& row, const TextWidth& width) {
  std::vector<OutlineRect> rects;
  for (const KeywordSpan& span : KeywordOccurrences(caption, keywords)) {
    const int left = row.textLeft + width(caption.substr(0, span.offset));
    if (left >= row.clipRight) continue;
    int right = left + width(caption.substr(span.offset, span.length));
    if (right > row.clipRight) right = row.clipRight;
    rects.push_back({left, row.top + 1, right, row.bottom - 1});
  }
  return rects;
}

}  // namespace dv
