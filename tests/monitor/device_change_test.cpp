/*
 * Checks the decoding of device-change notifications from raw header bytes. Covers turning a unit
 * mask into drive indexes, reading volume and handle headers, honouring the header's own size
 * field when it is short, and which event codes are followed.
 */
#include "monitor/device_change.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dv {
namespace {

// Builds a 20-byte volume header: size at offset 0, type at 4, unit mask at 12 and flags at 16.
// Bytes 8 to 11 stay zero, and the default size of 18 ends just after the flags.
std::vector<std::byte> Volume(uint32_t mask, uint16_t flags, uint32_t size = 18) {
  std::vector<std::byte> b(20);
  const uint32_t type = kDbtDevtypVolume;
  std::memcpy(b.data(), &size, 4);
  std::memcpy(b.data() + 4, &type, 4);
  std::memcpy(b.data() + 12, &mask, 4);
  std::memcpy(b.data() + 16, &flags, 2);
  return b;
}

TEST(DeviceChange, EveryLetterOfTheUnitMaskCounts) {
  EXPECT_EQ(DrivesInUnitMask(0), std::vector<int>{});
  // Bit n gives drive index n, so 1u << 4 is index 4 and bit 0 is index 0.
  EXPECT_EQ(DrivesInUnitMask(1u << 4), std::vector<int>{4});
  EXPECT_EQ(DrivesInUnitMask((1u << 4) | (1u << 5) | 1u), (std::vector<int>{0, 4, 5}));
  EXPECT_EQ(DrivesInUnitMask(1u << 25), std::vector<int>{25});
  // Only bits 0 to 25 name drives; the six top bits yield nothing.
  EXPECT_EQ(DrivesInUnitMask(0xFC000000u), std::vector<int>{});  // no letters beyond Z:
}

TEST(DeviceChange, DecodesAVolumeHeader) {
  const DeviceChange c = DecodeDeviceChange(kDbtDeviceArrival, Volume(0x30, kDbtfMedia));
  EXPECT_EQ(c.event, kDbtDeviceArrival);
  EXPECT_EQ(c.deviceType, kDbtDevtypVolume);
  EXPECT_EQ(c.unitMask, 0x30u);
  EXPECT_EQ(c.volumeFlags, kDbtfMedia);
}

TEST(DeviceChange, DecodesAHandleHeader) {
  // Laid out as the system does: the handle on a pointer boundary after the
  // three 32-bit header fields, the registration right after it.
  std::vector<std::byte> b(64);
  const uint32_t size = 56, type = kDbtDevtypHandle;
  const intptr_t handle = 0x1234, registration = 0x5678;
  // After the three 32-bit fields, the handle starts at 16 on 64-bit builds because it is aligned
  // to 8 bytes, and at 12 on 32-bit builds.
  const size_t at = sizeof(void*) == 8 ? 16 : 12;
  std::memcpy(b.data(), &size, 4);
  std::memcpy(b.data() + 4, &type, 4);
  std::memcpy(b.data() + at, &handle, sizeof handle);
  std::memcpy(b.data() + at + sizeof handle, &registration, sizeof registration);
  const DeviceChange c = DecodeDeviceChange(kDbtDeviceQueryRemove, b);
  EXPECT_EQ(c.deviceType, kDbtDevtypHandle);
  EXPECT_EQ(c.handle, handle);
  EXPECT_EQ(c.registration, registration);
}

TEST(DeviceChange, ShortOrMissingHeadersGiveNoFields) {
  EXPECT_EQ(DecodeDeviceChange(kDbtDeviceArrival, {}).deviceType, 0u);
  // The size field says the header ends before the unit mask.
  const DeviceChange c = DecodeDeviceChange(kDbtDeviceArrival, Volume(0x30, 0, 12));
  EXPECT_EQ(c.deviceType, kDbtDevtypVolume);
  EXPECT_EQ(c.unitMask, 0u);
  EXPECT_EQ(DecodeDeviceChange(kDbtDeviceArrival, Volume(0x30, 0, 4)).deviceType, 0u);
}

TEST(DeviceChange, OnlyTheFiveDeviceEventsAreFollowed) {
  // Every code from arrival through remove-complete, inclusive, counts as followed.
  for (uint32_t e = kDbtDeviceArrival; e <= kDbtDeviceRemoveComplete; ++e) {
    EXPECT_TRUE(IsFollowedDeviceEvent(e));
  }
  EXPECT_FALSE(IsFollowedDeviceEvent(0x0007));  // DBT_DEVNODES_CHANGED
  EXPECT_FALSE(IsFollowedDeviceEvent(0x8005));
  EXPECT_FALSE(IsFollowedDeviceEvent(0x8006));
}

}  // namespace
}  // namespace dv
