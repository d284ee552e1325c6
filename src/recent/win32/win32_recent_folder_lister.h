#pragma once
// The Recent folder's files through FindFirstFileW, with local times.

#include "recent/recent_folder_lister.h"

namespace dv {

class Win32RecentFolderLister final : public RecentFolderLister {
 public:
  bool List(const std::string& folder, std::vector<RecentFileEntry>& entries,
            ListingFailure& failure) override;
};

}  // namespace dv
