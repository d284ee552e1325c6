#pragma once
// DV_EVENTS.TXT: the tab-separated log that unattended catalog work appends
// to, and the status bar's new-warnings indicator.

#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/event_log.h"
#include "platform/file_system.h"
#include "platform/launcher.h"
#include "platform/user_dialogs.h"

namespace dv {

inline constexpr char kEventLogFileName[] = "DV_EVENTS.TXT";
inline constexpr char kEventInfo[] = "INFO";
inline constexpr char kEventWarning[] = "WARNING";

struct EventLogEnvironment {
  FileSystem& fs;
  Clock& clock;
  UserDialogs& dialogs;
  std::string folder;  // the event log folder
  std::string computerName;
  std::string userName;
};

// The header written when the file is created (12 lines, CR LF each).
std::string EventLogHeader(const std::string& creationDateTime, const std::string& computerName,
                           const std::string& userName);

// One entry: the event line, and the separator line when asked for.
std::string EventLogEntry(const std::string& dateTime, const std::string& userName,
                          const std::string& type, const std::string& description, bool separator);

class EventLogFile final : public EventLog {
 public:
  explicit EventLogFile(EventLogEnvironment env) : env_(std::move(env)) {}

  std::string Path() const;

  bool LogEvent(const std::string& type, const std::string& description, bool separator) override;
  void RaiseNewWarnings() override;
  void ClearNewWarnings();
  bool HasNewWarnings() const { return newWarnings_; }
  // Called whenever the indicator changes, so the status bar repaints.
  void SetIndicatorChanged(std::function<void()> callback) { changed_ = std::move(callback); }

  // Shows the file in the shell's program for text files; true when it
  // opened. The caller clears the indicator then.
  bool OpenLogFile(Launcher& launcher);

 private:
  std::string NowText();
  void ShowIoError(const char* code, const IoError& error);

  EventLogEnvironment env_;
  bool newWarnings_ = false;
  std::function<void()> changed_;
};

}  // namespace dv
