#pragma once
// A window's hold on the colour scheme in force: the one mechanism every
// window of the program follows the scheme by. The window takes the scheme
// once its controls are made, and lets the follower see its messages
// first; the follower then
//   - takes the scheme again each time the window becomes active after a
//     change (WM_ACTIVATE, never swallowed: the window's own handling runs
//     after), recolouring the window's list and tree views and repainting it;
//   - paints the window's background (WM_ERASEBKGND);
//   - answers its controls' colour questions (WM_CTLCOLOR*): labels, check
//     boxes and buttons on the window background, fields and lists on the
//     list background, labels marked light in the light colour.
//
//   SchemeFollower scheme_{context.scheme};   // the App's CurrentScheme
//   ... controls made ...; scheme_.Take(Handle());
//   LRESULT HandleMessage(...) {
//     LRESULT result = 0;
//     if (scheme_.HandleMessage(Handle(), message, wParam, lParam, result)) return result;
//
// A panel inside a window (a page, a bar) shares its window's follower and
// passes it only the background and colour questions (Answer). The main
// window applies the scheme forced at a quick change: even the same one
// again.

#include <windows.h>

#include <functional>

#include "looks/color_scheme.h"
#include "platform/win32/gdi_objects.h"

namespace dv {

constexpr COLORREF ToColorRef(Rgb colour) {
  return RGB(colour.red, colour.green, colour.blue);
}

class SchemeFollower {
 public:
  explicit SchemeFollower(const CurrentScheme& current) : current_(current) {}
  // Null: a window made outside the program (a test, a tool) keeps Blue.
  explicit SchemeFollower(const CurrentScheme* current);
  SchemeFollower(const SchemeFollower&) = delete;
  SchemeFollower& operator=(const SchemeFollower&) = delete;

  // The scheme in force that this follower follows (for the windows a window
  // opens: they follow the same one).
  const CurrentScheme& Current() const { return current_; }

  // Takes the scheme in force on window when it differs from the one taken
  // last (always when forced): recolours its list and tree views, runs
  // onRecolour and repaints the window with everything in it. True when it
  // did.
  bool Apply(HWND window, bool force = false);
  // A window just made (or made again) takes the scheme in force, whatever
  // it took before.
  void Take(HWND window) { Apply(window, true); }
  // What the window does beyond that when it takes a scheme: its own
  // pictures and colours. Runs before the repaint.
  std::function<void()> onRecolour;

  // The scheme the window shows: the one taken last, the one in force
  // before the first.
  const ColorScheme& Scheme() const;

  HBRUSH WindowBrush() const;
  HBRUSH ListBrush() const;
  COLORREF WindowBackground() const { return ToColorRef(Scheme().windowBackground); }
  COLORREF ListBackground() const { return ToColorRef(Scheme().listBackground); }
  COLORREF LabelText(bool light = false) const {
    return ToColorRef(light ? Scheme().lightLabelText : Scheme().labelText);
  }

  // The answer to WM_CTLCOLOR* for control (by its class and light mark,
  // see SchemeSurface); 0 for any other message.
  LRESULT ControlColour(UINT message, HDC dc, HWND control) const;
  // List views and tree views take the window background and the label
  // colour; other windows are left alone.
  void ColourDataControl(HWND control) const;

  // WM_ACTIVATE (Apply; never answered), WM_ERASEBKGND and WM_CTLCOLOR* of
  // a following window. True when answered; result holds the answer then.
  bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Only WM_ERASEBKGND and WM_CTLCOLOR*: for a panel inside a window.
  bool Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const;

 private:
  void MakeBrushes() const;

  const CurrentScheme& current_;
  SchemeMark mark_;
  // Made for brushScheme_ when first asked for after a change.
  mutable UniqueBrush windowBrush_;
  mutable UniqueBrush listBrush_;
  mutable SchemeId brushScheme_ = SchemeId::kBlue;
};

// A label on a bar picture takes the scheme's light colour; IsLightLabel
// reads the mark.
void MarkLightLabel(HWND label);
bool IsLightLabel(HWND label);

}  // namespace dv
