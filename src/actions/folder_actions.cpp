/*
 * Implements the four folder actions. Each action but the copy first sends the path to
 * CheckFolder, which classifies it and picks the test: none for an invalid path, a timed test for
 * UNC paths and network drives, an existence check for local drives. An unreachable folder goes to
 * ReportUnreachable, which also takes a network drive offline when its root was silent. The busy
 * cursor is held through the action and released before any message appears. The options are read
 * at the moment of each call.
 */
#include "actions/folder_actions.h"

#include "actions/folder_path.h"
#include "actions/launch_command.h"
#include "common/ascii.h"

namespace dv {
namespace {

// Joins the lines of a message with a carriage return only.
constexpr char kCr = '\r';

std::string RootOf(char letter) {
  return std::string(1, letter) + ":\\";
}

// Case-aside substring search that slides a window of part's length over text. For example
// "C:\WINDOWS\explorer.exe /e," contains "c:\windows\explorer.exe".
bool ContainsTextAscii(std::string_view text, std::string_view part) {
  if (part.size() > text.size()) return false;
  for (size_t i = 0; i + part.size() <= text.size(); ++i) {
    if (SameTextAscii(text.substr(i, part.size()), part)) return true;
  }
  return false;
}

}  // namespace

// The drive index for a drive-letter path whose slot is a network drive; -1 for UNC, invalid and
// local paths.
int FolderActions::NetworkSlot(const std::string& path) const {
  const FolderPath at = ClassifyFolderPath(path);
  if (at.kind != FolderPathKind::kDrive) return -1;
  return drives_[at.driveIndex].kind == DriveKind::kNetwork ? at.driveIndex : -1;
}

bool FolderActions::LocalFolderExists(const std::string& path) {
  // The quiet scope lives until the return, so it covers the whole DirectoryExists call.
  const std::unique_ptr<ActionScope> quiet = hooks_.QuietCriticalErrors();
  return fs_.DirectoryExists(path);
}

// With rootFirst, a network drive's root is tested before the folder. A silent root gives
// kNetworkRootDown, which tells the caller to take the drive offline.
FolderActions::Reach FolderActions::CheckFolder(const std::string& path, bool rootFirst) {
  const FolderPath at = ClassifyFolderPath(path);
  switch (at.kind) {
    case FolderPathKind::kInvalid:
      return Reach::kUnreachable;
    case FolderPathKind::kUnc:
      // A server that does not answer must not hang the action.
      return hooks_.TestPath(path, kActionPathTestMs) ? Reach::kReachable : Reach::kUnreachable;
    case FolderPathKind::kDrive:
      break;
  }
  if (drives_[at.driveIndex].kind != DriveKind::kNetwork) {
    return LocalFolderExists(path) ? Reach::kReachable : Reach::kUnreachable;
  }
  const std::string root = RootOf(at.letter);
  if (rootFirst) {
    if (!hooks_.TestPath(root, kActionPathTestMs)) return Reach::kNetworkRootDown;
    // The path is the root itself, for example "n:\" against "N:\", case aside, so it was already
    // tested once and needs no second timed wait.
    if (SameTextAscii(path, root)) return Reach::kReachable;
  }
  return hooks_.TestPath(path, kActionPathTestMs) ? Reach::kReachable : Reach::kUnreachable;
}

void FolderActions::ReportUnreachable(const std::string& path, Reach reach) {
  dialogs_.ShowPlainMessage(std::string("Could Not Access to Folder: ") + kCr + "\"" + path + "\"");
  // Only a silent network root takes a drive offline. The slot is found again from the path.
  if (reach != Reach::kNetworkRootDown) return;
  const int slot = NetworkSlot(path);
  if (slot < 0) return;
  hooks_.DriveOffline(slot);
  hooks_.RefreshDriveList();
}

void FolderActions::ApplyAutoHide() {
  // Hides the main window when the option and the Shift state differ: with the option on, a plain
  // click hides and Shift keeps the window; with the option off, Shift hides.
  if (options_.AutoHideOnExploreOpenSearch != hooks_.IsShiftHeld()) hooks_.HideMain();
}

void FolderActions::Warn(const std::string& text) {
  dialogs_.ShowTypedMessage(text, MessageType::kWarning, MessageButtons::kOk);
}

bool FolderActions::ExploreFolder(const std::string& path) {
  if (path.empty()) return false;
  std::unique_ptr<ActionScope> busy = hooks_.BusyCursor();
  const Reach reach = CheckFolder(path, true);
  if (reach != Reach::kReachable) {
    // The cursor is given back before the message box appears.
    busy.reset();
    ReportUnreachable(path, reach);
    return false;
  }
  // A network drive that answered is brought back online in the drive list.
  if (const int slot = NetworkSlot(path); slot >= 0) {
    hooks_.DriveOnline(slot);
    hooks_.RefreshDriveList();
  }
  const LaunchCommand command = SplitCommand(options_.FileExplorer, path);
  if (command.program.empty() || !launcher_.ShellOpen(command.program, command.arguments,
                                                      options_.FileExplorerRunMaximized == 1)) {
    busy.reset();
    Warn("Could Not Start File Browser : " + command.program);
    return false;
  }
  // Set only once the browser has started, so a failed Explore leaves the last path as it was.
  lastExplored_ = path;
  // Gives the browser time to show its window before ours goes away and
  // before its window is looked for.
  hooks_.Wait(kExploreSettleMs);
  ApplyAutoHide();
  // The platform's browser may reuse a window already open on the folder,
  // minimised or behind others; only then is there one to bring forward.
  if (ContainsTextAscii(options_.FileExplorer, windowsFolder_ + "\\explorer.exe")) {
    hooks_.RaiseBrowserWindows(lastExplored_);
  }
  return true;
}

// Marks the drive reachable. Only a drive that has a catalog file and is not already monitored is
// reloaded: its status is set to kNotInTree first, then loaded and monitored. The drive list is
// refreshed in every case.
void FolderActions::BringSearchDriveOnline(int i) {
  drives_[i].reachability = Reachability::kReachable;
  if (hooks_.CatalogFileExists(i) && drives_[i].Status() != CatalogStatus::kMonitored) {
    drives_.SetCatalogStatus(i, CatalogStatus::kNotInTree);
    if (hooks_.LoadCatalog(i)) {
      if (!hooks_.StartMonitoring(i)) {
        dialogs_.ShowPlainMessage("Could not Start monitoring drive  " + DriveLetter(i));
      }
      hooks_.RebuildDriveFilter();
    } else {
      hooks_.ShowInvalidCatalogMessage(i);
    }
  }
  hooks_.RefreshDriveList();
}

bool FolderActions::SearchFilesInFolder(const std::string& path) {
  if (path.empty()) return false;
  std::unique_ptr<ActionScope> busy = hooks_.BusyCursor();
  // Blanks are trimmed and case is ignored, so " ws " also selects the platform's search.
  if (SameTextAscii(TrimBlanks(options_.FileSearchApp), "WS")) {
    // The platform's own search reports unreachable folders itself.
    if (!launcher_.ShellFind(path)) {
      busy.reset();
      Warn("Could Not Start File Search Application : " + options_.FileSearchApp);
      return false;
    }
    ApplyAutoHide();
    return true;
  }
  const Reach reach = CheckFolder(path, true);
  if (reach != Reach::kReachable) {
    busy.reset();
    ReportUnreachable(path, reach);
    return false;
  }
  if (const int slot = NetworkSlot(path); slot >= 0) BringSearchDriveOnline(slot);
  const LaunchCommand command = SplitCommand(options_.FileSearchApp, path);
  if (command.program.empty() || !launcher_.ShellOpen(command.program, command.arguments,
                                                      options_.FileSearchAppRunMaximized == 1)) {
    busy.reset();
    Warn("Could Not Start File Search Application : " + command.program);
    return false;
  }
  ApplyAutoHide();
  return true;
}

bool FolderActions::OpenCommandPrompt(const std::string& path) {
  if (path.empty()) return false;
  std::unique_ptr<ActionScope> busy = hooks_.BusyCursor();
  // rootFirst is false, so a silent network root is reported as a plain unreachable folder and no
  // drive is taken offline.
  if (CheckFolder(path, false) != Reach::kReachable) {
    busy.reset();
    ReportUnreachable(path, Reach::kUnreachable);
    return false;
  }
  const FolderPath at = ClassifyFolderPath(path);
  // ClassifyFolderPath leaves letter 0 for UNC paths, so their line gets no drive switch.
  const std::string line = CommandPromptLine(options_.CommandShell, path, at.letter);
  // Started in the folder as well: should the interpreter still read
  // something in the name (a %NAME% of its environment), its cd fails and
  // the prompt stays in the right folder anyway.
  if (!launcher_.StartProgram(line, path, options_.CommandShellRunMaximized == 1)) {
    busy.reset();
    Warn("Could not launch Command Shell ");
    return false;
  }
  return true;
}

// No folder check: only a clipboard failure is reported.
bool FolderActions::CopyPathToClipboard(const std::string& path) {
  if (path.empty()) return false;
  if (!launcher_.SetClipboardText(path)) {
    dialogs_.ShowPlainMessage("Could not copy the path to the clipboard");
    return false;
  }
  return true;
}

}  // namespace dv
