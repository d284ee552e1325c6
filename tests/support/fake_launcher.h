/*
 * Records every shell request in public vectors, in call order, and answers with the matching
 * success flag, which a test sets before the call. Calls sums all four lists, so a test can check
 * that nothing was opened, started or copied at all.
 */
#pragma once
// Records what the program asked the shell to open, start or copy.

#include <string>
#include <vector>

#include "platform/launcher.h"

namespace dv::test {

struct OpenRequest {
  std::string file, parameters;
  bool maximized;
};

struct StartRequest {
  std::string commandLine, currentFolder;
  bool maximized;
};

class FakeLauncher final : public Launcher {
 public:
  std::vector<OpenRequest> opened;
  std::vector<std::string> found;  // folders given to the "find" verb
  std::vector<StartRequest> started;
  std::vector<std::string> copied;
  bool succeed = true;  // ShellOpen
  bool findSucceeds = true;
  bool startSucceeds = true;
  bool copySucceeds = true;

  bool ShellOpen(const std::string& file, const std::string& parameters, bool maximized) override {
    opened.push_back({file, parameters, maximized});
    return succeed;
  }
  bool ShellFind(const std::string& folder) override {
    found.push_back(folder);
    return findSucceeds;
  }
  bool StartProgram(const std::string& commandLine, const std::string& currentFolder,
                    bool maximized) override {
    started.push_back({commandLine, currentFolder, maximized});
    return startSucceeds;
  }
  bool SetClipboardText(const std::string& text) override {
    copied.push_back(text);
    return copySucceeds;
  }
  // Failed requests are recorded too, so they count here.
  int Calls() const {
    return static_cast<int>(opened.size() + found.size() + started.size() + copied.size());
  }
};

}  // namespace dv::test
