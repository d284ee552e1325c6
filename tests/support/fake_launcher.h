#pragma once
// Records what the program asked the shell to open.

#include <vector>

#include "platform/launcher.h"

namespace dv::test {

struct OpenRequest {
  std::string file, parameters;
  bool maximized;
};

class FakeLauncher final : public Launcher {
 public:
  std::vector<OpenRequest> opened;
  bool succeed = true;

  bool ShellOpen(const std::string& file, const std::string& parameters, bool maximized) override {
    opened.push_back({file, parameters, maximized});
    return succeed;
  }
};

}  // namespace dv::test
