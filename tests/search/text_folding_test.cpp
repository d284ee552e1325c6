/*
 * Checks the byte-level text folding helpers: accent folding, ASCII and ANSI lowering, the
 * extended-byte test, and the preparation of search and highlight text. Worked examples fix single
 * results, and a count pins the size of the accent table. A seeded random test checks that the
 * single FoldMap byte pass gives what the step-by-step reference functions give for all four
 * combinations of ignore-case and ignore-accents.
 */
#include "search/text_folding.h"

#include <gtest/gtest.h>

#include <random>

#include "reference_search.h"

namespace dv {
namespace {

TEST(TextFoldingTest, WorkedExamples) {
  EXPECT_EQ(FoldAccents("Cr\xE8me Br\xFBl\xE9"
                        "e"),
            "Creme Brulee");
  EXPECT_EQ(AsciiLower(FoldAccents("Cr\xE8me Br\xFBl\xE9"
                                   "e")),
            "creme brulee");
  // AsciiLower leaves bytes outside ASCII unchanged, while AnsiLower lowers them too, so the two
  // results differ only in the first byte.
  EXPECT_EQ(AsciiLower("\xC9"
                       "COLE"),
            "\xC9"
            "cole");
  EXPECT_EQ(AnsiLower("\xC9"
                      "COLE"),
            "\xE9"
            "cole");
  EXPECT_EQ(FoldAccents("\xC9"
                        "COLE"),
            "ECOLE");
  EXPECT_EQ(AsciiLower(FoldAccents("\xC9"
                                   "COLE")),
            "ecole");
  EXPECT_EQ(AnsiLower(FoldAccents("\xC9"
                                  "COLE")),
            "ecole");
  EXPECT_EQ(FoldAccents("\xD1"
                        "and\xFA"),
            "\xD1"
            "andu");
  EXPECT_EQ(FoldAccents(""), "");
  EXPECT_EQ(AnsiLower("\x8A\x8C\x8E\x9F\xD7\xDE"), "\x9A\x9C\x9E\xFF\xD7\xFE");
}

TEST(TextFoldingTest, TableHoldsExactlyTheFortyEightLetters) {
  int folded = 0;
  for (int c = 0; c < 256; ++c) {
    const auto b = static_cast<unsigned char>(c);
    if (FoldAccentChar(b) != b) ++folded;
  }
  EXPECT_EQ(folded, 48);
  // Left open by the design and kept unfolded, like the letters it names.
  for (unsigned char c : {0xC7, 0xE7, 0xDD, 0xFD, 0xD1, 0xF1, 0xD8, 0xF8, 0xDF, 0x9F, 0xFF}) {
    EXPECT_EQ(FoldAccentChar(c), c) << int{c};
  }
}

TEST(TextFoldingTest, ExtendedMeansAbove128) {
  EXPECT_FALSE(IsExtended("plain \x80"));  // 128 itself is not above 128
  EXPECT_TRUE(IsExtended("caf\xE9"));
  EXPECT_FALSE(IsExtended(""));
}

// The byte map that the scan uses gives what the literal sequence gives,
// for every setting, on texts with and without extended bytes.
TEST(TextFoldingTest, FoldMapAgreesWithTheSequenceOfOperations) {
  // A fixed seed keeps the 8000 generated cases the same on every run.
  std::mt19937 rng(7);
  for (int setting = 0; setting < 4; ++setting) {
    const bool ignoreCase = (setting & 1) != 0;
    const bool ignoreAccents = (setting & 2) != 0;
    const FoldMap map(ignoreCase, ignoreAccents);
    for (int i = 0; i < 2000; ++i) {
      // Texts are 0 to 5 bytes long, with about half the bytes random and the rest uppercase
      // letters. Every third text is masked to 7 bits, so the path without extended bytes is
      // tested too.
      std::string text(rng() % 6, ' ');
      for (char& c : text) c = static_cast<char>(rng() % 2 ? rng() % 256 : 'A' + rng() % 26);
      if (i % 3 == 0) {
        for (char& c : text) c = static_cast<char>(c & 0x7F);
      }
      std::string mapped(text.size(), ' ');
      map.Apply(text.data(), text.size(), mapped.data());
      std::string expected = text;
      const bool extended = reference::IsExtended(text);
      // Accents fold and ANSI lowering applies only when the text has an extended byte. Otherwise
      // ASCII lowering is applied, even when case is not ignored.
      if (ignoreAccents && extended) expected = reference::FoldAccents(expected);
      expected =
          ignoreCase && extended ? reference::AnsiLower(expected) : reference::AsciiLower(expected);
      ASSERT_EQ(mapped, expected) << "setting " << setting;
      ASSERT_EQ(PrepareSearchText(text, ignoreCase, ignoreAccents), expected);
    }
  }
}

TEST(TextFoldingTest, HighlightPreparationLowersThenFolds) {
  EXPECT_EQ(PrepareCaptionForHighlight("C:\\\xC9T\xC9"), "c:\\ete");
  EXPECT_EQ(PrepareCaptionForHighlight("Docs"), "docs");
}

}  // namespace
}  // namespace dv
