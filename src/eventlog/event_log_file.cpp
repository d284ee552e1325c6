/*
 * Writes DV_EVENTS.TXT, a tab-separated log with CR LF line ends, and holds the new-warnings flag
 * for the status bar. LogEvent writes the header once when the file is missing, then appends one
 * entry. Each write goes through the FileSystem in the environment, and each failure is shown as a
 * system message. RaiseNewWarnings and ClearNewWarnings set the flag and call the change callback.
 */
#include "eventlog/event_log_file.h"

namespace dv {
namespace {

constexpr char kCrLf[] = "\r\n";
constexpr char kErrorCaption[] = "DV_EVENTS.TXT Error";
// The kind named in the I/O error messages: the type that carries the error.
constexpr char kIoErrorKind[] = "IoError";

}  // namespace

std::string EventLogHeader(const std::string& creationDateTime, const std::string& computerName,
                           const std::string& userName) {
  // There are twelve lines: a 33-dash line, a 34-dash line and two 80-dash lines around the column
  // titles, with blank lines between.
  const std::string lines[] = {
      std::string(33, '-'),
      "Dirvane Events Log File",
      " ",
      "Creation Date: " + creationDateTime,
      "Computer Name: " + computerName,
      "User Name: " + userName,
      std::string(34, '-'),
      "",
      std::string(80, '-'),
      "DATE\t\tTIME\tUSER\tEVENT TYPE\tEVENT DESCRIPTION",
      std::string(80, '-'),
      "",
  };
  std::string header;
  for (const std::string& line : lines) header += line + kCrLf;
  return header;
}

std::string EventLogEntry(const std::string& dateTime, const std::string& userName,
                          const std::string& type, const std::string& description, bool separator) {
  // Two tabs separate the type from the description, for example "d t\tuser\tINFO\t\ttext\r\n".
  std::string entry = dateTime + '\t' + userName + '\t' + type + "\t\t" + description + kCrLf;
  // A line holding a lone CR ends a group of entries of one task.
  if (separator) entry += std::string("\r") + kCrLf;
  return entry;
}

std::string EventLogFile::Path() const {
  return JoinPath(env_.folder, kEventLogFileName);
}

std::string EventLogFile::NowText() {
  const LocalDateTime now = env_.clock.Now();
  return env_.clock.FormatShortDate(now) + " " + env_.clock.FormatLongTime(now);
}

void EventLogFile::ShowIoError(const char* code, const IoError& error) {
  env_.dialogs.ShowSystemMessage(
      std::string(code) + " - Event Log File I/O Error " + kIoErrorKind + " - " + error.message,
      kErrorCaption, kSystemOk);
}

bool EventLogFile::LogEvent(const std::string& type, const std::string& description,
                            bool separator) {
  // If the file is missing, NowText is called twice, once for the header and once for the entry,
  // so the two timestamps can differ.
  const std::string path = Path();
  IoError error;
  // The header is appended too: a file that only seemed missing (a passing
  // access error) keeps every line it already holds.
  if (!env_.fs.FileExists(path) &&
      !env_.fs.AppendToFile(path, EventLogHeader(NowText(), env_.computerName, env_.userName),
                            error)) {
    // "ELFC" marks a failed header write and "ELFA" a failed entry write. Either failure stops the
    // call with false.
    ShowIoError("ELFC", error);
    return false;
  }
  if (!env_.fs.AppendToFile(
          path, EventLogEntry(NowText(), env_.userName, type, description, separator), error)) {
    ShowIoError("ELFA", error);
    return false;
  }
  return true;
}

void EventLogFile::RaiseNewWarnings() {
  newWarnings_ = true;
  // The callback runs on every call, even when the flag already had that value.
  if (changed_) changed_();
}

void EventLogFile::ClearNewWarnings() {
  newWarnings_ = false;
  if (changed_) changed_();
}

bool EventLogFile::OpenLogFile(Launcher& launcher) {
  const std::string path = Path();
  // A missing file gets a message and is not created here.
  if (!env_.fs.FileExists(path)) {
    env_.dialogs.ShowSystemMessage("Event Log File [" + path + "] does not exist on this system.",
                                   "Event Log File Not Found", kSystemIconInformation);
    return false;
  }
  if (!launcher.ShellOpen(path, path, true)) {
    env_.dialogs.ShowSystemMessage("Could Not start Notepad with [" + path + "]", "File Open Error",
                                   kSystemOk);
    return false;
  }
  return true;
}

}  // namespace dv
