/*
 * Builds two 256-entry byte tables at compile time and maps text through them one byte at a time.
 * PrepareSearchText chooses between ASCII and ANSI lower-casing by testing the whole text. FoldMap
 * bakes the same steps into one table, so names can be mapped without that test.
 */
#include "search/text_folding.h"

namespace dv {
namespace {

// Starts as the identity; each fold call overwrites an inclusive byte range with one base letter,
// so a capital folds to a capital and bytes outside the ranges map to themselves.
constexpr std::array<unsigned char, 256> MakeAccentTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  const auto fold = [&t](int from, int to, char base) {
    for (int c = from; c <= to; ++c) t[c] = static_cast<unsigned char>(base);
  };
  fold(0xC0, 0xC6, 'A');
  fold(0xE0, 0xE6, 'a');
  fold(0xC8, 0xCB, 'E');
  fold(0xE8, 0xEB, 'e');
  fold(0xCC, 0xCF, 'I');
  fold(0xEC, 0xEF, 'i');
  fold(0xD2, 0xD6, 'O');
  fold(0xF2, 0xF6, 'o');
  fold(0xD9, 0xDC, 'U');
  fold(0xF9, 0xFC, 'u');
  return t;
}

constexpr std::array<unsigned char, 256> MakeAnsiLowerTable() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
  // The capitals in this range sit 32 below their small forms, just as A to Z do.
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) t[c] = static_cast<unsigned char>(c + 32);  // × has no small form
  }
  t[0x8A] = 0x9A;  // Š
  t[0x8C] = 0x9C;  // Œ
  t[0x8E] = 0x9E;  // Ž
  t[0x9F] = 0xFF;  // Ÿ
  return t;
}

constexpr auto kAccents = MakeAccentTable();
constexpr auto kAnsiLower = MakeAnsiLowerTable();

template <typename F>
std::string MapBytes(std::string_view text, F f) {
  // Copies first and rewrites in place, so the result always has the input's length.
  std::string out(text);
  for (char& c : out) c = static_cast<char>(f(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool IsExtended(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) > 128) return true;
  }
  return false;
}

unsigned char FoldAccentChar(unsigned char c) {
  return kAccents[c];
}
unsigned char AsciiLowerChar(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}
unsigned char AnsiLowerChar(unsigned char c) {
  return kAnsiLower[c];
}

std::string FoldAccents(std::string_view text) {
  return MapBytes(text, FoldAccentChar);
}
std::string AsciiLower(std::string_view text) {
  return MapBytes(text, AsciiLowerChar);
}
std::string AnsiLower(std::string_view text) {
  return MapBytes(text, AnsiLowerChar);
}

std::string PrepareSearchText(std::string_view text, bool ignoreCase, bool ignoreAccents) {
  const bool extended = IsExtended(text);
  std::string out(text);
  if (ignoreAccents && extended) out = FoldAccents(out);
  // With ignoreCase false the ASCII lower-casing still runs, so "ABC" becomes "abc" under every
  // setting; only bytes above 128 can keep their case.
  return ignoreCase && extended ? AnsiLower(out) : AsciiLower(out);
}

std::string PrepareCaptionForHighlight(std::string_view caption) {
  // Lower-cases before folding, the reverse of PrepareSearchText's order, and tests for extended
  // bytes on the lowered text.
  std::string out = AnsiLower(caption);
  return IsExtended(out) ? FoldAccents(out) : out;
}

FoldMap::FoldMap(bool ignoreCase, bool ignoreAccents) {
  for (int c = 0; c < 256; ++c) {
    unsigned char b = static_cast<unsigned char>(c);
    if (ignoreAccents) b = FoldAccentChar(b);
    map_[c] = ignoreCase ? AnsiLowerChar(b) : AsciiLowerChar(b);
  }
}

// Reads in[i] before writing out[i], so in and out may be the same buffer; out needs room for size
// bytes.
void FoldMap::Apply(const char* in, size_t size, char* out) const {
  for (size_t i = 0; i < size; ++i)
    out[i] = static_cast<char>(map_[static_cast<unsigned char>(in[i])]);
}

}  // namespace dv
