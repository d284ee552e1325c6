/*
 * Keeps one window in step with the current scheme. Apply compares the window's SchemeMark with
 * the CurrentScheme; on a change it records the new scheme, recolours the tree and list views
 * under the window, runs onRecolour and repaints. Between changes, Scheme() reports the taken
 * scheme, brushes are cached per scheme, and WM_ERASEBKGND and WM_CTLCOLOR* are answered from it,
 * choosing field or window colours by the control's class. The light-label mark is a window
 * property keyed by one global atom.
 */
#include "looks/win32/scheme_follower.h"

#include <commctrl.h>

namespace dv {
namespace {

// The light mark's property, by an atom of its own: marking a window adds no
// reference to a string atom (the mark goes with the window).
LPCWSTR LightProperty() {
  // Added once on first use and reused for every window; the atom is passed in place of a property
  // name.
  static const ATOM atom = GlobalAddAtomW(L"DvSchemeLightLabel");
  return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom));  // MAKEINTATOM, wide
}

// The scheme of windows made without one: Blue for good.
const CurrentScheme& FixedBlue() {
  // A default CurrentScheme is Blue; being static, it outlives any follower holding a reference to
  // it.
  static const CurrentScheme blue;
  return blue;
}

// Asked at every control's paint: no allocation. Class names of interest
// are ASCII; anything else matches none.
SchemeSurface SurfaceOf(HWND control) {
  wchar_t wide[64] = {};
  const int length = GetClassNameW(control, wide, 64);
  char name[64] = {};
  // Non-ASCII characters become '?', so such a name matches no known class; a failed lookup gives
  // length 0, an empty name and kWindow.
  for (int i = 0; i < length; ++i) name[i] = wide[i] < 128 ? static_cast<char>(wide[i]) : '?';
  return SurfaceOfClass(std::string_view(name, static_cast<size_t>(length > 0 ? length : 0)));
}

BOOL CALLBACK ColourChild(HWND child, LPARAM follower) {
  reinterpret_cast<const SchemeFollower*>(follower)->ColourDataControl(child);
  // TRUE keeps the enumeration going over every descendant.
  return TRUE;
}

}  // namespace

SchemeFollower::SchemeFollower(const CurrentScheme* current)
    : current_(current ? *current : FixedBlue()) {}

const ColorScheme& SchemeFollower::Scheme() const {
  return SchemeOf(mark_.Taken().value_or(current_.Id()));
}

void SchemeFollower::MakeBrushes() const {
  // Rebuilt only when the shown scheme differs from the one the brushes were made for; the null
  // check covers the first call, when brushScheme_ holds Blue without a brush.
  if (windowBrush_ && brushScheme_ == Scheme().id) return;
  brushScheme_ = Scheme().id;
  windowBrush_.reset(CreateSolidBrush(WindowBackground()));
  listBrush_.reset(CreateSolidBrush(ListBackground()));
}

HBRUSH SchemeFollower::WindowBrush() const {
  MakeBrushes();
  return windowBrush_.get();
}

HBRUSH SchemeFollower::ListBrush() const {
  MakeBrushes();
  return listBrush_.get();
}

bool SchemeFollower::Apply(HWND window, bool force) {
  if (!force && !mark_.Outdated(current_)) return false;
  mark_.Take(current_);
  // A null window still records the scheme as taken, so a later unforced Apply with the same
  // scheme does nothing.
  if (!window) return true;
  ColourDataControl(window);
  EnumChildWindows(window, ColourChild, reinterpret_cast<LPARAM>(this));
  // onRecolour runs after the data views are recoloured and before the redraw, so its own pictures
  // and colours appear in the same repaint.
  if (onRecolour) onRecolour();
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  return true;
}

LRESULT SchemeFollower::ControlColour(UINT message, HDC dc, HWND control) const {
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      break;
    default:
      return 0;
  }
  // A read-only or disabled edit field asks as a label does; it is a field
  // all the same.
  const bool field =
      message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ||
      (message == WM_CTLCOLORSTATIC && control && SurfaceOf(control) == SchemeSurface::kField);
  if (field) {
    SetTextColor(dc, LabelText());
    SetBkColor(dc, ListBackground());
    return reinterpret_cast<LRESULT>(ListBrush());
  }
  SetTextColor(dc, LabelText(control && IsLightLabel(control)));
  SetBkColor(dc, WindowBackground());
  return reinterpret_cast<LRESULT>(WindowBrush());
}

void SchemeFollower::ColourDataControl(HWND control) const {
  if (!control || SurfaceOf(control) != SchemeSurface::kDataView) return;
  wchar_t name[64] = {};
  GetClassNameW(control, name, 64);
  // Only tree and list views get past the surface check, so anything that is not a tree view is
  // treated as a list view.
  if (lstrcmpiW(name, WC_TREEVIEWW) == 0) {
    TreeView_SetBkColor(control, WindowBackground());
    TreeView_SetTextColor(control, LabelText());
  } else {
    ListView_SetBkColor(control, WindowBackground());
    ListView_SetTextBkColor(control, WindowBackground());
    ListView_SetTextColor(control, LabelText());
  }
  InvalidateRect(control, nullptr, TRUE);
}

bool SchemeFollower::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   LRESULT& result) {
  if (message == WM_ACTIVATE) {
    if (LOWORD(wParam) != WA_INACTIVE) Apply(window);
    // Returning false leaves WM_ACTIVATE to the window's own handling; deactivation takes nothing.
    return false;
  }
  return Answer(window, message, wParam, lParam, result);
}

bool SchemeFollower::Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result) const {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(window, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, WindowBrush());
      // Nonzero tells the system the background is erased.
      result = 1;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      result =
          ControlColour(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
      return true;
  }
  return false;
}

void MarkLightLabel(HWND label) {
  SetPropW(label, LightProperty(), reinterpret_cast<HANDLE>(1));
}

bool IsLightLabel(HWND label) {
  return GetPropW(label, LightProperty()) != nullptr;
}

}  // namespace dv
