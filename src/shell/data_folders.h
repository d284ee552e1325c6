#pragma once
// The folders the program keeps its files in, fixed at start-up.

#include <string>

#include "platform/file_system.h"

namespace dv {

inline constexpr char kMakerFolder[] = "Halvorn";
inline constexpr char kProductFolder[] = "Dirvane";

struct DataFolders {
  std::string common;    // catalog files
  std::string eventLog;  // the event log (the same path, kept apart)
  std::string user;      // options, catalog service settings, favorites
};

// base + "\Halvorn\Dirvane" for the all-users and the user's application
// data folders.
DataFolders BuildDataFolders(const std::string& commonAppData, const std::string& userAppData);

// Creates base\Halvorn when missing, then the folder. False when either
// creation failed.
bool CreateDataFolder(FileSystem& fs, const std::string& base, const std::string& folder);

// What the user is told when a data folder could not be created.
std::string DataFolderErrorText(const std::string& folder);

}  // namespace dv
