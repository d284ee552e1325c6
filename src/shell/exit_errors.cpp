/*
 * Builds the text shown when the exit sequence fails, taking the error's kind from its runtime
 * type.
 */
#include "shell/exit_errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace dv {

std::string ExitErrorText(ExitCause cause, const std::string& kind, const std::string& text) {
  const char* where =
      cause == ExitCause::kSessionEnd ? "DV WMQueryEndSession Error " : "DV Exit Error ";
  return where + kind + " - \"" + text + "\".";
}

std::string ErrorKind(const std::exception& error) {
  const char* mangled = typeid(error).name();
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // If demangling fails, the mangled name is returned as it is; the demangled buffer is freed with
  // std::free.
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace dv
