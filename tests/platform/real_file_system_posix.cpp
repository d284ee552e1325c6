/*
 * Supplies the POSIX file system to the shared tests and creates scratch folders named
 * dv-<pid>-<tag> under the system temporary directory.
 */
#include <unistd.h>

#include <filesystem>

#include "platform/native/posix_file_system.h"
#include "real_file_system.h"

namespace dv::test {

std::unique_ptr<FileSystem> MakeRealFileSystem() {
  return std::make_unique<PosixFileSystem>();
}

std::string MakeScratchFolder(const std::string& tag) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("dv-" + std::to_string(::getpid()) + "-" + tag);
  // This clears any folder left by an earlier run with the same pid and tag, so each test starts
  // empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

void RemoveScratchFolder(const std::string& folder) {
  std::filesystem::remove_all(folder);
}

}  // namespace dv::test
