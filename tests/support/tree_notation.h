#pragma once
// Folder trees as compact text for fixtures and assertions: "A(B,C(D)),E"
// is A holding B and C, C holding D, and E beside A. A name may carry
// markers after '#' ("Hidden#h"); each fixture says what its markers mean.

#include <string>
#include <string_view>
#include <vector>

namespace dv::test {

struct NotedFolder {
  std::string name;     // without its markers
  std::string markers;  // the letters after '#', empty when none
  int parent = -1;      // index of the enclosing folder in the list, -1 at the top
  int depth = 0;        // 0 at the top
};

// The folders in text order, each before what it holds. Throws
// std::invalid_argument on unbalanced parentheses, a '(' without a name
// before it or an empty name before a ','.
std::vector<NotedFolder> ParseTreeNotation(std::string_view text);

// The notation of folders listed as ParseTreeNotation gives them.
std::string FormatTreeNotation(const std::vector<NotedFolder>& folders);

}  // namespace dv::test
