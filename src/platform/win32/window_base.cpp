/*
 * Connects the Win32 window procedure to Window objects. Create passes this as the creation
 * parameter, and WindowBaseProcedure stores it in GWLP_USERDATA on WM_NCCREATE. Each later message
 * is routed to HandleMessage until WM_NCDESTROY unlinks the object. Messages that arrive with no
 * stored owner go to DefWindowProcW.
 */
#include "platform/win32/window_base.h"

namespace dv {

// Messages that come before WM_NCCREATE, or for windows made without an owner, find no user data
// and get the default handling.
LRESULT CALLBACK WindowBaseProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* owner = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    if (owner) {
      owner->window_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
  }
  auto* owner = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!owner) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The owner hears of the end first, then lets go of the handle.
    const LRESULT result = owner->HandleMessage(message, wParam, lParam);
    // Once the user data is cleared, any later message for this handle falls to DefWindowProcW.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    owner->window_ = nullptr;
    return result;
  }
  return owner->HandleMessage(message, wParam, lParam);
}

// An already registered class is reused as it stands, whatever its style.
// ERROR_CLASS_ALREADY_EXISTS also counts as success. The cursor is loaded from the system's set
// because the instance passed is null.
bool RegisterWindowClass(const WindowClass& windowClass) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, windowClass.name, &existing)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = windowClass.style;
  wc.lpfnWndProc = WindowBaseProcedure;
  wc.hInstance = instance;
  wc.hCursor = windowClass.cursor ? LoadCursorW(nullptr, windowClass.cursor) : nullptr;
  wc.hbrBackground = windowClass.background;
  wc.hIcon = windowClass.icon;
  wc.hIconSm = windowClass.smallIcon;
  wc.lpszClassName = windowClass.name;
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Unlinks before DestroyWindow so that WM_DESTROY and WM_NCDESTROY go to DefWindowProcW and not
// into a derived object whose part is already destroyed.
Window::~Window() {
  if (!window_) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  window_ = nullptr;
}

// window_ is set inside WM_NCCREATE, not from the return value. If creation fails after that,
// WM_NCDESTROY clears it again.
bool Window::Create(const WindowClass& windowClass, const WindowPlacement& placement) {
  if (!RegisterWindowClass(windowClass)) return false;
  const HWND created =
      CreateWindowExW(placement.exStyle, windowClass.name, placement.caption, placement.style,
                      placement.x, placement.y, placement.width, placement.height, placement.parent,
                      placement.menuOrId, GetModuleHandleW(nullptr), this);
  return created != nullptr;
}

void Window::DestroyOwnWindow() {
  if (window_) DestroyWindow(window_);  // WM_NCDESTROY clears window_
}

// The base answers every message with the default procedure; derived classes override this and
// fall back to DefaultHandling.
LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
