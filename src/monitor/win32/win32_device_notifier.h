#pragma once
// Device notifications for drive roots on Windows, and the decoding of
// WM_DEVICECHANGE.

#include <windows.h>

#include "monitor/device_change.h"
#include "monitor/device_notifier.h"

namespace dv {

class Win32DeviceNotifier final : public DeviceNotifier {
 public:
  // deviceWindow receives the handle notifications (WM_DEVICECHANGE).
  explicit Win32DeviceNotifier(HWND deviceWindow) : window_(deviceWindow) {}

  intptr_t OpenRoot(char letter) override;
  void CloseRoot(intptr_t handle) override;
  intptr_t Register(intptr_t rootHandle) override;
  bool Unregister(intptr_t registration) override;

 private:
  HWND window_;
};

// The message's event and header, read as far as the header's size says.
DeviceChange DecodeDeviceChangeMessage(WPARAM wParam, LPARAM lParam);

}  // namespace dv
