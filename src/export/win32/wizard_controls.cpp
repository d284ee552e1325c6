/*
 * Win32 helpers for the wizard windows. They create child controls and place the window, both
 * scaled from 96-dpi design sizes through ScaleForWindow, and they read or set a button's check
 * state.
 */
#include "export/win32/wizard_controls.h"

#include "platform/win32/gdi_objects.h"

namespace dv {

HWND WizardControls::Add(const wchar_t* kind, const wchar_t* text, DWORD style, int x, int y,
                         int width, int height, int id) const {
  const auto s = [this](int designed) { return ScaleForWindow(window_, designed); };
  // The id becomes the child-window id through the menu parameter, and WS_CHILD and WS_VISIBLE are
  // always added to the given style.
  const HWND child = CreateWindowExW(
      0, kind, text, WS_CHILD | WS_VISIBLE | style, s(x), s(y), s(width), s(height), window_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  // Gives the control the wizard's font; FALSE asks for no immediate redraw.
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return child;
}

void CentreWizardWindow(HWND window, int width, int height) {
  // AdjustWindowRectEx grows the scaled client rectangle by the frame and caption of the window's
  // styles, so the client area keeps its designed size.
  RECT frame{0, 0, ScaleForWindow(window, width), ScaleForWindow(window, height)};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  const int w = frame.right - frame.left;
  const int h = frame.bottom - frame.top;
  // Centres the window on the primary screen, keeps it topmost and does not activate it.
  SetWindowPos(window, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, SWP_NOACTIVATE);
}

bool IsChecked(HWND button) {
  // Only BST_CHECKED counts, so an indeterminate state reads as false.
  return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND button, bool checked) {
  SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace dv
