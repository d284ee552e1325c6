#pragma once
// The part of the action hooks that is plain Win32: the Shift key, the
// wait, the browser windows, the busy cursor and quiet critical errors. The
// main window derives from it and adds the drive and catalog hooks.

#include "actions/folder_actions.h"

namespace dv {

class Win32ActionHooks : public ActionHooks {
 public:
  bool IsShiftHeld() override;
  void Wait(int milliseconds) override;
  void RaiseBrowserWindows(const std::string& title) override;
  std::unique_ptr<ActionScope> BusyCursor() override;
  std::unique_ptr<ActionScope> QuietCriticalErrors() override;
};

}  // namespace dv
