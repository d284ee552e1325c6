/*
 * Opens a drive's root folder, registers that handle for device broadcasts to the window, and
 * unregisters it again. It also turns the window's device-change message parameters into a byte
 * span for the portable decoder. The static asserts pin the structure offsets that decoder reads,
 * on both 32-bit and 64-bit builds.
 */
#include "monitor/win32/win32_device_notifier.h"

#include <dbt.h>

#include <cstddef>

namespace dv {

// The portable decoder reads the same layout.
static_assert(offsetof(DEV_BROADCAST_HANDLE, dbch_handle) == (sizeof(void*) == 8 ? 16 : 12));
static_assert(offsetof(DEV_BROADCAST_HANDLE, dbch_hdevnotify) ==
              offsetof(DEV_BROADCAST_HANDLE, dbch_handle) + sizeof(void*));
static_assert(offsetof(DEV_BROADCAST_VOLUME, dbcv_unitmask) == 12);
static_assert(offsetof(DEV_BROADCAST_VOLUME, dbcv_flags) == 16);

intptr_t Win32DeviceNotifier::OpenRoot(char letter) {
  const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', 0};
  DWORD oldMode = 0;
  // Keeps the system from showing critical-error or open-file dialogs while an empty or absent
  // drive is opened; the earlier mode is restored right after.
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
  const HANDLE h = CreateFileW(
      root, FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
  SetThreadErrorMode(oldMode, nullptr);
  // A failed open comes back as kInvalidRootHandle, the value CloseRoot skips.
  return h == INVALID_HANDLE_VALUE ? kInvalidRootHandle : reinterpret_cast<intptr_t>(h);
}

void Win32DeviceNotifier::CloseRoot(intptr_t handle) {
  if (handle != kInvalidRootHandle) CloseHandle(reinterpret_cast<HANDLE>(handle));
}

intptr_t Win32DeviceNotifier::Register(intptr_t rootHandle) {
  DEV_BROADCAST_HANDLE filter{};
  filter.dbch_size = sizeof filter;
  filter.dbch_devicetype = DBT_DEVTYP_HANDLE;
  filter.dbch_handle = reinterpret_cast<HANDLE>(rootHandle);
  return reinterpret_cast<intptr_t>(
      RegisterDeviceNotificationW(window_, &filter, DEVICE_NOTIFY_WINDOW_HANDLE));
}

bool Win32DeviceNotifier::Unregister(intptr_t registration) {
  return UnregisterDeviceNotification(reinterpret_cast<HDEVNOTIFY>(registration)) != 0;
}

DeviceChange DecodeDeviceChangeMessage(WPARAM wParam, LPARAM lParam) {
  const auto event = static_cast<uint32_t>(wParam);
  // Events without a payload, or ones not followed, are decoded without reading lParam at all.
  if (lParam == 0 || !IsFollowedDeviceEvent(event)) return DecodeDeviceChange(event, {});
  const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
  const auto* bytes = reinterpret_cast<const std::byte*>(header);
  // The span covers exactly the dbch_size bytes that the broadcast header declares.
  return DecodeDeviceChange(event, std::span<const std::byte>(bytes, header->dbch_size));
}

}  // namespace dv
