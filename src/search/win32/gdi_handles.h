#pragma once
// The Find Folder panel's owners beyond the shared GDI ones: its windows
// and the hourglass.

#include <windows.h>

#include <memory>
#include <type_traits>

#include "platform/win32/gdi_objects.h"

namespace dv {

struct WindowDeleter {
  void operator()(HWND window) const {
    if (window && IsWindow(window)) DestroyWindow(window);
  }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

// The hourglass for the length of a command.
class WaitCursor {
 public:
  WaitCursor() : old_(SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)))) {}  // IDC_WAIT
  ~WaitCursor() { SetCursor(old_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR old_;
};

}  // namespace dv
