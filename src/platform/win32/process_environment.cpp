/*
 * Reads environment variables and the program's path through the W functions and narrows the
 * results to Windows-1252.
 */
#include "platform/win32/process_environment.h"

#include <windows.h>

#include <vector>

#include "platform/win32/wide.h"

namespace dv {

std::string EnvironmentText(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::vector<wchar_t> value(size);
  const DWORD got = GetEnvironmentVariableW(name, value.data(), size);
  // The first call's size counts the terminator and this call's result does not, so got >= size
  // means the value grew between the calls.
  if (got == 0 || got >= size) return {};
  return Narrow(std::wstring_view(value.data(), got));
}

std::string ProgramPath() {
  std::vector<wchar_t> path(MAX_PATH);
  while (true) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) return Narrow(std::wstring_view(path.data(), n));
    // A full buffer means the path may be cut off, so the buffer doubles, 260 to 520, and the call
    // is retried.
    path.resize(path.size() * 2);
  }
}

}  // namespace dv
