#pragma once
// Names, version and special folders as Windows reports them.

#include <windows.h>

#include "platform/system_info_source.h"

namespace dv {

class Win32SystemInfo final : public SystemInfoSource {
 public:
  // owner: the window that owns the program's top-level windows, or none.
  explicit Win32SystemInfo(HWND owner = nullptr) : owner_(owner) {}
  std::string ComputerName() override;
  std::string UserName() override;
  bool Version(OsVersion& version) override;
  std::string SpecialFolderPath(int csidl) override;

 private:
  HWND owner_;
};

}  // namespace dv
