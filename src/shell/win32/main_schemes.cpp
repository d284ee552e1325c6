// The colour scheme as the main window takes it: at start-up, at the quick
// change of the menu and the toolbar's drop-down, and when the options
// dialog is accepted. Secondary windows follow on their own at their next
// activation (looks/win32/scheme_follower.h).

// clang-format off
#include "shell/win32/main_window.h"
#include <commctrl.h>
// clang-format on

#include "shell/win32/main_commands.h"
#include "shell/win32/main_menu.h"

namespace dv {

void MainWindow::ApplyScheme(bool force) {
  // The follower recolours the list and tree views, has the panes follow
  // (onRecolour) and repaints the window with everything in it; the title
  // bands and splitters draw from it.
  if (scheme_->Apply(Handle(), force)) MarkSchemeInMenu();
}

void MainWindow::QuickChangeScheme(SchemeId scheme) {
  const WaitCursor wait;       // back to the arrow however this ends
  app_->ChangeScheme(scheme);  // the scheme in force, ColorScheme, the options changed
  ApplyScheme(true);
}

void MainWindow::MarkSchemeInMenu() {
  if (HMENU bar = GetMenu(Handle())) dv::MarkSchemeInMenu(bar, app_->scheme.Id());
}

void MainWindow::DropSchemeMenu() {
  const UniqueMenu menu(CreateSchemeMenu());
  if (!menu) return;
  dv::MarkSchemeInMenu(menu.get(), app_->scheme.Id());
  const RECT button = frame_->Toolbar().ButtonRect(kCmdColorSchemeButton);
  const UINT chosen = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN,
                                     button.left, button.bottom, 0, Handle(), nullptr);
  if (chosen != 0) Command(chosen);
}

}  // namespace dv
