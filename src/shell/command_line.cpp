/*
 * Splits argument text into items at spaces and tabs and reads a start request from them.
 * SplitArguments skips blanks and hands each item to NextItem, which advances the shared index
 * past it; SplitCommandLine drops the first item; ParseStart looks only at a lone argument.
 */
#include "shell/command_line.h"

namespace dv {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Reads one item starting at i (past leading blanks); quotes group and are
// dropped.
std::string NextItem(std::string_view text, size_t& i) {
  std::string item;
  bool quoted = false;
  // A double quote only toggles grouping, so an unmatched quote groups to the end of the text: `a
  // "b c` gives "a" and "b c".
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (IsBlank(c) && !quoted) {
      break;
    } else {
      item += c;
    }
  }
  return item;
}

}  // namespace

std::vector<std::string> SplitArguments(std::string_view arguments) {
  std::vector<std::string> items;
  size_t i = 0;
  while (true) {
    while (i < arguments.size() && IsBlank(arguments[i])) ++i;
    if (i >= arguments.size()) break;
    items.push_back(NextItem(arguments, i));
  }
  return items;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> items = SplitArguments(commandLine);
  if (!items.empty()) items.erase(items.begin());
  return items;
}

ParsedStart ParseStart(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return {};
  const std::string& argument = arguments[0];
  if (argument.compare(0, 3, "/a:") == 0) return {StartRequest::kAddFavorite, argument.substr(3)};
  if (argument == "/showwelcome") return {StartRequest::kShowWelcome, {}};
  return {};
}

}  // namespace dv
