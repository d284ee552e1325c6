#pragma once
// What the Explorer context-menu entry says and when it appears; kept apart
// from COM so the rules can be checked anywhere.

#include <cstddef>
#include <string_view>

namespace dv::extension {

inline constexpr std::string_view kMenuCaption = "Add folder to Dirvane Favorites";
inline constexpr std::string_view kVerbText = "Add folder to Dirvane favorites.";
inline constexpr std::string_view kHelpText = "Add selected folder to Dirvane favorites.";
inline constexpr char kMessageCaption[] = "DV Context Menu";
inline constexpr char kNotRunningText[] =
    "Dirvane 1.3 is not running.\rPlease start Dirvane 1.3 before adding Favorites.";
inline constexpr char kNoAnswerText[] =
    "Dirvane 1.3 did not answer.\rPlease try again when Dirvane 1.3 is ready.";

// The kinds of GetCommandString that carry text; the others copy nothing.
enum class CommandStringKind : unsigned {
  kVerbAnsi = 0,
  kHelpAnsi = 1,
  kVerbWide = 4,
  kHelpWide = 5,
};

// The text a kind asks for, empty for kinds without text.
std::string_view CommandString(unsigned kind);
bool IsWideCommandString(unsigned kind);

// The menu flags that ask only for the default verb, for verbs only or for
// no verbs; the explore flag alone still gets the entry.
inline constexpr unsigned kMenuFlagsDefaultOnly = 0x1;
inline constexpr unsigned kMenuFlagsVerbsOnly = 0x2;
inline constexpr unsigned kMenuFlagsExplore = 0x4;
inline constexpr unsigned kMenuFlagsNoVerbs = 0x8;
bool OffersMenuEntry(unsigned flags);

// The program reads a path of at most this many characters; a longer one is
// refused rather than cut to some other folder.
inline constexpr size_t kMaxSelectedPath = 259;
bool FitsSelectedPath(std::string_view path);

// Copies as much of text as fits, always followed by a NUL; nothing at all
// for a missing or empty buffer. Returns the characters copied.
template <class Char>
size_t CopyBounded(std::string_view text, Char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  const size_t count = text.size() < capacity - 1 ? text.size() : capacity - 1;
  for (size_t i = 0; i < count; ++i)
    buffer[i] = static_cast<Char>(static_cast<unsigned char>(text[i]));
  buffer[count] = Char{0};
  return count;
}

}  // namespace dv::extension
