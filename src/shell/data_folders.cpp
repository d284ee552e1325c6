/*
 * Derives the data folder paths from the all-users and per-user application data roots, with
 * common and event log sharing one path, and creates a folder on demand with its parent folder
 * first.
 */
#include "shell/data_folders.h"

namespace dv {

DataFolders BuildDataFolders(const std::string& commonAppData, const std::string& userAppData) {
  const std::string common = JoinPath(JoinPath(commonAppData, kMakerFolder), kProductFolder);
  return {common, common, JoinPath(JoinPath(userAppData, kMakerFolder), kProductFolder)};
}

bool CreateDataFolder(FileSystem& fs, const std::string& base, const std::string& folder) {
  if (fs.DirectoryExists(folder)) return true;
  IoError error;
  const std::string maker = JoinPath(base, kMakerFolder);
  if (!fs.DirectoryExists(maker) && !fs.CreateDirectories(maker, error)) return false;
  return fs.CreateDirectories(folder, error);
}

std::string DataFolderErrorText(const std::string& folder) {
  return "Critical Error. Could not create folder:\r[" + folder + "]\r\rDirvane will close.";
}

}  // namespace dv
