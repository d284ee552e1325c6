#pragma once
// The recent documents maintenance: counting the shortcut files of the
// Recent folder, their oldest date, and deleting them once the user agreed.

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/user_dialogs.h"
#include "recent/recent_folder_lister.h"

namespace dv {

inline constexpr const char* kRecentDocsWizardTitle = "Recent Documents Maintenance Wizard";
inline constexpr const char* kRecentDocsClearedText = "Recent Documents history has been cleared.";

// Ordinary, read-only and archive files count; folders, hidden and system
// files (the folder's settings file) never do, nor "." and "..".
bool IsCountedRecentFile(const RecentFileEntry& entry);

// folder + "\" + name when name can only mean a file directly inside folder;
// none for anything that could reach elsewhere (a separator, a drive or
// stream colon, "..", wildcards, control characters, an empty name).
std::optional<std::string> RecentFilePath(const std::string& folder, const std::string& name);

struct CleanOutcome {
  bool confirmed = false;
  bool succeeded = false;
  int deleted = 0;
  int resisted = 0;                  // could not be deleted; left quietly
  std::vector<std::string> skipped;  // names that do not lie inside the folder
};

class RecentDocsCleaner {
 public:
  RecentDocsCleaner(RecentFolderLister& lister, FileSystem& fs, UserDialogs& dialogs)
      : lister_(lister), fs_(fs), dialogs_(dialogs) {}

  // The counted files; 0 for an empty path or a failed listing, which is
  // shown as "File Count Warning 1" or "2".
  int CountRecentFiles(const std::string& folder);
  // The earliest last write of the counted files at two-second resolution;
  // none with fewer than two files or a failed listing (shown as "File Date
  // Warning 1" or "2").
  std::optional<LocalDateTime> OldestRecentFileDate(const std::string& folder);

  // Asks first; only on "Delete" removes every counted file of folder.
  // Names that do not resolve to a file directly inside folder are skipped
  // and listed in one message; files that resist deletion are left.
  CleanOutcome CleanRecentDocs(const std::string& folder);

 private:
  bool ListCounted(const std::string& folder, std::vector<RecentFileEntry>& files,
                   const char* captionStem);

  RecentFolderLister& lister_;
  FileSystem& fs_;
  UserDialogs& dialogs_;
};

// Whether the wizard is due: the option is on, the folder is known and holds
// more counted files than the threshold. With the option off the folder is
// not listed at all.
bool RecentDocsWizardDue(bool wizardOn, int threshold, const std::string& folder,
                         RecentDocsCleaner& cleaner);

}  // namespace dv
