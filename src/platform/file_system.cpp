/*
 * Holds string-only path helpers and ReplaceFileAtomically. ReplaceFileAtomically writes a sibling
 * ".tmp" file through the FileSystem seam and renames it over the target.
 */
#include "platform/file_system.h"

namespace dv {

std::string TemporaryNameFor(const std::string& path) {
  return path + ".tmp";
}

bool ReplaceFileAtomically(FileSystem& fs, const std::string& path, std::string_view contents,
                           IoError& error) {
  if (path.empty()) {
    error = {"No file name was given.", 0};
    return false;
  }
  const std::string temp = TemporaryNameFor(path);
  if (!fs.WriteNewFile(temp, contents, error) || !fs.MoveReplace(temp, path, error)) {
    // The cleanup error is dropped, so the caller sees the first failure's message.
    IoError ignored;
    if (fs.FileExists(temp)) fs.RemoveFile(temp, ignored);
    return false;
  }
  return true;
}

std::string DamagedFileName(std::string_view path) {
  // With no separator, npos + 1 wraps to 0.
  const size_t nameStart = path.find_last_of("\\/") + 1;  // 0 without a folder
  // The search is case-sensitive. Without ".XML", dotXml is npos and the whole path is kept, so
  // "C:\\a\\log.txt" gives "C:\\a\\log.txt.BAD".
  const size_t dotXml = path.find(".XML", nameStart);
  return std::string(path.substr(0, dotXml)) + ".BAD";
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder gets no separator: JoinPath("", "x") is "x".
  if (!path.empty() && path.back() != '\\') path += '\\';
  path += name;
  return path;
}

std::string FolderOf(std::string_view path) {
  // Only backslashes count here, whereas DamagedFileName also accepts '/'.
  const size_t slash = path.find_last_of('\\');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace dv
