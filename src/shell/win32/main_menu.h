#pragma once
// The main window's menu bar and toolbar (DVToolBar).

#include <windows.h>

#include <string>

namespace dv {

// The menu bar; the window owns it once set.
HMENU CreateMainMenu();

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

 private:
  HWND window_ = nullptr;
};

}  // namespace dv
