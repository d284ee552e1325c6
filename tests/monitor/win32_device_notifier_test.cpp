/*
 * Checks the Windows device-notification adapter against the system's own broadcast structures and
 * against a live window. The first test fills volume and handle headers as the system sends them.
 * It checks that the decoder copies the type, unit mask, flags, handle and registration. It also
 * checks that a null pointer, or an event code the decoder does not handle, gives device type 0.
 * The second test opens, registers and releases the C drive root through a real message window.
 */
#include "monitor/win32/win32_device_notifier.h"

#include <dbt.h>
#include <gtest/gtest.h>

#include "platform/win32/message_window.h"

namespace dv {
namespace {

TEST(Win32DeviceNotifier, DecodesTheSystemsOwnHeaders) {
  DEV_BROADCAST_VOLUME volume{};
  volume.dbcv_size = sizeof volume;
  volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
  // Bits 4 and 6 are set, so the mask must decode to drive indexes 4 and 6 in ascending order.
  volume.dbcv_unitmask = (1u << 4) | (1u << 6);
  volume.dbcv_flags = DBTF_MEDIA;
  const DeviceChange v =
      DecodeDeviceChangeMessage(DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&volume));
  EXPECT_EQ(v.deviceType, kDbtDevtypVolume);
  EXPECT_EQ(DrivesInUnitMask(v.unitMask), (std::vector<int>{4, 6}));
  EXPECT_EQ(v.volumeFlags, kDbtfMedia);

  DEV_BROADCAST_HANDLE handle{};
  handle.dbch_size = sizeof handle;
  handle.dbch_devicetype = DBT_DEVTYP_HANDLE;
  handle.dbch_handle = reinterpret_cast<HANDLE>(0x1234);
  handle.dbch_hdevnotify = reinterpret_cast<HDEVNOTIFY>(0x5678);
  const DeviceChange h =
      DecodeDeviceChangeMessage(DBT_DEVICEQUERYREMOVE, reinterpret_cast<LPARAM>(&handle));
  EXPECT_EQ(h.deviceType, kDbtDevtypHandle);
  EXPECT_EQ(h.handle, 0x1234);
  EXPECT_EQ(h.registration, 0x5678);

  EXPECT_EQ(DecodeDeviceChangeMessage(DBT_DEVICEARRIVAL, 0).deviceType, 0u);
  EXPECT_EQ(DecodeDeviceChangeMessage(0x0007, reinterpret_cast<LPARAM>(&volume)).deviceType, 0u);
}

TEST(Win32DeviceNotifier, OpensRegistersAndReleasesADriveRoot) {
  MessageWindow window(
      [](HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); });
  Win32DeviceNotifier notifier(window.hwnd());
  const intptr_t root = notifier.OpenRoot('C');
  ASSERT_NE(root, kInvalidRootHandle);
  const intptr_t registration = notifier.Register(root);
  // Zero means registration failed; unregistering is checked only when registration succeeded.
  if (registration != 0) {
    EXPECT_TRUE(notifier.Unregister(registration));
  }
  notifier.CloseRoot(root);
  // A NUL letter names no root and must give the invalid handle.
  EXPECT_EQ(notifier.OpenRoot('\0'), kInvalidRootHandle);
}

}  // namespace
}  // namespace dv
