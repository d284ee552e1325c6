#pragma once
// The library's owners beyond the GDI ones. It links no library of the
// program; the GDI owners are header-only and compiled in from
// platform/win32/gdi_objects.h.

#include <windows.h>
// after windows.h
#include <objidl.h>

#include <memory>
#include <type_traits>

#include "platform/win32/gdi_objects.h"

namespace dv::extension {

struct RegistryKeyDeleter {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueRegistryKey = std::unique_ptr<std::remove_pointer_t<HKEY>, RegistryKeyDeleter>;

// A storage medium handed out by a data object, released once.
class OwnedMedium {
 public:
  OwnedMedium() = default;
  ~OwnedMedium() {
    if (taken_) ReleaseStgMedium(&medium_);
  }
  OwnedMedium(const OwnedMedium&) = delete;
  OwnedMedium& operator=(const OwnedMedium&) = delete;
  // For the data object to fill; the medium counts as taken from then on.
  STGMEDIUM* Receive() {
    taken_ = true;
    return &medium_;
  }
  const STGMEDIUM& get() const { return medium_; }

 private:
  STGMEDIUM medium_{};
  bool taken_ = false;
};

}  // namespace dv::extension
