/*
 * Declares the Registry implementation; all three methods work on the single key path below.
 */
#pragma once
// The registry seam on HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run.

#include "platform/registry.h"

namespace dv {

// Relative to HKEY_CURRENT_USER.
inline constexpr wchar_t kRunKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class Win32Registry final : public Registry {
 public:
  bool SetRunValue(const std::string& name, const std::string& data) override;
  bool DeleteRunValue(const std::string& name) override;
  std::optional<std::string> ReadRunValue(const std::string& name) override;
};

}  // namespace dv
