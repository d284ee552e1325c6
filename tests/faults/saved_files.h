#pragma once
// The three files a save writes in the kill-during-save run (a big catalog,
// the options, the favorites): their contents before the save, as a
// finished save leaves them, and what a kill left.

#include <string>
#include <vector>

namespace dv::faults {

struct SavedFile {
  std::string name;  // for the report
  std::string path;
  std::string before;  // put in place before each save
  std::string after;   // what a finished save leaves; learnt from a clean run
  int keptBefore = 0;  // kills that left each content
  int keptAfter = 0;
  int midWrite = 0;  // kills that left the save's temporary file (the next save replaces it)
};

struct SavedFileSetup {
  std::string commonFolder, userFolder;
  std::string catalogName;  // DV_FIX[label][serial].XML of the monitored drive
  size_t folders = 100'000;
};

// Generates the three files' "before" contents (each loads as it is, and is
// not what the program writes back) and puts them in place.
std::vector<SavedFile> MakeSavedFiles(const SavedFileSetup& setup);

// Whole-file helpers over the real file system.
bool ReadFileBytes(const std::string& path, std::string& contents);
bool PutFileBytes(const std::string& path, const std::string& contents);

// The data files of a folder that a load moved aside (*.BAD).
std::vector<std::string> DamagedFilesIn(const std::string& folder);

}  // namespace dv::faults
