#pragma once
// Hands files, folders, programs and clipboard text to the platform.

#include <string>

namespace dv {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Asks the shell to "open" file with the given parameters; true when the
  // shell accepted it.
  virtual bool ShellOpen(const std::string& file, const std::string& parameters,
                         bool maximized) = 0;
  // Asks the shell for its search window on folder (the "find" verb), shown
  // normally; true when the shell accepted it.
  virtual bool ShellFind(const std::string& folder) = 0;
  // Starts a command line as a program: its first word is the program, the
  // rest its arguments, untouched. The program starts in currentFolder (our
  // own current folder when empty). True when the program started.
  virtual bool StartProgram(const std::string& commandLine, const std::string& currentFolder,
                            bool maximized) = 0;
  // Replaces the clipboard's contents with text; true when it holds it.
  virtual bool SetClipboardText(const std::string& text) = 0;
};

}  // namespace dv
