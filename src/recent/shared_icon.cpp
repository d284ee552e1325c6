/*
 * Derives the key under which a list keeps one shell picture for many shortcut targets. All
 * folders share one key, and documents share one key per upper-cased extension. Targets with an
 * empty path, or with an extension in kOwnPictureExtensions, get no key.
 */
#include "recent/shared_icon.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/ascii.h"

namespace dv {
namespace {

// Files whose picture is inside them, or comes from what they point at.
constexpr std::array<std::string_view, 9> kOwnPictureExtensions = {
    ".EXE", ".ICO", ".LNK", ".URL", ".CUR", ".ANI", ".PIF", ".SCR", ".CPL"};

}  // namespace

std::optional<std::string> SharedIconKey(const ShortcutTarget& target) {
  if (target.targetPath.empty()) return std::nullopt;
  if (target.IsFolder()) return std::string(kFolderIconKey);
  const std::string_view path = target.targetPath;
  // The name starts after the last backslash, slash or colon, so a dot in a folder name is not
  // taken for an extension: C:\a.b\readme gives ".".
  const size_t nameStart = path.find_last_of("\\/:");
  const std::string_view name =
      nameStart == std::string_view::npos ? path : path.substr(nameStart + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::string(".");
  std::string extension(name.substr(dot));
  // Upper-casing lets .Txt and .TXT share one key and matches the upper-case entries of the table.
  for (char& c : extension) c = AsciiUpper(c);
  if (std::find(kOwnPictureExtensions.begin(), kOwnPictureExtensions.end(), extension) !=
      kOwnPictureExtensions.end()) {
    return std::nullopt;
  }
  return extension;
}

}  // namespace dv
