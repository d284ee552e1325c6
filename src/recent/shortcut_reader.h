#pragma once
// Reading a shortcut file (.lnk) of the Recent folder: what it points at.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dv {

inline constexpr uint32_t kTargetDirectory = 0x10;  // FILE_ATTRIBUTE_DIRECTORY

// What the shortcut file itself stores about its target; nothing is looked
// up on the disk, so a deleted target folder still reads as a folder.
struct ShortcutTarget {
  std::string description;
  // Empty when the shortcut has no file-system target (a printer, a virtual
  // folder); such a target counts as a document.
  std::string targetPath;
  uint32_t targetAttributes = 0;
  bool IsFolder() const { return (targetAttributes & kTargetDirectory) != 0; }
};

class ShortcutReader {
 public:
  virtual ~ShortcutReader() = default;
  // The stored target, without resolving it; none for a missing, damaged or
  // non-shortcut file. Fast: runs for every item each time a list fills.
  virtual std::optional<ShortcutTarget> Read(const std::string& shortcutPath) = 0;
  // Read for many files at once, in their order; a reader may spread the
  // work over threads. The calling thread is the one Read runs on.
  virtual std::vector<std::optional<ShortcutTarget>> ReadMany(
      const std::vector<std::string>& shortcutPaths) {
    std::vector<std::optional<ShortcutTarget>> targets;
    targets.reserve(shortcutPaths.size());
    for (const std::string& path : shortcutPaths) targets.push_back(Read(path));
    return targets;
  }
  // The target after resolving a moved one without asking the user, in its
  // short 8.3 form where the platform has one; none when the file cannot be
  // loaded or resolved. May take time on a slow or absent drive.
  virtual std::optional<std::string> ResolveTargetPath(const std::string& shortcutPath) = 0;
};

}  // namespace dv
