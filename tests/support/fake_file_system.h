#pragma once
// An in-memory file system with Windows path rules (case-insensitive names)
// that can be told to fail any one operation.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace dv::test {

enum class FsOp { kRead, kWriteNew, kAppend, kMoveReplace, kCopy, kDelete, kCreateDirectories };

class FakeFileSystem final : public FileSystem {
 public:
  // The next calls of op fail (after skip successful ones).
  void FailOn(FsOp op, int skip = 0) { failures_[op] = skip; }
  void ClearFailures() { failures_.clear(); }
  // Writes of a new file, and appends, fail after writing only this many
  // bytes (a full disk).
  void SetWriteLimit(size_t bytes) { writeLimit_ = bytes; }

  // Every call is a few steps, each noted as "<step> <path>": open, write,
  // flush and close for a new file; open, write and close for an append;
  // read, copy, rename, delete and mkdir for the others. A sweep of faults
  // runs once to learn the steps, then once more for each, failing it.
  const std::vector<std::string>& Steps() const { return steps_; }
  void ClearSteps() { steps_.clear(); }
  // The step with this index (counted from the last ClearSteps) fails: a
  // failed open creates nothing, a failed write leaves half the bytes, a
  // failed flush or close leaves them all.
  void FailStep(size_t index) { failStep_ = index; }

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
  bool Step(const char* step, const std::string& path, IoError& error);

  std::map<std::string, std::string> files_;  // keyed by upper-cased path
  std::set<std::string> directories_;
  std::map<FsOp, int> failures_;
  std::map<FsOp, int> counts_;
  size_t writeLimit_ = SIZE_MAX;
  std::vector<std::string> steps_;
  size_t failStep_ = SIZE_MAX;
};

}  // namespace dv::test
