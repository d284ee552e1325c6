#pragma once
// Shortcut files read through the shell's link object (IShellLinkW and
// IPersistFile). The calling thread must have COM initialised, as the
// program's main thread has.

#include <cstdint>
#include <optional>
#include <string>

#include "recent/shortcut_reader.h"

namespace dv {

class Win32ShortcutReader final : public ShortcutReader {
 public:
  std::optional<ShortcutTarget> Read(const std::string& shortcutPath) override;
  std::optional<std::string> ResolveTargetPath(const std::string& shortcutPath) override;
};

// The target attributes recorded in a shell link's header, when the file
// starts like one (header size 0x4C and the link class id) and has a size a
// shortcut can have; none otherwise, so anything else is turned away before
// the shell's parser sees it.
std::optional<uint32_t> StoredTargetAttributes(const std::wstring& path);

}  // namespace dv
