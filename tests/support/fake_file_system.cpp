/*
 * Stores files and folders in maps keyed by the upper-cased path, so differently cased paths name
 * one entry. Each FileSystem operation first passes ShouldFail, which counts calls per FsOp and
 * fails once the skip given to FailOn is used up. It then makes one or more Step calls, which log
 * "<step> <path>" and fail the step whose index FailStep chose. Writes and appends also stop at
 * the write limit, leaving partial contents behind.
 */
#include "support/fake_file_system.h"

#include "common/ascii.h"

namespace dv::test {

// Each character goes through AsciiUpper, so "c:\a.txt" and "C:\A.TXT" share one key.
std::string FakeFileSystem::Key(const std::string& path) {
  std::string key = path;
  for (char& c : key) c = AsciiUpper(c);
  return key;
}

// Counts every call, failing ones included. With FailOn(op, 2) the first two calls succeed as the
// skip drops 2 to 1 to 0, and every later call fails with code 5, since the entry stays at zero
// until ClearFailures.
bool FakeFileSystem::ShouldFail(FsOp op, IoError& error) {
  ++counts_[op];
  auto it = failures_.find(op);
  if (it == failures_.end()) return false;
  if (it->second > 0) {
    --it->second;
    return false;
  }
  error = {"Simulated failure.", 5};
  return true;
}

// The step is logged before the check, so steps_.size() - 1 is its own index: with FailStep(1) the
// second step since ClearSteps fails. failStep_ starts at SIZE_MAX, so no step fails until one is
// chosen.
bool FakeFileSystem::Step(const char* step, const std::string& path, IoError& error) {
  steps_.push_back(std::string(step) + " " + path);
  if (steps_.size() - 1 != failStep_) return true;
  error = {std::string("Simulated failure to ") + step + ".", 5};
  return false;
}

int FakeFileSystem::Count(FsOp op) const {
  auto it = counts_.find(op);
  return it == counts_.end() ? 0 : it->second;
}

void FakeFileSystem::Put(const std::string& path, std::string contents) {
  files_[Key(path)] = std::move(contents);
}

// A missing file reads as an empty string, the same as an empty file; FileExists tells them apart.
std::string FakeFileSystem::Get(const std::string& path) const {
  auto it = files_.find(Key(path));
  return it == files_.end() ? std::string() : it->second;
}

// Names come back upper-cased, as stored.
std::set<std::string> FakeFileSystem::Files() const {
  std::set<std::string> names;
  for (const auto& [key, contents] : files_) names.insert(key);
  return names;
}

bool FakeFileSystem::FileExists(const std::string& path) {
  return files_.count(Key(path)) > 0;
}

bool FakeFileSystem::DirectoryExists(const std::string& path) {
  return directories_.count(Key(path)) > 0;
}

// Only the given path is recorded, not its parents, so DirectoryExists on a parent stays false.
bool FakeFileSystem::CreateDirectories(const std::string& path, IoError& error) {
  if (ShouldFail(FsOp::kCreateDirectories, error) || !Step("mkdir", path, error)) return false;
  directories_.insert(Key(path));
  return true;
}

bool FakeFileSystem::ReadWholeFile(const std::string& path, std::string& contents, IoError& error) {
  if (ShouldFail(FsOp::kRead, error) || !Step("read", path, error)) return false;
  auto it = files_.find(Key(path));
  if (it == files_.end()) {
    error = {"File not found.", 2};
    return false;
  }
  contents = it->second;
  return true;
}

bool FakeFileSystem::WriteNewFile(const std::string& path, std::string_view contents,
                                  IoError& error) {
  if (ShouldFail(FsOp::kWriteNew, error) || !Step("open", path, error)) return false;
  // operator[] creates the entry, so once open succeeds the file exists even if a later step
  // fails; a failed open leaves files_ untouched.
  std::string& file = files_[Key(path)];
  file.clear();
  if (!Step("write", path, error)) {
    // Half the bytes, rounded down: 7 bytes leave 3.
    file = contents.substr(0, contents.size() / 2);
    return false;
  }
  // With a limit of 4 and 10 bytes, 4 bytes stay and error 112 is returned; flush and close are
  // never logged.
  if (contents.size() > writeLimit_) {
    file = std::string(contents.substr(0, writeLimit_));
    error = {"There is not enough space on the disk.", 112};
    return false;
  }
  file = std::string(contents);
  // A failed flush or close returns false but keeps every byte written.
  return Step("flush", path, error) && Step("close", path, error);
}

bool FakeFileSystem::AppendToFile(const std::string& path, std::string_view contents,
                                  IoError& error) {
  if (ShouldFail(FsOp::kAppend, error) || !Step("open", path, error)) return false;
  // Unlike WriteNewFile nothing is cleared and there is no flush step, so a failed write or a full
  // disk adds only a prefix to what was there.
  std::string& file = files_[Key(path)];
  if (!Step("write", path, error)) {
    file.append(contents.substr(0, contents.size() / 2));
    return false;
  }
  if (contents.size() > writeLimit_) {
    file.append(contents.substr(0, writeLimit_));
    error = {"There is not enough space on the disk.", 112};
    return false;
  }
  file.append(contents);
  return Step("close", path, error);
}

// One step, logged under the source path. An existing destination is overwritten; a move onto the
// same path in other case erases and reinserts under one key.
bool FakeFileSystem::MoveReplace(const std::string& from, const std::string& to, IoError& error) {
  if (ShouldFail(FsOp::kMoveReplace, error) || !Step("rename", from, error)) return false;
  auto it = files_.find(Key(from));
  if (it == files_.end()) {
    error = {"File not found.", 2};
    return false;
  }
  std::string contents = std::move(it->second);
  files_.erase(it);
  files_[Key(to)] = std::move(contents);
  return true;
}

bool FakeFileSystem::CopyFileOver(const std::string& from, const std::string& to, IoError& error) {
  if (ShouldFail(FsOp::kCopy, error) || !Step("copy", from, error)) return false;
  auto it = files_.find(Key(from));
  if (it == files_.end()) {
    error = {"File not found.", 2};
    return false;
  }
  files_[Key(to)] = it->second;
  return true;
}

// An absent file fails with code 2 only after its step has been logged.
bool FakeFileSystem::RemoveFile(const std::string& path, IoError& error) {
  if (ShouldFail(FsOp::kDelete, error) || !Step("delete", path, error)) return false;
  if (files_.erase(Key(path)) == 0) {
    error = {"File not found.", 2};
    return false;
  }
  return true;
}

}  // namespace dv::test
