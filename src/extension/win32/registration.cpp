/*
 * Writes and removes the COM registration under HKEY_CLASSES_ROOT: the class key with its
 * InprocServer32 path and apartment threading model, and the program id linked to the class both
 * ways. The key paths are built from kClassIdText and kProgramId by the helpers below, so
 * registering and unregistering address the same keys.
 */
#include "extension/win32/registration.h"

#include <string>

#include "extension/win32/module_state.h"
#include "extension/win32/owners.h"

namespace dv::extension {

namespace {

std::wstring ClassKey() {
  return std::wstring(L"CLSID\\") + kClassIdText;
}
std::wstring ServerKey() {
  return ClassKey() + L"\\InprocServer32";
}
std::wstring ProgramIdKey() {
  return ClassKey() + L"\\ProgID";
}
std::wstring ProgramClassKey() {
  return std::wstring(kProgramId) + L"\\Clsid";
}

bool SetText(const std::wstring& key, const wchar_t* name, const std::wstring& data) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &opened, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const UniqueRegistryKey owned(opened);
  // REG_SZ sizes count bytes, including the terminating NUL: "Apartment" is 9 characters, so 20
  // bytes.
  const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(opened, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                        bytes) == ERROR_SUCCESS;
}

bool DeleteKey(const std::wstring& key) {
  const LSTATUS status = RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
  // A key that is already missing counts as removed.
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

// The library's full path; its short form when it holds a blank, for hosts
// that split the server path at blanks. Empty when the path cannot be had.
std::wstring ServerPath() {
  // A result equal to the buffer size means the name was cut off, so it is treated as a failure.
  std::wstring path(32768, L'\0');
  const DWORD length =
      GetModuleFileNameW(ThisModule(), path.data(), static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) return {};
  path.resize(length);
  if (path.find(L' ') == std::wstring::npos) return path;
  std::wstring shortPath(32768, L'\0');
  const DWORD shortLength =
      GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
  // When no short form can be had, the full path with its blank is still registered.
  if (shortLength == 0 || shortLength >= shortPath.size()) return path;
  shortPath.resize(shortLength);
  return shortPath;
}

}  // namespace

HRESULT RegisterServer() {
  const std::wstring server = ServerPath();
  if (server.empty()) return E_FAIL;
  // The chain stops at the first failed write, and keys written before it stay in place.
  const bool written = SetText(ClassKey(), nullptr, L"") && SetText(ServerKey(), nullptr, server) &&
                       SetText(ServerKey(), L"ThreadingModel", L"Apartment") &&
                       SetText(kProgramId, nullptr, L"") &&
                       SetText(ProgramClassKey(), nullptr, kClassIdText) &&
                       SetText(ProgramIdKey(), nullptr, kProgramId);
  return written ? S_OK : E_FAIL;
}

HRESULT UnregisterServer() {
  // Every key is tried, in this order, even after one failed.
  bool removed = DeleteKey(ProgramIdKey());
  // Subkeys go before their parents, ProgID and InprocServer32 before the class key and Clsid
  // before the program id key, because RegDeleteKeyW does not remove a key that still has subkeys.
  removed = DeleteKey(ProgramClassKey()) && removed;
  removed = DeleteKey(kProgramId) && removed;
  removed = DeleteKey(ServerKey()) && removed;
  removed = DeleteKey(ClassKey()) && removed;
  return removed ? S_OK : E_FAIL;
}

}  // namespace dv::extension
