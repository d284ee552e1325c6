#pragma once
// The folder enumerator on POSIX, for native tests and benchmarks. Program
// paths map to POSIX paths: a drive given a root ("E" -> "/tmp/tree") maps
// "E:\\a\\b" to "/tmp/tree/a/b"; any other path has its backslashes turned
// into slashes. Names beginning with a full stop carry the hidden attribute,
// as Windows programs see them under Wine; symbolic links carry the reparse
// point attribute, and the directory attribute when they lead to a folder.

#include <array>
#include <string>

#include "platform/folder_enumerator.h"

namespace dv {

class PosixFolderEnumerator final : public FolderEnumerator {
 public:
  void MapDrive(char letter, std::string root);
  std::string NativePath(const std::string& folder) const;

  bool List(const std::string& folder, FolderListing& out) override;

 private:
  std::array<std::string, 26> roots_;
  std::string name_;  // reused conversion buffer
};

}  // namespace dv
