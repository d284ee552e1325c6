/*
 * Writes and deletes the registry value named kRunValueName that starts the program at log-on, its
 * data the quoted program path, and beeps after clearing when a beep is given.
 */
#include "settings/run_at_startup.h"

namespace dv {

std::string RunValueData(const std::string& programPath) {
  return "\"" + programPath + "\"";
}

bool SetRunAtStartup(Registry& registry, const std::string& programPath) {
  return registry.SetRunValue(kRunValueName, RunValueData(programPath));
}

void ClearRunAtStartup(Registry& registry, const std::function<void()>& beep) {
  registry.DeleteRunValue(kRunValueName);
  if (beep) beep();
}

}  // namespace dv
