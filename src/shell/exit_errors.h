#pragma once
// What the user reads when the exit sequence fails: the error's kind and its
// own text, in the pattern of the program's other technical errors.

#include <exception>
#include <string>

namespace dv {

enum class ExitCause {
  kExit,        // confirmed exit, Restart, the exit request
  kSessionEnd,  // Windows shutting down or the user logging off
};

// "DV Exit Error <kind> - "<text>"." or "DV WMQueryEndSession Error ...".
std::string ExitErrorText(ExitCause cause, const std::string& kind, const std::string& text);

// The kind of a caught error as its type reads in the source
// ("std::bad_alloc").
std::string ErrorKind(const std::exception& error);

}  // namespace dv
