/*
 * Win32 versions of the plain hooks. Each scope takes its effect when built and gives it back when
 * destroyed, so the action holds it only as long as it keeps the returned pointer.
 */
#include "actions/win32/win32_action_hooks.h"

#include <windows.h>

#include "actions/win32/browser_windows.h"
#include "platform/win32/error_mode.h"

namespace dv {
namespace {

class BusyCursorScope final : public ActionScope {
 public:
  // SetCursor returns the cursor it replaced, which the destructor puts back.
  BusyCursorScope()
      : previous_(SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)))) {}
  ~BusyCursorScope() override { SetCursor(previous_); }

 private:
  HCURSOR previous_;
};

// Its only member is a QuietErrorMode, so whatever that sets up lasts exactly as long as the
// scope.
class QuietErrorScope final : public ActionScope {
  QuietErrorMode quiet_;
};

}  // namespace

// The state when the command's message was made: Shift held with the click.
bool Win32ActionHooks::IsShiftHeld() {
  // GetKeyState sets the high bit of its SHORT result when the key is down, which makes the value
  // negative.
  return GetKeyState(VK_SHIFT) < 0;
}

void Win32ActionHooks::Wait(int milliseconds) {
  Sleep(static_cast<DWORD>(milliseconds));
}

void Win32ActionHooks::RaiseBrowserWindows(const std::string& title) {
  dv::RaiseBrowserWindows(title);
}

std::unique_ptr<ActionScope> Win32ActionHooks::BusyCursor() {
  return std::make_unique<BusyCursorScope>();
}

std::unique_ptr<ActionScope> Win32ActionHooks::QuietCriticalErrors() {
  return std::make_unique<QuietErrorScope>();
}

}  // namespace dv
