#pragma once
// Every key of DV_Options.XML as one row: where it is written, how it is
// spelled, which value it holds, its default, and what a bad value read from
// the file becomes. The reader, the writer and the defaults all walk this
// table.

#include <array>
#include <climits>
#include <optional>
#include <string>
#include <variant>

#include "settings/options.h"

namespace dv {

// The sections of the file in the order they are written; the last three are
// written empty.
inline constexpr char kSectionGeneral[] = "General";
inline constexpr char kSectionDiskTreeSearch[] = "DiskTreeSearch";
inline constexpr std::array<const char*, 5> kOptionSections = {
    kSectionGeneral, kSectionDiskTreeSearch, "Favorites", "RecentFolders", "RecentDocs"};

// The remembered window bounds that Load found in range while
// RememberFormSizeAndPosition was on; the window takes these in place of its
// designed ones.
struct RememberedBounds {
  std::optional<int> left, top, height, width;
};

// Where the reader accepts a key.
enum class KeyScope {
  kOwnSection,
  kAnySection,  // a few keys are read in whichever section holds them
};

// Booleans read "true" or "false" in any letter case; anything else is
// repaired to the default.
struct BooleanValue {
  bool Options::*member;
  bool defaultValue;
};

// What a number that the rule does not take becomes.
enum class Rejected {
  kDefault,          // the default, without rewriting the file
  kDefaultRepaired,  // the default, and the file is rewritten
  kUnchanged,        // the value held before the key was read
  kStoredOnly,       // stored, but not remembered for the window
};

// Text that is not a whole decimal number is always repaired to the default.
// A number is taken when it lies in [low, high] (and passes valid, when
// there is one), whatever the switches read before or after it: a value that
// only matters while a switch is on is kept for when it is turned on. A
// remembered window bound takes the window's place only while the switch
// rememberedWhileOn, read before it, is on.
struct IntegerValue {
  int Options::*member;
  int defaultValue;
  int low = INT_MIN;
  int high = INT_MAX;
  bool (*valid)(int) = nullptr;
  bool Options::*rememberedWhileOn = nullptr;
  Rejected rejected = Rejected::kDefault;
  std::optional<int> RememberedBounds::*remembered = nullptr;
};

// The two command lines default to a program in one of these folders.
enum class DefaultFolder { kNone, kWindows, kSystem };

enum class TextRule {
  kAnyText,
  kDefaultInAnyCase,  // only the default's spelling in any letter case; else repaired
};

struct TextValue {
  std::string Options::*member;
  DefaultFolder folder;
  const char* defaultValue;  // after the folder, when there is one
  TextRule rule = TextRule::kAnyText;
};

struct OptionKey {
  const char* section;  // where it is written
  const char* name;     // exactly as the file spells it
  std::variant<BooleanValue, IntegerValue, TextValue> value;
  KeyScope scope = KeyScope::kOwnSection;
  bool inDefaultFile = true;  // the default file leaves a few keys out
};

// Every key in file order.
extern const std::array<OptionKey, 36> kOptionKeys;

// The row of a key read in a section, or null when the reader ignores it.
// Both names compare case-sensitively.
const OptionKey* FindOptionKey(std::string_view section, std::string_view name);

// The text of an option's value as the file holds it.
std::string OptionText(const Options& options, const OptionKey& key);

}  // namespace dv
