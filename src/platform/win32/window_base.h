#pragma once
// The one window base: a C++ object that owns a window and handles its
// messages. The base registers each class once, binds the object to its
// window from WM_NCCREATE on (so the owner sees WM_CREATE and WM_NCCALCSIZE),
// lets go of it at WM_NCDESTROY, and passes every message in between to the
// owner's HandleMessage.

#include <windows.h>

namespace dv {

// How a class of windows looks; the procedure is always the base's.
struct WindowClass {
  const wchar_t* name = nullptr;
  UINT style = 0;
  LPCWSTR cursor = MAKEINTRESOURCEW(32512);  // IDC_ARROW; null for none
  HBRUSH background = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
};

// Registers a class whose procedure hands messages to their Window owner.
// Later calls with the same name find it registered and return true.
bool RegisterWindowClass(const WindowClass& windowClass);

// Where and how a window is created.
struct WindowPlacement {
  DWORD exStyle = 0;
  const wchar_t* caption = L"";
  DWORD style = 0;
  int x = 0, y = 0, width = 0, height = 0;
  HWND parent = nullptr;
  HMENU menuOrId = nullptr;
};

class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Null before Create and after the window is gone.
  HWND Handle() const { return window_; }

 protected:
  Window() = default;
  // Destroys a window that is still there; its last messages go to the
  // default procedure, since the owner is already half gone. An owner that
  // wants to see WM_DESTROY calls DestroyOwnWindow in its own destructor.
  virtual ~Window();

  // Registers the class when needed and creates the window; false when the
  // window could not be made.
  bool Create(const WindowClass& windowClass, const WindowPlacement& placement);
  void DestroyOwnWindow();

  // Called for every message from WM_NCCREATE to WM_NCDESTROY.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window_, message, wParam, lParam);
  }

 private:
  friend LRESULT CALLBACK WindowBaseProcedure(HWND, UINT, WPARAM, LPARAM);
  HWND window_ = nullptr;
};

}  // namespace dv
