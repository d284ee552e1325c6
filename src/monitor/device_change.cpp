/*
 * Decodes a device-change broadcast header from raw bytes, bounding every read by both the
 * header's declared size and the bytes actually given, and lists the drive indexes set in a
 * volume's unit mask.
 */
#include "monitor/device_change.h"

#include <algorithm>
#include <cstring>

namespace dv {
namespace {

template <typename T>
bool Read(std::span<const std::byte> bytes, size_t offset, T& value) {
  // Written as a subtraction so a large offset cannot wrap the sum; a short read leaves value as
  // it was.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return true;
}

constexpr size_t kHeaderBytes = 12;  // size, device type, reserved
// Rounds 12 up to pointer alignment: 16 with 8-byte pointers, 12 with 4-byte ones.
constexpr size_t kHandleOffset = (kHeaderBytes + sizeof(void*) - 1) / sizeof(void*) * sizeof(void*);

}  // namespace

bool IsFollowedDeviceEvent(uint32_t event) {
  return event >= kDbtDeviceArrival && event <= kDbtDeviceRemoveComplete;
}

std::vector<int> DrivesInUnitMask(uint32_t unitMask) {
  std::vector<int> drives;
  for (int i = 0; i < 26; ++i) {
    // Bit i is drive index i: mask 5, with bits 0 and 2 set, gives {0, 2}.
    if (unitMask & (uint32_t{1} << i)) drives.push_back(i);
  }
  return drives;
}

DeviceChange DecodeDeviceChange(uint32_t event, std::span<const std::byte> header) {
  DeviceChange change;
  change.event = event;
  uint32_t size = 0;
  if (!Read(header, 0, size) || size < kHeaderBytes) return change;
  header = header.first(std::min<size_t>(size, header.size()));
  Read(header, 4, change.deviceType);
  if (change.deviceType == kDbtDevtypVolume) {
    Read(header, kHeaderBytes, change.unitMask);
    Read(header, kHeaderBytes + 4, change.volumeFlags);
  } else if (change.deviceType == kDbtDevtypHandle) {
    Read(header, kHandleOffset, change.handle);
    Read(header, kHandleOffset + sizeof(void*), change.registration);
  }
  return change;
}

}  // namespace dv
