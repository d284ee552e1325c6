#pragma once
// The facts about the machine and the user that the program reads once at
// start-up.

#include <cstdint>
#include <string>

namespace dv {

// The platform's version record (GetVersionEx).
struct OsVersion {
  uint32_t platformId = 0;  // 1 for the Windows 9x family, 2 for NT
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  std::string servicePack;  // szCSDVersion
};

// Shell special folders by their CSIDL number.
enum : int {
  kFolderPersonal = 5,
  kFolderFavorites = 6,
  kFolderRecent = 8,
  kFolderAppData = 26,
  kFolderCommonAppData = 35,
  kFolderWindows = 36,
  kFolderSystem = 37,
};

class SystemInfoSource {
 public:
  virtual ~SystemInfoSource() = default;
  // Empty when the platform cannot tell.
  virtual std::string ComputerName() = 0;
  virtual std::string UserName() = 0;
  virtual bool Version(OsVersion& version) = 0;
  // File-system path of a special folder; empty when it has none.
  virtual std::string SpecialFolderPath(int csidl) = 0;
};

}  // namespace dv
