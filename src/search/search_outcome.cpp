/*
 * Works out what the search box and result list show for one input. SearchWaits first decides
 * whether the text is long enough. If not, FillWaitingOutcome resets the outcome; otherwise a walk
 * fills rows and foundCount, and FinishOutcome then writes the status count and adds a message row
 * when nothing was found.
 */
#include "search/search_outcome.h"

#include "common/ascii.h"

namespace dv {

std::string InternalErrorMessage(std::string_view typeName, std::string_view message) {
  std::string text = "Find Folder Internal Error ";
  text.append(typeName).append(" - \"").append(message).append("\".");
  return text;
}

bool SearchWaits(const SearchInput& input) {
  // A negative setting counts as 0, so the search never waits; with the default 3, text that
  // TrimBlanks leaves at 2 characters waits.
  const size_t typed = TrimBlanks(input.text).size();
  return typed < static_cast<size_t>(
                     input.settings.CharsToStartSearch < 0 ? 0 : input.settings.CharsToStartSearch);
}

void FillWaitingOutcome(const SearchInput& input, SearchOutcome& out) {
  out.waiting = true;
  out.rows.clear();
  out.selectedRow = -1;
  out.statusText = kWaitingText;
  out.collapseToDrives = true;
  out.highlightAttached = false;
  out.locatePath.reset();
  // The no-drive row is offered only once catalogs were loaded at start-up, and only when the
  // drive filter asks for it.
  if (input.loadedAtStartCount > 0 &&
      input.filter.RefreshIndicators(input.drives).showNoDriveMessage) {
    out.rows.push_back({std::string(kNoDriveSelectedText), kNoDriveSelectedImage});
  }
}

void FinishOutcome(const SearchInput& input, SearchOutcome& out) {
  const int cap = input.settings.MaxSearchResults;
  // A walk stopped by an error never reaches the count ("Searching ..." stays).
  if (!out.waiting && out.errorMessage.empty()) {
    // The count is taken before any message row below is added, so message rows never count. With
    // MaxSearchResults 1000, 1000 rows and foundCount 1500, the text is "Items Shown: 1000 Found:
    // 1500".
    const std::string shown = std::to_string(out.rows.size());
    if (cap > 0 && out.foundCount > static_cast<size_t>(cap)) {
      out.statusText = "Items Shown: " + shown + " Found: " + std::to_string(out.foundCount);
    } else {
      out.statusText = "Items Found : " + shown;
    }
  }
  if (!out.waiting && input.loadedAtStartCount > 0 && out.rows.empty()) {
    switch (input.filter.RefreshIndicators(input.drives).selection) {
      case DriveSelection::kAll:
        out.rows.push_back({std::string(kNoResultAllDrivesText), kNoResultAllDrivesImage});
        break;
      case DriveSelection::kSome:
        out.rows.push_back({std::string(kNoResultSomeDrivesText), kNoResultSomeDrivesImage});
        break;
      case DriveSelection::kNone:
        out.rows.push_back({std::string(kNoDriveSelectedText), kNoDriveSelectedImage});
        break;
    }
  }
  if (!out.waiting) out.highlightAttached = true;
}

}  // namespace dv
