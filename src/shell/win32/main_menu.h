#pragma once
// The main window's menu bar and toolbar (DVToolBar).

#include <windows.h>

#include <string>

#include "looks/color_scheme.h"

namespace dv {

// The menu bar; the window owns it once set.
HMENU CreateMainMenu();
// "Blue Kestrel " to "Silver Kestrel": the quick-change menu of the menu bar
// ("&Color Scheme Quick Change") and of the toolbar's drop-down
// (popupMenuColorScheme).
HMENU CreateSchemeMenu();
// The check mark at the scheme's item of a menu holding the scheme menu
// (anywhere below it).
void MarkSchemeInMenu(HMENU menu, SchemeId scheme);

class MainToolbar {
 public:
  explicit MainToolbar(HWND parent);
  HWND Handle() const { return window_; }
  int Height() const;
  void Layout();
  // Enables or greys a command on the toolbar and in the menu bar.
  static void EnableCommand(HWND mainWindow, HWND toolbar, unsigned command, bool enabled);
  // The toolbar's tooltip requests; true when handled.
  bool Notify(const NMHDR& header);
  // Where a button is, on the screen.
  RECT ButtonRect(unsigned command) const;

 private:
  HWND window_ = nullptr;
};

}  // namespace dv
