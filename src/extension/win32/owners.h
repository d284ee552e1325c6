#pragma once
// The library's own owners for the handles it takes: it links no code of
// the program, so it keeps these few beside it.

#include <windows.h>
// after windows.h
#include <objidl.h>

#include <memory>
#include <type_traits>

namespace dv::extension {

struct GdiObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <typename T>
using UniqueGdi = std::unique_ptr<std::remove_pointer_t<T>, GdiObjectDeleter>;
using UniqueFont = UniqueGdi<HFONT>;
using UniqueBitmap = UniqueGdi<HBITMAP>;

struct MemoryDcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using UniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcDeleter>;

struct RegistryKeyDeleter {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueRegistryKey = std::unique_ptr<std::remove_pointer_t<HKEY>, RegistryKeyDeleter>;

// Selects an object into a device context for one scope.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A borrowed device context's colours, modes and selections, put back when
// the scope ends.
class SavedDcState {
 public:
  explicit SavedDcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedDcState() {
    if (saved_ != 0) RestoreDC(dc_, saved_);
  }
  SavedDcState(const SavedDcState&) = delete;
  SavedDcState& operator=(const SavedDcState&) = delete;

 private:
  HDC dc_;
  int saved_;
};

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
