#pragma once
// Shortcut files read from their own bytes, and through the shell's link
// object (IShellLinkW and IPersistFile) for what only it can tell and for
// resolving. The calling thread must have COM initialised, as the program's
// main thread has.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "recent/shortcut_reader.h"

namespace dv {

class Win32ShortcutReader final : public ShortcutReader {
 public:
  std::optional<ShortcutTarget> Read(const std::string& shortcutPath) override;
  std::optional<std::string> ResolveTargetPath(const std::string& shortcutPath) override;
  // The files' own bytes read on a few threads at once.
  std::vector<std::optional<ShortcutTarget>> ReadMany(
      const std::vector<std::string>& shortcutPaths) override;

  // The same through the shell's link object alone, for links whose bytes
  // do not tell their target.
  std::optional<ShortcutTarget> ReadThroughShell(const std::wstring& path);
};

// The target attributes recorded in a shell link's header, when the file
// starts like one (header size 0x4C and the link class id) and has a size a
// shortcut can have; none otherwise, so anything else is turned away before
// the shell's parser sees it.
std::optional<uint32_t> StoredTargetAttributes(const std::wstring& path);

}  // namespace dv
