#include "platform/win32/win32_launcher.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "platform/win32/wide.h"

namespace dv {

bool Win32Launcher::ShellOpen(const std::string& file, const std::string& parameters,
                              bool maximized) {
  const std::wstring wideFile = Wide(file);
  const std::wstring wideParameters = Wide(parameters);
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", wideFile.c_str(),
                                         wideParameters.empty() ? nullptr : wideParameters.c_str(),
                                         nullptr, maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
  // ShellExecute's documented success test: a value above 32.
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace dv
