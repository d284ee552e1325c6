#pragma once
// Hands files and programs to the platform shell.

#include <string>

namespace dv {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Asks the shell to "open" file with the given parameters; true when the
  // shell accepted it.
  virtual bool ShellOpen(const std::string& file, const std::string& parameters,
                         bool maximized) = 0;
};

}  // namespace dv
