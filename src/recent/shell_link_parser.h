#pragma once
// Reads what a shell link file (.lnk, the published Shell Link binary
// format) stores about its target straight from its bytes: the header's
// recorded attributes, the link info's local or network path, the
// description. Runs for every item each time a recent list fills, so it
// never resolves anything; any input, however damaged, is read safely.

#include <cstdint>
#include <string_view>

#include "recent/shortcut_reader.h"

namespace dv {

// Shell links are a few kilobytes; anything this big is not one.
inline constexpr size_t kLargestShellLink = 1 << 20;

enum class LinkParse {
  kNotALink,  // not a shell link, or damaged: no target
  kTarget,    // the target below is what the file stores
  kAskShell,  // a link whose target only the shell can tell (an ID list alone)
};

struct ParsedLink {
  LinkParse outcome = LinkParse::kNotALink;
  ShortcutTarget target;  // meaningful for kTarget only
  // False when the link names a target but records nothing of its kind (as
  // links saved by Wine's shell do): the attributes are then 0 and only a
  // look at the target can tell a folder.
  bool attributesRecorded = true;
};

ParsedLink ParseShellLink(std::string_view bytes);

}  // namespace dv
