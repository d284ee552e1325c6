/*
 * Rules for a shell menu extension: which verb or help text a command-string request gets, whether
 * a menu entry is offered for the given flags, and whether a selected path has an acceptable
 * length.
 */
#include "extension/menu_rules.h"

namespace dv::extension {

std::string_view CommandString(unsigned kind) {
  switch (static_cast<CommandStringKind>(kind)) {
    case CommandStringKind::kVerbAnsi:
    case CommandStringKind::kVerbWide:
      return kVerbText;
    case CommandStringKind::kHelpAnsi:
    case CommandStringKind::kHelpWide:
      return kHelpText;
  }
  // Any kind outside the four listed gets an empty view.
  return {};
}

bool IsWideCommandString(unsigned kind) {
  return kind == static_cast<unsigned>(CommandStringKind::kVerbWide) ||
         kind == static_cast<unsigned>(CommandStringKind::kHelpWide);
}

bool OffersMenuEntry(unsigned flags) {
  constexpr unsigned kLowFlags =
      kMenuFlagsDefaultOnly | kMenuFlagsVerbsOnly | kMenuFlagsExplore | kMenuFlagsNoVerbs;
  // An entry is offered when none of the four flags is set, or whenever the explore flag is set;
  // for example, default-only alone gives false.
  return (flags & kLowFlags) == 0 || (flags & kMenuFlagsExplore) != 0;
}

bool FitsSelectedPath(std::string_view path) {
  // Empty paths and paths longer than kMaxSelectedPath are refused, while a path of exactly that
  // length passes.
  return !path.empty() && path.size() <= kMaxSelectedPath;
}

}  // namespace dv::extension
