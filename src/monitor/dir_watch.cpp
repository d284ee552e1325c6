/*
 * Keeps a watcher's directory, subtree flag and active state in step with its monitor thread, and
 * filters the thread's records before they become events. Start gives each run a fresh nonzero
 * session number and Stop clears it, so Dispatch drops any record whose session is not the current
 * one. A rename arrives as two records: the old name waits in pendingOldName_ until the new-name
 * record pairs with it, and the added, removed, started, lost and error records reset it.
 */
#include "monitor/dir_watch.h"

#include "common/ascii.h"

namespace dv {

bool DirectoryWatcher::SetDirectoryToWatch(std::string_view value, std::string& error) {
  const std::string_view trimmed = TrimBlanks(value);
  // Compared after trimming, so an unchanged directory with blanks around it neither stops nor
  // restarts the watcher.
  if (trimmed == directory_) return true;
  // An empty value leaves the watcher stopped with no directory, so a later Start fails.
  if (trimmed.empty()) {
    Stop();
    directory_.clear();
    return true;
  }
  if (!active_) {
    directory_ = trimmed;
    return true;
  }
  Stop();
  directory_ = trimmed;
  return Start(error);
}

bool DirectoryWatcher::SetWatchSubDirectories(bool value, std::string& error) {
  if (value == subtree_) return true;
  subtree_ = value;
  if (!active_) return true;
  Stop();
  return Start(error);
}

bool DirectoryWatcher::Start(std::string& error) {
  if (active_) return true;
  if (directory_.empty() || !DirectoryExists(directory_)) {
    error = "\"" + directory_ + "\"  does not exist.";
    return false;
  }
  // Session 0 means "none", so it is skipped: when lastSession_ wraps from 0xFFFFFFFF to 0 it is
  // incremented again to 1.
  const uint32_t session = ++lastSession_ == 0 ? ++lastSession_ : lastSession_;
  if (!StartThread(directory_, subtree_, session, error)) return false;
  // Set only after the thread started, so a failed start leaves the watcher inactive with session
  // 0.
  session_ = session;
  active_ = true;
  pendingOldName_ = kUnknownOldName;
  return true;
}

void DirectoryWatcher::Stop() {
  if (!active_) return;
  StopThread();
  active_ = false;
  session_ = 0;
  pendingOldName_ = kUnknownOldName;
}

void DirectoryWatcher::Dispatch(FeedbackPtr record) {
  // Reports of a run that has been stopped are stale: the caller that
  // stopped it (a rescan, a removal) no longer wants them.
  if (!record || !active_ || record->session != session_ || record->text.empty()) return;
  const std::string& text = record->text;
  DirWatchEvents* events = events_;
  switch (record->value) {
    case kFeedbackAdded:
      pendingOldName_ = kUnknownOldName;
      if (events) events->OnNewFileCreated(*this, text);
      break;
    case kFeedbackRemoved:
      pendingOldName_ = kUnknownOldName;
      if (events) events->OnFileDeleted(*this, text);
      break;
    case kFeedbackRenamedOldName:
      pendingOldName_ = text;
      break;
    case kFeedbackRenamedNewName: {
      // Taking the old name also resets it, so a new-name record with no old-name record before it
      // reports kUnknownOldName.
      const std::string oldName = std::exchange(pendingOldName_, std::string(kUnknownOldName));
      if (events) events->OnFileRenamed(*this, oldName, text);
      break;
    }
    case kFeedbackError:
      // The thread ends after an error: collect it, so that a later start
      // runs a new one.
      StopThread();
      active_ = false;
      session_ = 0;
      pendingOldName_ = kUnknownOldName;
      if (events) events->OnFileError(*this, text);
      break;
    case kFeedbackStarted:
      pendingOldName_ = kUnknownOldName;
      if (events) events->OnDirWatchStarted(*this, text, subtree_);
      break;
    case kFeedbackChangesLost:
      pendingOldName_ = kUnknownOldName;
      if (events) events->OnChangesLost(*this, text);
      break;
    default:
      break;
  }
}

}  // namespace dv
