#pragma once
// The platform side of device notifications for a drive: an open handle of
// the drive's root folder, registered so that the system tells the program
// before the drive goes away.

#include <cstdint>

namespace dv {

inline constexpr intptr_t kInvalidRootHandle = -1;

class DeviceNotifier {
 public:
  virtual ~DeviceNotifier() = default;
  // Opens "X:\"; kInvalidRootHandle when it cannot.
  virtual intptr_t OpenRoot(char letter) = 0;
  virtual void CloseRoot(intptr_t handle) = 0;
  // Registers the handle with the device window; 0 when that failed.
  virtual intptr_t Register(intptr_t rootHandle) = 0;
  virtual bool Unregister(intptr_t registration) = 0;
};

}  // namespace dv
