#pragma once
// Accent and case folding of Windows-1252 text. Every operation maps one
// byte to one byte, so a position in a folded text is the same position in
// the original. The tables are fixed data: results never depend on the
// machine's locale.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dv {

// True when the text holds a byte above 128.
bool IsExtended(std::string_view text);

// Accented letters to their base letter, case kept (48 letters of
// Windows-1252); every other byte unchanged.
unsigned char FoldAccentChar(unsigned char c);
std::string FoldAccents(std::string_view text);

// A to Z only.
unsigned char AsciiLowerChar(unsigned char c);
std::string AsciiLower(std::string_view text);

// The Windows-1252 lower-casing: A to Z, the accented capitals and
// Š Œ Ž Ÿ to their small forms.
unsigned char AnsiLowerChar(unsigned char c);
std::string AnsiLower(std::string_view text);

// How the search compares text: accent folding (when on) for extended text,
// then the ANSI lower-casing when case is ignored and the text is extended,
// else the ASCII one.
std::string PrepareSearchText(std::string_view text, bool ignoreCase, bool ignoreAccents);

// How the result list prepares a caption to outline keywords, whatever the
// search settings: ANSI lower-casing, then accent folding when extended.
std::string PrepareCaptionForHighlight(std::string_view caption);

// PrepareSearchText as one byte map. Because the ASCII and ANSI lower-casing
// agree on bytes up to 128 and folding leaves them alone, the extended test
// never changes a byte's image, so names can be folded byte by byte.
class FoldMap {
 public:
  FoldMap(bool ignoreCase, bool ignoreAccents);
  unsigned char operator[](unsigned char c) const { return map_[c]; }
  void Apply(const char* in, size_t size, char* out) const;

 private:
  std::array<unsigned char, 256> map_{};
};

}  // namespace dv
