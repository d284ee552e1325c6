#pragma once
// The program's only way to the disk. Paths are full Windows paths in
// Windows-1252 ("C:\\Dirvane\\DV_Options.XML").

#include <string>
#include <string_view>

namespace dv {

// Why an operation failed, in words a user can act on, plus the platform's
// own error code where there is one.
struct IoError {
  std::string message;
  unsigned long code = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual bool FileExists(const std::string& path) = 0;
  virtual bool DirectoryExists(const std::string& path) = 0;
  // Creates the folder and any missing parents.
  virtual bool CreateDirectories(const std::string& path, IoError& error) = 0;

  virtual bool ReadWholeFile(const std::string& path, std::string& contents, IoError& error) = 0;
  // Creates or truncates the file, writes everything and flushes it to disk.
  virtual bool WriteNewFile(const std::string& path, std::string_view contents, IoError& error) = 0;
  virtual bool AppendToFile(const std::string& path, std::string_view contents, IoError& error) = 0;
  // Renames from over to, replacing to when it exists, in one step.
  virtual bool MoveReplace(const std::string& from, const std::string& to, IoError& error) = 0;
  virtual bool CopyFileOver(const std::string& from, const std::string& to, IoError& error) = 0;
  virtual bool RemoveFile(const std::string& path, IoError& error) = 0;
};

// Writes contents to path so that path always holds either its old contents
// or the new ones in full: a temporary file beside it is written, flushed and
// renamed over it. On failure the temporary file is removed.
bool ReplaceFileAtomically(FileSystem& fs, const std::string& path, std::string_view contents,
                           IoError& error);

// The temporary name used by ReplaceFileAtomically.
std::string TemporaryNameFor(const std::string& path);

// The name a damaged file is moved aside to, in its own folder: its file
// name up to the first ".XML", then ".BAD" ("DV_Options.XML" gives
// "DV_Options.BAD"). Only the file name counts, whatever the folders hold.
std::string DamagedFileName(std::string_view path);

// Folder + "\\" + name.
std::string JoinPath(std::string_view folder, std::string_view name);

// The folder part of path, without the last "\" (empty when there is none).
std::string FolderOf(std::string_view path);

}  // namespace dv
