#pragma once
// What the Find Folder panel and its parts ask of the rest of the program.

#include <windows.h>

#include <exception>
#include <optional>
#include <string>

#include "search/folder_search.h"
#include "search/search_outcome.h"

namespace dv {

// The first selected node of the Disk Tree: its folder path (X:\ for a
// drive node) and its text.
struct DiskTreeChoice {
  std::string path;
  std::string text;
};

class SearchPanelHooks {
 public:
  virtual ~SearchPanelHooks() = default;

  // --- What a search produced ---
  // The third status-bar panel; with clearOthers the other panels are
  // emptied first (the search waits for more characters).
  virtual void SetSearchStatus(const std::string& /*text*/, bool /*clearOthers*/) {}
  virtual void LocatePath(const std::string& /*path*/) {}  // select it in the Disk Tree
  virtual void CollapseToDrives() {}                       // only the root and drives show
  // "Find Folder Internal Error ..." for the system's message box.
  virtual void ShowInternalError(const std::string& /*message*/) {}
  virtual void ShowPath(const std::string& /*path*/) {}  // status bar path display

  // --- The Disk Tree ---
  virtual void OpenSelectedDiskTreeFolder() {}  // Enter in the search box
  // Nothing when no node (or only the root) is selected.
  virtual std::optional<DiskTreeChoice> SelectedDiskTreeFolder() { return std::nullopt; }

  // --- Folder actions ---
  virtual void ExploreFolder(const std::string& /*path*/) {}
  virtual void SearchFiles(const std::string& /*path*/) {}
  virtual void AddToFavorites(const std::string& /*path*/) {}
  virtual void OpenCommandPrompt(const std::string& /*path*/) {}
  virtual void CopyPath(const std::string& /*path*/) {}

  // A filter click that was refused.
  virtual void Beep() { MessageBeep(0); }
};

// No error leaves a window procedure: it is reported instead.
template <typename F>
void ReportingErrors(SearchPanelHooks& hooks, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    hooks.ShowInternalError(InternalErrorMessage(ExceptionTypeName(e), e.what()));
  } catch (...) {
    hooks.ShowInternalError(InternalErrorMessage("Exception", "unknown error"));
  }
}

}  // namespace dv
