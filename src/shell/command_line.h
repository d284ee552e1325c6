#pragma once
// The program's command line: what a start asks for.

#include <string>
#include <string_view>
#include <vector>

namespace dv {

// Arguments after the program name: split at blanks, double quotes group
// blanks into one argument and are removed.
std::vector<std::string> SplitArguments(std::string_view arguments);
// The same for a whole command line whose first item is the program.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

enum class StartRequest {
  kNone,         // no argument, several, or one that means nothing
  kAddFavorite,  // "/a:" + path
  kShowWelcome,  // "/showwelcome"
};

struct ParsedStart {
  StartRequest request = StartRequest::kNone;
  std::string path;  // for kAddFavorite: the text after "/a:"
};

// Only a single argument is looked at; both tests are case-sensitive.
ParsedStart ParseStart(const std::vector<std::string>& arguments);

}  // namespace dv
