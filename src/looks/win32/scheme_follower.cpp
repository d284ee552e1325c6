#include "looks/win32/scheme_follower.h"

#include <commctrl.h>

#include <cwchar>

namespace dv {

bool SchemeFollower::Follow(bool force) {
  if (!force && !mark_.Outdated(current_) && windowBrush_) return false;
  mark_.Take(current_);
  taken_ = current_.Id();
  windowBrush_.reset(CreateSolidBrush(WindowBackground()));
  listBrush_.reset(CreateSolidBrush(ListBackground()));
  return true;
}

LRESULT SchemeFollower::ControlColour(UINT message, HDC dc, bool light) const {
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
      SetTextColor(dc, LabelText(light));
      SetBkColor(dc, WindowBackground());
      return reinterpret_cast<LRESULT>(WindowBrush());
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      SetTextColor(dc, LabelText());
      SetBkColor(dc, ListBackground());
      return reinterpret_cast<LRESULT>(ListBrush());
  }
  return 0;
}

void SchemeFollower::ColourDataControl(HWND control) const {
  wchar_t className[64] = {};
  GetClassNameW(control, className, 64);
  if (std::wcscmp(className, WC_LISTVIEWW) == 0) {
    ListView_SetBkColor(control, WindowBackground());
    ListView_SetTextBkColor(control, WindowBackground());
    ListView_SetTextColor(control, LabelText());
    InvalidateRect(control, nullptr, TRUE);
  } else if (std::wcscmp(className, WC_TREEVIEWW) == 0) {
    TreeView_SetBkColor(control, WindowBackground());
    TreeView_SetTextColor(control, LabelText());
    InvalidateRect(control, nullptr, TRUE);
  }
}

}  // namespace dv
