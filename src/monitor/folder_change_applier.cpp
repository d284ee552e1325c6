#include "monitor/folder_change_applier.h"

namespace dv {
namespace {

char AnsiLower(char c) {
  const auto b = static_cast<unsigned char>(c);
  if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) {
    return static_cast<char>(b + 32);
  }
  switch (b) {
    case 0x8A:
      return static_cast<char>(0x9A);  // Š
    case 0x8C:
      return static_cast<char>(0x9C);  // Œ
    case 0x8E:
      return static_cast<char>(0x9E);  // Ž
    case 0x9F:
      return static_cast<char>(0xFF);  // Ÿ
    default:
      return c;
  }
}

std::string_view FolderPart(std::string_view path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

std::string DriveText(int driveIndex) {
  const std::string letter = DriveLetter(driveIndex);
  return letter.empty() ? std::string("?:") : letter + ":";
}

}  // namespace

bool SameFolderPart(std::string_view a, std::string_view b) {
  const std::string_view x = FolderPart(a);
  const std::string_view y = FolderPart(b);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    if (AnsiLower(x[i]) != AnsiLower(y[i])) return false;
  }
  return true;
}

void FolderChangeApplier::OnNewFileCreated(DirectoryWatcher&, const std::string& fileName) {
  view_.AddFolderMonitorRow("MkDir", fileName, "");
  // A folder cannot be on the disk twice: one that is catalogued already
  // (a rescan that listed it while its creation was still on the way) stays
  // as it is.
  if (tree_.FindNodeByPath(fileName) != kNoNode) return;
  tree_.AddFolderByPath(fileName);
}

void FolderChangeApplier::OnFileDeleted(DirectoryWatcher&, const std::string& fileName) {
  view_.AddFolderMonitorRow("RmDir", fileName, "");
  tree_.DeleteFolderByPath(fileName);
}

void FolderChangeApplier::OnFileRenamed(DirectoryWatcher&, const std::string& oldFileName,
                                        const std::string& newFileName) {
  view_.AddFolderMonitorRow("RenameFolder", oldFileName, newFileName);
  if (oldFileName == kUnknownOldName) {
    // The old half of the rename never came: all we know is that the new
    // folder exists now.
    if (tree_.FindNodeByPath(newFileName) == kNoNode) tree_.AddFolderByPath(newFileName);
  } else if (SameFolderPart(oldFileName, newFileName)) {
    tree_.RenameFolderByPath(oldFileName, newFileName);
  } else {
    tree_.MoveFolderByPath(oldFileName, newFileName);
  }
}

void FolderChangeApplier::OnFileError(DirectoryWatcher& sender, const std::string& errorMessage) {
  view_.AddFolderMonitorRow("Error", errorMessage, "");
  // The drive's catalog no longer follows the disk: say so where unattended
  // work is recorded, not only in the hidden diagnostic list.
  eventLog_.LogEvent("WARNING",
                     "[Folder Monitor]: Monitoring of drive " + DriveText(sender.Tag()) +
                         " ended: " + errorMessage,
                     true);
  eventLog_.RaiseNewWarnings();
  hooks_.RepaintDiskTree();
}

void FolderChangeApplier::OnChangesLost(DirectoryWatcher& sender, const std::string& dirName) {
  view_.AddFolderMonitorRow("Overflow", dirName, "");
  const int drive = sender.Tag();
  if (!DriveTable::ValidIndex(drive)) return;
  auto& pending = rescanPending_[static_cast<size_t>(drive)];
  if (pending) return;  // one entry and one rescan per loss, however many reports say so
  pending = true;
  eventLog_.LogEvent("WARNING",
                     "[Folder Monitor]: Too many folder changes at once on drive " +
                         DriveText(drive) + "; some were lost. The drive is scanned again.",
                     true);
  eventLog_.RaiseNewWarnings();
  hooks_.ScheduleRescanCheck();
}

void FolderChangeApplier::RunPendingRescans() {
  for (int drive = 0; drive < kDriveCount; ++drive) {
    auto& pending = rescanPending_[static_cast<size_t>(drive)];
    if (!pending) continue;
    if (hooks_.IsCatalogTaskRunning()) {
      hooks_.ScheduleRescanCheck();
      return;
    }
    pending = false;
    hooks_.RescanDrive(drive);
  }
}

}  // namespace dv
