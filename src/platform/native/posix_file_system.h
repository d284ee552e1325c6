#pragma once
// The file system seam on POSIX, for native tests and benchmarks. Backslashes
// in the program's paths are taken as folder separators.

#include "platform/file_system.h"

namespace dv {

class PosixFileSystem final : public FileSystem {
 public:
  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool CreateDirectories(const std::string& path, IoError& error) override;
  bool ReadWholeFile(const std::string& path, std::string& contents, IoError& error) override;
  bool WriteNewFile(const std::string& path, std::string_view contents, IoError& error) override;
  bool AppendToFile(const std::string& path, std::string_view contents, IoError& error) override;
  bool MoveReplace(const std::string& from, const std::string& to, IoError& error) override;
  bool CopyFileOver(const std::string& from, const std::string& to, IoError& error) override;
  bool RemoveFile(const std::string& path, IoError& error) override;
};

}  // namespace dv
