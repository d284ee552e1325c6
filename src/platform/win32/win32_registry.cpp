/*
 * Sets, deletes and reads named string values under the current user's Run key. Each call opens
 * the key afresh, and UniqueKey closes it on every return path. A missing key or value counts as
 * success for a delete and yields nullopt for a read.
 */
#include "platform/win32/win32_registry.h"

#include <windows.h>

#include <vector>

#include "platform/win32/wide.h"

namespace dv {
namespace {

// Owns one HKEY. Out exposes the slot for the open or create call to fill, and the destructor
// closes the key only if it was set.
class UniqueKey {
 public:
  UniqueKey() = default;
  ~UniqueKey() {
    if (key_) RegCloseKey(key_);
  }
  UniqueKey(const UniqueKey&) = delete;
  UniqueKey& operator=(const UniqueKey&) = delete;
  HKEY* Out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

// RegCreateKeyExW also creates the Run key when it is absent. The byte count includes the
// terminating NUL: "abc" gives (3+1)*2 = 8 bytes.
bool Win32Registry::SetRunValue(const std::string& name, const std::string& data) {
  UniqueKey key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      key.Out(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring wideData = Wide(data);
  const auto bytes = static_cast<DWORD>((wideData.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.get(), Wide(name).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(wideData.c_str()), bytes) == ERROR_SUCCESS;
}

// A missing key or value counts as already deleted, so repeated calls succeed.
bool Win32Registry::DeleteRunValue(const std::string& name) {
  UniqueKey key;
  const LONG opened = RegOpenKeyExW(HKEY_CURRENT_USER, kRunKeyPath, 0, KEY_SET_VALUE, key.Out());
  if (opened == ERROR_FILE_NOT_FOUND) return true;
  if (opened != ERROR_SUCCESS) return false;
  const LONG deleted = RegDeleteValueW(key.get(), Wide(name).c_str());
  return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

// Queries the size first and the data second. Only REG_SZ and REG_EXPAND_SZ are accepted, and
// expandable text comes back unexpanded. A zero-filled buffer one element longer than needed ends
// the text, e.g. 8 bytes give 5 elements. A value that grows between the two queries makes the
// second one fail, giving nullopt.
std::optional<std::string> Win32Registry::ReadRunValue(const std::string& name) {
  UniqueKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKeyPath, 0, KEY_QUERY_VALUE, key.Out()) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  const std::wstring wideName = Wide(name);
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(key.get(), wideName.c_str(), nullptr, &type, nullptr, &bytes) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key.get(), wideName.c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The stored data need not end with a NUL; the extra element provides one.
  return Narrow(std::wstring_view(buffer.data()));
}

}  // namespace dv
