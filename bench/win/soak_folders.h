#pragma once
// The folders of the soak's drives: the folder churn (created, renamed and
// removed one at a time, only below folders made while the drive is
// watched), a walk of a drive as a fresh scan sees it, and the folders a
// catalog file holds.

#include <windows.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace dv::bench {

// Paths relative to the drive root, "A\B" style.
using FolderSet = std::set<std::string>;

class FolderChurn {
 public:
  FolderChurn(std::string root, uint32_t seed) : root_(std::move(root)), random_(seed) {}

  // One change: a new folder (most often), a rename or a removal of an empty
  // one. False when the system refused it.
  bool Step();
  int created = 0, renamed = 0, removed = 0, refused = 0;

 private:
  std::string NewName();
  std::string root_;  // "X:\"
  std::mt19937 random_;
  // A folder made here is changed or filled only once it is a little old:
  // Wine watches a new folder only after it has seen it arrive.
  struct Made {
    std::string path;  // relative
    unsigned long long madeAtMs;
    bool renamed = false;  // Wine reports changes below it under its old name
  };
  Made* PickSettled();
  std::vector<Made> made_;
  int names_ = 0;
};

// Every folder below root (hidden and system ones too, as the catalog keeps
// them), relative to it.
FolderSet WalkFolders(const std::string& root);
// The folders of a catalog file; false when it does not parse.
bool CatalogFolders(const std::string& path, FolderSet& folders, std::string& error);
// Writes the catalog of root's folders to path as the program writes it.
bool WriteCatalog(const std::string& root, const std::string& path);

}  // namespace dv::bench
