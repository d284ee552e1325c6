#pragma once
// What a secondary window takes each time it becomes active: the
// translucency in force and the colour scheme in force.

#include <windows.h>

#include "looks/color_scheme.h"
#include "looks/win32/scheme_follower.h"
#include "settings/options.h"

namespace dv {

class SecondaryLooks {
 public:
  SecondaryLooks(const CurrentScheme& scheme, const Options& options)
      : scheme_(scheme), options_(options) {}

  // At WM_ACTIVATE: translucency as the options say, then the scheme; true
  // when the scheme changed and the window has to recolour.
  bool Activated(HWND window);
  const SchemeFollower& Scheme() const { return scheme_; }
  // Takes the scheme at creation, before the first activation.
  void TakeScheme(HWND window) { scheme_.Take(window); }

 private:
  SchemeFollower scheme_;
  const Options& options_;
};

// Alpha blending on at the level when on, off otherwise; only what differs
// changes. The window repaints.
void ApplyWindowTranslucency(HWND window, bool on, int level);

}  // namespace dv
