/*
 * Declares the Win32 FileSystem. Each operation that can fail fills an IoError when it returns
 * false. The two existence tests only answer yes or no and treat an unreadable path as absent.
 */
#pragma once
// The file system seam on Win32 (W functions; the program's text converted
// at the boundary).

#include "platform/file_system.h"

namespace dv {

class Win32FileSystem final : public FileSystem {
 public:
  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  // Succeeds without any change on an empty path or an existing directory.
  bool CreateDirectories(const std::string& path, IoError& error) override;
  bool ReadWholeFile(const std::string& path, std::string& contents, IoError& error) override;
  bool WriteNewFile(const std::string& path, std::string_view contents, IoError& error) override;
  bool AppendToFile(const std::string& path, std::string_view contents, IoError& error) override;
  bool MoveReplace(const std::string& from, const std::string& to, IoError& error) override;
  bool CopyFileOver(const std::string& from, const std::string& to, IoError& error) override;
  bool RemoveFile(const std::string& path, IoError& error) override;
};

}  // namespace dv
