#pragma once
// An in-memory file system with Windows path rules (case-insensitive names)
// that can be told to fail any one operation.

#include <map>
#include <set>
#include <string>

#include "platform/file_system.h"

namespace dv::test {

enum class FsOp { kRead, kWriteNew, kAppend, kMoveReplace, kCopy, kDelete, kCreateDirectories };

class FakeFileSystem final : public FileSystem {
 public:
  // The next calls of op fail (after skip successful ones).
  void FailOn(FsOp op, int skip = 0) { failures_[op] = skip; }
  void ClearFailures() { failures_.clear(); }
  // Writes of a new file fail after writing only this many bytes (a full disk).
  void SetWriteLimit(size_t bytes) { writeLimit_ = bytes; }

  void Put(const std::string& path, std::string contents);
  std::string Get(const std::string& path) const;
  std::set<std::string> Files() const;
  int Count(FsOp op) const;

  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  bool CreateDirectories(const std::string& path, IoError& error) override;
  bool ReadWholeFile(const std::string& path, std::string& contents, IoError& error) override;
  bool WriteNewFile(const std::string& path, std::string_view contents, IoError& error) override;
  bool AppendToFile(const std::string& path, std::string_view contents, IoError& error) override;
  bool MoveReplace(const std::string& from, const std::string& to, IoError& error) override;
  bool CopyFileOver(const std::string& from, const std::string& to, IoError& error) override;
  bool RemoveFile(const std::string& path, IoError& error) override;

 private:
  static std::string Key(const std::string& path);
  bool ShouldFail(FsOp op, IoError& error);

  std::map<std::string, std::string> files_;  // keyed by upper-cased path
  std::set<std::string> directories_;
  std::map<FsOp, int> failures_;
  std::map<FsOp, int> counts_;
  size_t writeLimit_ = SIZE_MAX;
};

}  // namespace dv::test
