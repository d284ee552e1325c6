#pragma once
// The device-change notification (WM_DEVICECHANGE) in portable form: its
// event, and the fields of the broadcast header that the program uses,
// decoded from the header's bytes as the system lays them out.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "monitor/device_notifier.h"

namespace dv {

enum : uint32_t {
  kDbtDeviceArrival = 0x8000,
  kDbtDeviceQueryRemove = 0x8001,
  kDbtDeviceQueryRemoveFailed = 0x8002,
  kDbtDeviceRemovePending = 0x8003,
  kDbtDeviceRemoveComplete = 0x8004,
};

enum : uint32_t {
  kDbtDevtypVolume = 2,
  kDbtDevtypHandle = 6,
};

enum : uint16_t {
  kDbtfMedia = 1,  // a medium came or went, the drive stayed
  kDbtfNet = 2,    // a network volume
};

struct DeviceChange {
  uint32_t event = 0;
  uint32_t deviceType = 0;  // 0 when the message carried no header
  // Volume notifications: bit 0 = A: ... bit 25 = Z:.
  uint32_t unitMask = 0;
  uint16_t volumeFlags = 0;
  // Handle notifications: the handle registered and its registration.
  intptr_t handle = kInvalidRootHandle;
  intptr_t registration = 0;
};

// The five events the program follows.
bool IsFollowedDeviceEvent(uint32_t event);

// Every slot whose bit is set, A: first; bits above Z: mean no drive.
std::vector<int> DrivesInUnitMask(uint32_t unitMask);

// Reads the header (its first field is its size in bytes; a header that is
// shorter than its kind needs gives only the device type). Handle headers
// hold pointer-sized fields, laid out for this build's pointer size.
DeviceChange DecodeDeviceChange(uint32_t event, std::span<const std::byte> header);

}  // namespace dv
