#pragma once
// What the program learns about the machine and the user at start-up.

#include <string>

namespace dv {

struct SystemInfo {
  std::string computerName;
  std::string userName;
  std::string windowsFolder;
  std::string systemFolder;
  std::string commonAppData;
  std::string appData;
  std::string favorites;
  std::string documents;
  std::string recent;
};

}  // namespace dv
