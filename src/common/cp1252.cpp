/*
 * Converts between Windows-1252 bytes and UTF-8 or UTF-16 text. Bytes 0x80 to 0x9F go through a
 * 32-entry table, and every other byte equals its own code point. Decoding maps each byte to a
 * code point and then encodes it. Encoding decodes each character, looks up its byte, and writes
 * '?' where no byte exists, returning false when that happens. Both directions copy plain ASCII
 * runs straight through.
 */
#include "common/cp1252.h"

#include <array>

namespace dv {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one to three bytes, for values up to 0xFFFF. That is enough for Cp1252ToCodePoint
// results, since no table entry or byte exceeds 0xFFFF. For example, 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; returns false for a malformed one
// (overlong, surrogate, out of range, truncated) and always advances i.
bool DecodeUtf8(std::string_view text, size_t& i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) {
    cp = lead;
    return true;
  }
  // The lead byte fixes the number of continuation bytes, its own payload bits and the smallest
  // value that length may encode. A stray continuation byte (0x80 to 0xBF) or a byte of 0xF8 or
  // above fails here, with one byte consumed.
  int extra;
  char32_t min;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, min = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, min = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, min = 0x10000, cp = lead & 0x07;
  } else {
    return false;
  }
  for (int k = 0; k < extra; ++k) {
    // On a missing or non-continuation byte, i stays at that byte, so the caller reads it again as
    // a new lead. For example, C3 41 yields '?' and then 'A'.
    if (i >= text.size()) return false;
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  // C0 80 decodes to 0, below the minimum 0x80, so it is rejected as overlong. ED A0 80 decodes to
  // 0xD800, a surrogate, and is also rejected.
  return cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
  // Byte 0x85 reads kHighTable[5]. Bytes outside 0x80..0x9F need no table.
  if (byte >= 0x80 && byte <= 0x9F) return kHighTable[byte - 0x80];
  return byte;
}

int CodePointToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  // Linear search of the 32 entries, where position k stands for byte 0x80 + k. Values in
  // 0x80..0x9F that the table does not hold get -1.
  for (size_t k = 0; k < kHighTable.size(); ++k) {
    if (kHighTable[k] == cp) return static_cast<int>(0x80 + k);
  }
  return -1;
}

void Cp1252ToUtf8(std::string_view text, std::string& out) {
  // Clearing keeps the buffer's capacity, so a reused out does not allocate again.
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    // Copy plain ASCII runs in one go; they are most of every name.
    size_t run = i;
    while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
    out.append(text.data() + i, run - i);
    if (run == text.size()) break;
    // Each non-ASCII byte becomes two or three UTF-8 bytes, and scanning resumes after it.
    AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(text[run])));
    i = run + 1;
  }
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  Cp1252ToUtf8(text, out);
  return out;
}

std::u16string Cp1252ToUtf16(std::string_view text) {
  std::u16string out;
  // Each byte yields exactly one char16_t, because every code point it maps to fits in 16 bits.
  out.reserve(text.size());
  for (char c : text)
    out += static_cast<char16_t>(Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

bool Utf8ToCp1252(std::string_view utf8, std::string& out) {
  out.clear();
  bool exact = true;
  for (size_t i = 0; i < utf8.size();) {
    // Plain ASCII runs are the common case in folder names.
    size_t run = i;
    while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
    out.append(utf8.data() + i, run - i);
    i = run;
    if (i == utf8.size()) break;
    char32_t cp;
    // One '?' is written per malformed sequence or unrepresentable character. A four-byte sequence
    // decodes above 0xFFFF, gets -1, and so becomes a single '?'.
    const int byte = DecodeUtf8(utf8, i, cp) ? CodePointToCp1252(cp) : -1;
    if (byte < 0) exact = false;
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return exact;
}

bool Utf16ToCp1252(std::u16string_view utf16, std::string& out) {
  out.clear();
  out.reserve(utf16.size());
  bool exact = true;
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    // A lone surrogate keeps its own value, which CodePointToCp1252 rejects, so it becomes '?'.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      ++i;  // a surrogate pair is one character, and never in the code page
      cp = 0x10000;
    }
    const int byte = CodePointToCp1252(cp);
    if (byte < 0) exact = false;
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return exact;
}

}  // namespace dv
