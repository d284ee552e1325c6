#pragma once
// What one run of the search produces, for the search box and the result
// list to show as they stand.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/drive_table.h"
#include "search/drive_filter.h"
#include "search/search_keywords.h"
#include "search/search_settings.h"

namespace dv {

// Images of the disk-tree image list used by result rows.
inline constexpr int kFolderImage = 16;
inline constexpr int kNoDriveSelectedImage = 24;
inline constexpr int kNoResultSomeDrivesImage = 25;
inline constexpr int kNoResultAllDrivesImage = 26;

inline constexpr std::string_view kNoDriveSelectedText =
    "No drive(s) selected. Please, use \"Drive Filter\" and/or \"Type Filter\" to select drives";
inline constexpr std::string_view kNoResultAllDrivesText =
    "0 results found. All drives are selected. ";
inline constexpr std::string_view kNoResultSomeDrivesText =
    "0 results found. Some drives are not selected. Use \"Drive Filter\" and/or \"Type Filter\" to "
    "select drives";
inline constexpr std::string_view kWaitingText = "Waiting ...";
inline constexpr std::string_view kSearchingText = "Searching ...";

struct ResultRow {
  std::string caption;  // the folder's full path, or a message
  int image = kFolderImage;

  bool IsMessage() const { return image != kFolderImage; }
  bool operator==(const ResultRow&) const = default;
};

struct SearchInput {
  std::string_view text;  // the search box text exactly as typed
  const SearchSettings& settings;
  bool wholeWordsOnly;
  const DriveFilter& filter;
  const DriveTable& drives;
  int loadedAtStartCount;  // catalogs loaded during start-up
};

struct SearchOutcome {
  // Fewer characters than CharsToStartSearch: the engine waits; the keyword
  // list, exact-name flag and found count of the last search stay.
  bool waiting = false;
  std::vector<ResultRow> rows;
  int selectedRow = -1;  // the first row once a folder row was added
  // The third status-bar panel; when waiting the other panels are cleared.
  std::string statusText;
  bool collapseToDrives = false;          // only the root and the drive nodes show
  bool highlightAttached = false;         // keyword outlines drawn (detached while waiting)
  std::optional<std::string> locatePath;  // first match, shown in the Disk Tree
  std::string errorMessage;               // "Find Folder Internal Error ..." when the walk failed

  KeywordList keywords;
  size_t foundCount = 0;
};

// "Find Folder Internal Error %s - "%s"." for an error that stopped a walk.
std::string InternalErrorMessage(std::string_view typeName, std::string_view message);

// Steps shared by every way of walking: the waiting state, the status text
// and the closing message row.
bool SearchWaits(const SearchInput& input);
void FillWaitingOutcome(const SearchInput& input, SearchOutcome& out);
void FinishOutcome(const SearchInput& input, SearchOutcome& out);

}  // namespace dv
