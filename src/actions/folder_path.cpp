#include "actions/folder_path.h"

#include "common/ascii.h"

namespace dv {
namespace {

// No Windows file or folder name holds these; a path with one came from a
// damaged list and must never reach a command line.
bool HoldsForbiddenCharacter(std::string_view path) {
  for (const char c : path) {
    if (static_cast<unsigned char>(c) < 32) return true;
    switch (c) {
      case '"':
      case '<':
      case '>':
      case '|':
      case '*':
      case '?':
        return true;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

FolderPath ClassifyFolderPath(std::string_view path) {
  FolderPath result;
  if (HoldsForbiddenCharacter(path)) return result;
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') {
    const char letter = AsciiUpper(path[0]);
    if (letter >= 'A' && letter <= 'Z') {
      result.kind = FolderPathKind::kDrive;
      result.letter = letter;
      result.driveIndex = letter - 'A';
    }
    return result;
  }
  if (path.size() > 2 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\') {
    result.kind = FolderPathKind::kUnc;
  }
  return result;
}

}  // namespace dv
