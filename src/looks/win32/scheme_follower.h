#pragma once
// A window's hold on the colour scheme in force: it takes the scheme when
// created and again whenever it becomes active after a change, and answers
// its controls' colour questions (WM_CTLCOLOR*) from it.
//
//   SchemeFollower scheme_{app.scheme};
//   case WM_ACTIVATE: if (LOWORD(wParam) != WA_INACTIVE && scheme_.Follow()) Recolour();
//   case WM_CTLCOLORSTATIC: ... return scheme_.ControlColour(message, dc, light);
//
// The main window calls Follow(true) at a quick change: it takes the scheme
// at once, even the same one again.

#include <windows.h>

#include "looks/color_scheme.h"
#include "platform/win32/gdi_objects.h"

namespace dv {

constexpr COLORREF ToColorRef(Rgb colour) {
  return RGB(colour.red, colour.green, colour.blue);
}

class SchemeFollower {
 public:
  explicit SchemeFollower(const CurrentScheme& current) : current_(current) {}

  // Takes the scheme in force when it differs from the one taken last (or
  // always, when forced); true when the window has to recolour.
  bool Follow(bool force = false);
  const ColorScheme& Scheme() const { return SchemeOf(taken_); }

  HBRUSH WindowBrush() const { return windowBrush_.get(); }
  HBRUSH ListBrush() const { return listBrush_.get(); }
  COLORREF WindowBackground() const { return ToColorRef(Scheme().windowBackground); }
  COLORREF ListBackground() const { return ToColorRef(Scheme().listBackground); }
  COLORREF LabelText(bool light = false) const {
    return ToColorRef(light ? Scheme().lightLabelText : Scheme().labelText);
  }

  // The answer to WM_CTLCOLORSTATIC and WM_CTLCOLORBTN (labels and check
  // boxes on the window background), WM_CTLCOLOREDIT and WM_CTLCOLORLISTBOX
  // (the list background); 0 for any other message.
  LRESULT ControlColour(UINT message, HDC dc, bool light = false) const;

  // List views and tree views take the window background and the label
  // colour; other windows are left alone.
  void ColourDataControl(HWND control) const;

 private:
  const CurrentScheme& current_;
  SchemeMark mark_;
  SchemeId taken_ = SchemeId::kBlue;
  UniqueBrush windowBrush_;
  UniqueBrush listBrush_;
};

}  // namespace dv
