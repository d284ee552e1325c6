#pragma once
// The command lines the folder actions build from the options.

#include <string>
#include <string_view>

namespace dv {

struct LaunchCommand {
  std::string program;
  std::string arguments;
};

// FileExplorer / FileSearchApp: the program is the text before the first
// "/", the arguments are the text from it, a comma and the quoted path; with
// no "/" the arguments are the quoted path alone. The program loses its
// surrounding blanks and one pair of surrounding quotes.
LaunchCommand SplitCommand(std::string_view option, std::string_view path);

// CommandShell, the path in double quotes, then " && " and the drive letter
// with ":" when there is one (letter 0: none, as for UNC paths). The quotes
// keep & ^ ( ) and blanks in folder names from being read by the command
// interpreter.
std::string CommandPromptLine(std::string_view commandShell, std::string_view path, char letter);

}  // namespace dv
