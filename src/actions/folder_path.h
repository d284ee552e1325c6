#pragma once
// What kind of full path a folder action was given.

#include <string_view>

namespace dv {

enum class FolderPathKind {
  kDrive,    // "X:\" and below, any case of X
  kUnc,      // "\\server\share..."
  kInvalid,  // anything else: relative, "C:", "1:\x", characters no path holds
};

struct FolderPath {
  FolderPathKind kind = FolderPathKind::kInvalid;
  int driveIndex = -1;  // 0..25 for kDrive, else -1
  char letter = 0;      // upper case, for kDrive
};

FolderPath ClassifyFolderPath(std::string_view path);

}  // namespace dv
