#pragma once
// Lists the files of the Recent folder with their times, for the
// maintenance wizard's counting and cleaning.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace dv {

struct RecentFileEntry {
  std::string name;         // Windows-1252, no folder part
  uint32_t attributes = 0;  // FILE_ATTRIBUTE_ values
  // Last write, local time; none when it cannot be converted.
  std::optional<LocalDateTime> lastWrite;
};

// Which call of a listing failed: the first lookup or the walk after it.
enum class ListingStep { kFirstLookup = 1, kWalk = 2 };

struct ListingFailure {
  ListingStep step = ListingStep::kFirstLookup;
  std::string message;  // the platform's text for the error
};

class RecentFolderLister {
 public:
  virtual ~RecentFolderLister() = default;
  // Every entry of folder ("." and ".." included where the platform gives
  // them). False, with failure filled, when the listing fails.
  virtual bool List(const std::string& folder, std::vector<RecentFileEntry>& entries,
                    ListingFailure& failure) = 0;
};

}  // namespace dv
