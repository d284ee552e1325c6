/*
 * Checks conversion between the Windows-1252 code page and UTF-8 and UTF-16. Each of the bytes 1
 * to 255 must round-trip through both encodings, and high bytes must map to their Unicode
 * characters. Text the code page cannot hold, or malformed UTF-8, makes the converter return false
 * and write a question mark for each bad character.
 */
#include "common/cp1252.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(Cp1252, EveryByteRoundTripsThroughUtf8AndUtf16) {
  std::string all;
  // Starts at 1, so the NUL byte is not part of the round trip.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string back;
  EXPECT_TRUE(Utf8ToCp1252(Cp1252ToUtf8(all), back));
  EXPECT_EQ(back, all);
  EXPECT_TRUE(Utf16ToCp1252(Cp1252ToUtf16(all), back));
  EXPECT_EQ(back, all);
}

TEST(Cp1252, HighBytesMapToTheirUnicodeCharacters) {
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");    // euro sign
  EXPECT_EQ(Cp1252ToUtf8("\x92"), "\xE2\x80\x99");    // right single quote
  EXPECT_EQ(Cp1252ToUtf8("Caf\xE9"), "Caf\xC3\xA9");  // e acute
  // The reverse single-character mapping turns U+0178 into byte 0x9F.
  EXPECT_EQ(CodePointToCp1252(U'\u0178'), 0x9F);
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* expected;
  } cases[] = {
      {"\xD0\x9C\xD0\xB8\xD1\x80", "???"},  // Cyrillic
      {"a\xE4\xB8\xAD"
       "b",
       "a?b"},                    // CJK
      {"\xF0\x9F\x98\x80", "?"},  // outside the BMP
      {"x\xC3", "x?"},            // truncated sequence
      {"\xC0\xAF", "?"},          // overlong encoding
      {"\xED\xA0\x80", "?"},      // UTF-8 encoded surrogate
  };
  // A truncated, overlong or surrogate sequence yields one question mark, the same as a character
  // the code page lacks.
  for (const Case& c : cases) {
    std::string out;
    EXPECT_FALSE(Utf8ToCp1252(c.utf8, out)) << c.utf8;
    EXPECT_EQ(out, c.expected) << c.utf8;
  }
  std::string out;
  EXPECT_FALSE(Utf16ToCp1252(u"\u4E2D\U0001F600", out));
  EXPECT_EQ(out, "??");
}

}  // namespace
}  // namespace dv
