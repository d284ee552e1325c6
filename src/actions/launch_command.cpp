/*
 * Builds the program and argument text for the folder actions from the option strings, splitting
 * at the first "/" and wrapping the path in double quotes.
 */
#include "actions/launch_command.h"

#include "common/ascii.h"

namespace dv {

LaunchCommand SplitCommand(std::string_view option, std::string_view path) {
  const std::string quoted = "\"" + std::string(path) + "\"";
  const size_t slash = option.find('/');
  std::string_view program = TrimBlanks(option.substr(0, slash));
  if (program.size() >= 2 && program.front() == '"' && program.back() == '"') {
    program = program.substr(1, program.size() - 2);
  }
  LaunchCommand command{std::string(program), quoted};
  if (slash != std::string_view::npos) {
    const std::string_view prefix = option.substr(slash);
    // For example option "explorer.exe /e" and path "D:\Work" give program "explorer.exe" and
    // arguments "/e,"D:\Work"". A slash followed only by blanks leaves the quoted path alone.
    if (!TrimBlanks(prefix).empty()) command.arguments = std::string(prefix) + "," + quoted;
  }
  return command;
}

std::string CommandPromptLine(std::string_view commandShell, std::string_view path, char letter) {
  std::string line = std::string(commandShell) + "\"" + std::string(path) + "\"";
  if (letter != 0) line += std::string(" && ") + letter + ":";
  return line;
}

}  // namespace dv
