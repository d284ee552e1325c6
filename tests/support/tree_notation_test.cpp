/*
 * Tests the tree notation by listing each parsed folder as name[#markers]@parent:depth. It checks
 * that formatted text matches the text it was parsed from, including a chain 3000 deep, and that
 * malformed text throws std::invalid_argument.
 */
#include "support/tree_notation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace dv::test {
namespace {

// Each folder as name[#markers]@parent:depth, in the parser's order.
std::string Listed(const std::string& text) {
  std::string out;
  for (const NotedFolder& f : ParseTreeNotation(text)) {
    if (!out.empty()) out += ' ';
    out += f.name + (f.markers.empty() ? "" : "#" + f.markers) + "@" + std::to_string(f.parent) +
           ":" + std::to_string(f.depth);
  }
  return out;
}

TEST(TreeNotation, ParsesFoldersBeforeWhatTheyHold) {
  // The last two cases show that empty parentheses and a trailing comma are accepted and add no
  // folder.
  const struct {
    const char* text;
    const char* listed;
  } cases[] = {
      {"", ""},
      {"A", "A@-1:0"},
      {"A(B,C(D)),E", "A@-1:0 B@0:1 C@0:1 D@2:2 E@-1:0"},
      {"A(B(C(D)))", "A@-1:0 B@0:1 C@1:2 D@2:3"},
      {"Hidden#h(in),notes.txt#f,Both#hs", "Hidden#h@-1:0 in@0:1 notes.txt#f@-1:0 Both#hs@-1:0"},
      {"Program Files(caf\xE9)", "Program Files@-1:0 caf\xE9@0:1"},
      {"A(),B", "A@-1:0 B@-1:0"},
      {"A,B,", "A@-1:0 B@-1:0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Listed(c.text), c.listed) << c.text;
}

TEST(TreeNotation, FormatsWhatItParses) {
  for (const char* text : {"A", "A(B,C(D)),E", "A(B(C(D)))", "X#h(Y#s,Z),W#f", "a(b),c(d(e)),f"}) {
    EXPECT_EQ(FormatTreeNotation(ParseTreeNotation(text)), text);
  }
  // A chain 3000 deep; parser and formatter track depth with vectors and loops, so nothing here
  // recurses.
  std::string deep;
  for (int i = 0; i < 3000; ++i) deep += "d(";
  deep += "leaf" + std::string(3000, ')');
  EXPECT_EQ(FormatTreeNotation(ParseTreeNotation(deep)), deep);
}

TEST(TreeNotation, RefusesTextThatCannotMeanOneTree) {
  // Unclosed and stray parentheses, '(' with no name, empty entries around ',' and a name right
  // after ')'.
  for (const char* text : {"A(B", "A)", "A(B))", "(B)", "A,(B)", ",A", "A,,B", "A(B)C"}) {
    EXPECT_THROW(ParseTreeNotation(text), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace dv::test
