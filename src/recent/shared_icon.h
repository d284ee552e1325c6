#pragma once
// Most shortcuts show the picture of their target's type: every folder the
// same, every document of one extension the same. Asking the shell for each
// row's own picture makes it open every shortcut and its target, about ten
// milliseconds a row under some shells, so a list asks once per type and
// keeps the answer. Targets whose files carry their own picture (programs,
// icon files, other shortcuts) are still asked one by one.

#include <optional>
#include <string>

#include "recent/shortcut_reader.h"

namespace dv {

// The key shared by every target of the same picture ("\\" for folders, the
// lower-case extension with its dot for documents, "." for none); nothing
// when the target has a picture of its own or no file-system path.
std::optional<std::string> SharedIconKey(const ShortcutTarget& target);

inline constexpr char kFolderIconKey[] = "\\";

}  // namespace dv
