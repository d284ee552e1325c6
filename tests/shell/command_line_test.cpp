/*
 * Checks the three steps that turn a command line into a start request. SplitArguments cuts text
 * into words at blanks and tabs, with quotes grouping words. SplitCommandLine also drops the first
 * word as the program. ParseStart recognises only one exact, lower-case switch given as the only
 * word.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, SplitsAtBlanksAndQuotesGroupThem) {
  // Quotes vanish wherever they open in a word and keep blanks inside it; an empty pair still
  // gives one empty word, and an unclosed quote runs to the end.
  const std::pair<const char*, Args> cases[] = {
      {"", {}},
      {"   ", {}},
      {"/a:C:\\Data", {"/a:C:\\Data"}},
      {"/a:C:\\My Folder", {"/a:C:\\My", "Folder"}},
      {"\"/a:C:\\My Folder\"", {"/a:C:\\My Folder"}},
      {"/a:\"C:\\My Folder\"", {"/a:C:\\My Folder"}},
      {"  one \t two  ", {"one", "two"}},
      {"\"\"", {""}},
      {"\"unclosed quote", {"unclosed quote"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(SplitArguments(text), expected) << text;
}

TEST(CommandLineTest, DropsTheProgramEvenWhenQuoted) {
  EXPECT_EQ(SplitCommandLine("\"C:\\Program Files\\Dirvane\\Dirvane.exe\" /showwelcome"),
            Args{"/showwelcome"});
  EXPECT_EQ(SplitCommandLine("Dirvane.exe"), Args{});
  EXPECT_EQ(SplitCommandLine(""), Args{});
}

TEST(CommandLineTest, OnlyASingleArgumentCountsAndTheTestsAreCaseSensitive) {
  struct Case {
    Args args;
    StartRequest request;
    std::string path;
  };
  // /a: with nothing after it still asks to add a favorite, with an empty path, while /a without
  // the colon asks for nothing.
  const Case cases[] = {
      {{"/a:C:\\Data"}, StartRequest::kAddFavorite, "C:\\Data"},
      {{"/a:"}, StartRequest::kAddFavorite, ""},
      {{"/a:C:\\My Folder"}, StartRequest::kAddFavorite, "C:\\My Folder"},
      {{"/A:C:\\Data"}, StartRequest::kNone, ""},
      {{"/a:C:\\My", "Folder"}, StartRequest::kNone, ""},
      {{"/showwelcome"}, StartRequest::kShowWelcome, ""},
      {{"/ShowWelcome"}, StartRequest::kNone, ""},
      {{"/showwelcome", "x"}, StartRequest::kNone, ""},
      {{"/a"}, StartRequest::kNone, ""},
      {{}, StartRequest::kNone, ""},
  };
  for (const Case& c : cases) {
    const ParsedStart parsed = ParseStart(c.args);
    EXPECT_EQ(parsed.request, c.request) << testing::PrintToString(c.args);
    EXPECT_EQ(parsed.path, c.path) << testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace dv
