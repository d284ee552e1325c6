/*
 * Counts, dates and deletes the shortcut files of the Recent folder. Each public step goes through
 * ListCounted, which lists every entry through the injected lister and keeps only the files
 * IsCountedRecentFile admits. A failed listing is shown through the dialogs, with a caption
 * numbered by the step that failed. CleanRecentDocs asks the user, builds each path with
 * RecentFilePath and removes the files through the file system. It records in a CleanOutcome what
 * it deleted, what it could not delete and what it would not touch. RecentDocsWizardDue decides
 * from the count alone.
 */
#include "recent/recent_docs_cleaner.h"

#include <algorithm>

#include "recent/calendar.h"

namespace dv {

namespace {

// FILE_ATTRIBUTE_ bit values, matching RecentFileEntry::attributes.
constexpr uint32_t kHidden = 0x2;
constexpr uint32_t kSystem = 0x4;
constexpr uint32_t kDirectory = 0x10;

bool Earlier(const LocalDateTime& a, const LocalDateTime& b) {
  const int x[6] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
  const int y[6] = {b.year, b.month, b.day, b.hour, b.minute, b.second};
  // Compares year through second and ignores milliseconds. Equal times give false, so the first of
  // several equally old files is kept.
  return std::lexicographical_compare(x, x + 6, y, y + 6);
}

}  // namespace

bool IsCountedRecentFile(const RecentFileEntry& entry) {
  if (entry.name == "." || entry.name == "..") return false;
  // Any one of the three bits excludes an entry. Attributes 0x21 (read-only and archive) count;
  // 0x22 (archive and hidden) does not.
  return (entry.attributes & (kHidden | kSystem | kDirectory)) == 0;
}

std::optional<std::string> RecentFilePath(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty() || name == "." || name == "..") return std::nullopt;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' ||
        c == '<' || c == '>' || c == '|') {
      return std::nullopt;
    }
  }
  // Windows drops trailing dots and blanks, so "..." or " .." name the
  // folder itself or its parent.
  if (name.find_first_not_of(". ") == std::string::npos) return std::nullopt;
  // Avoids a doubled separator when folder already ends in a backslash.
  if (folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

bool RecentDocsCleaner::ListCounted(const std::string& folder, std::vector<RecentFileEntry>& files,
                                    const char* captionStem) {
  // Cleared first, so that a failed listing leaves the caller an empty list.
  files.clear();
  std::vector<RecentFileEntry> entries;
  ListingFailure failure;
  if (!lister_.List(folder, entries, failure)) {
    dialogs_.ShowSystemMessage(
        failure.message,
        std::string(captionStem) + (failure.step == ListingStep::kFirstLookup ? " 1" : " 2"),
        kSystemOk);
    return false;
  }
  for (auto& entry : entries) {
    if (IsCountedRecentFile(entry)) files.push_back(std::move(entry));
  }
  return true;
}

int RecentDocsCleaner::CountRecentFiles(const std::string& folder) {
  if (folder.empty()) return 0;
  std::vector<RecentFileEntry> files;
  if (!ListCounted(folder, files, "File Count Warning")) return 0;
  return static_cast<int>(files.size());
}

std::optional<LocalDateTime> RecentDocsCleaner::OldestRecentFileDate(const std::string& folder) {
  if (folder.empty()) return std::nullopt;
  std::vector<RecentFileEntry> files;
  if (!ListCounted(folder, files, "File Date Warning") || files.size() < 2) return std::nullopt;
  std::optional<LocalDateTime> oldest;
  for (const auto& file : files) {
    // Files whose time could not be converted are passed over, as are files that ToTwoSecondTime
    // rejects. If none remain, the result is none.
    if (!file.lastWrite) continue;
    const auto when = ToTwoSecondTime(*file.lastWrite);
    if (when && (!oldest || Earlier(*when, *oldest))) oldest = when;
  }
  return oldest;
}

CleanOutcome RecentDocsCleaner::CleanRecentDocs(const std::string& folder) {
  CleanOutcome outcome;
  if (folder.empty()) return outcome;
  std::vector<RecentFileEntry> files;
  if (!ListCounted(folder, files, "File Delete Warning")) return outcome;
  // An already empty folder reports success and the cleared message without asking.
  if (files.empty()) {
    outcome.confirmed = true;
    outcome.succeeded = true;
    dialogs_.ShowSystemMessage(kRecentDocsClearedText, kRecentDocsWizardTitle, kSystemOk);
    return outcome;
  }
  const std::string question = "Delete the " + std::to_string(files.size()) +
                               " Recent Documents links? The documents themselves stay.";
  // Returning here leaves confirmed false, which tells Cancel apart from an empty folder, where
  // confirmed is true.
  if (!dialogs_.Ask(question, "Delete", "Cancel", static_cast<int>(AskPicture::kConfirmation))) {
    return outcome;
  }
  outcome.confirmed = true;
  for (const auto& file : files) {
    const auto path = RecentFilePath(folder, file.name);
    if (!path) {
      outcome.skipped.push_back(file.name);
      continue;
    }
    IoError error;
    if (fs_.RemoveFile(*path, error)) {
      ++outcome.deleted;
    } else {
      // A file that resists deletion is only counted; no message names it.
      ++outcome.resisted;
    }
  }
  // All skipped names go into one warning, one name per line, before the closing message.
  if (!outcome.skipped.empty()) {
    std::string text =
        "These items were left because their names do not stand for a file of "
        "the Recent folder:";
    for (const auto& name : outcome.skipped) text += "\n" + name;
    dialogs_.ShowTypedMessage(text, MessageType::kWarning, MessageButtons::kOk);
  }
  // Set even when files resisted or were skipped; deleted, resisted and skipped tell these cases
  // apart.
  outcome.succeeded = true;
  dialogs_.ShowSystemMessage(kRecentDocsClearedText, kRecentDocsWizardTitle, kSystemOk);
  return outcome;
}

bool RecentDocsWizardDue(bool wizardOn, int threshold, const std::string& folder,
                         RecentDocsCleaner& cleaner) {
  if (!wizardOn || folder.empty()) return false;
  // Strictly more than threshold: with a threshold of 20, 21 files make the wizard due and 20 do
  // not. A failed listing counts 0.
  return cleaner.CountRecentFiles(folder) > threshold;
}

}  // namespace dv
