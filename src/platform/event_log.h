#pragma once
// Where unattended work records what happened.

#include <string>

namespace dv {

class EventLog {
 public:
  virtual ~EventLog() = default;
  // Appends one entry; true when it was written.
  virtual bool LogEvent(const std::string& type, const std::string& description,
                        bool separator) = 0;
  // Turns on the status bar's new-warnings indicator.
  virtual void RaiseNewWarnings() = 0;
};

}  // namespace dv
