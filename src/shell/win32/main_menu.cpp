/*
 * Builds the main window's menu bar from tables of command ids and captions, the scheme menu from
 * the colour scheme list, and the toolbar from kButtons. The menu and toolbar share the command
 * ids of main_commands.h. So EnableCommand can grey a command in both at once, and either one
 * sends the same WM_COMMAND. Toolbar tooltips are answered from the same kButtons table through
 * Notify.
 */
#include "shell/win32/main_menu.h"

#include <commctrl.h>

#include "platform/win32/tooltip_delays.h"
#include "platform/win32/wide.h"
#include "shell/win32/main_commands.h"

namespace dv {
namespace {

struct Item {
  unsigned command;  // 0: separator
  const wchar_t* caption;
};

// Command 0 makes a separator and its caption is ignored; the caller owns the menu until it is
// appended into a parent menu.
HMENU Popup(std::initializer_list<Item> items) {
  HMENU menu = CreatePopupMenu();
  for (const Item& item : items) {
    if (item.command == 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu, MF_STRING, item.command, item.caption);
    }
  }
  return menu;
}

struct ToolButton {
  unsigned command;
  int image;  // of the standard small toolbar bitmap
  const wchar_t* hint;
  bool separatorBefore;
  bool dropDown = false;  // the whole button drops a menu down
};

// Buttons appear in this order; separatorBefore puts a gap in front of that button.
constexpr ToolButton kButtons[] = {
    {kCmdReloadCatalogs, STD_REDOW, L"Reload drive catalogs", false},
    {kCmdAddCatalog, STD_FILENEW, L"Add/Refresh drive catalog", true},
    {kCmdRemoveCatalog, STD_DELETE, L"Remove drive catalog", false},
    {kCmdExport, STD_FILESAVE, L"Export Utility", true},
    {kCmdPreferences, STD_PROPERTIES, L"Application Preferences", true},
    {kCmdColorSchemeButton, STD_PRINTPRE, L"Color Scheme Quick Change", false, true},
    {kCmdHelpContents, STD_HELP, L"Dirvane Help", true},
    {kCmdTips, STD_FIND, L"Dirvane Tips & Tricks", false},
};

}  // namespace

HMENU CreateMainMenu() {
  HMENU bar = CreateMenu();
  AppendMenuW(
      bar, MF_POPUP,
      reinterpret_cast<UINT_PTR>(Popup(
          {{kCmdRestart, L"Restart"}, {0, nullptr}, {kCmdHide, L"&Hide"}, {kCmdExit, L"&Exit"}})),
      L"&File");
  AppendMenuW(
      bar, MF_POPUP,
      reinterpret_cast<UINT_PTR>(Popup({{kCmdAddCatalog, L"&Add/Refresh drive catalog..."},
                                        {kCmdRemoveCatalog, L"&Remove drive catalog ..."}})),
      L"&Catalog");
  // Submenus are built before being appended into their parents: Advanced goes into Tools, the
  // scheme menu into Options.
  HMENU advanced = Popup({{kCmdViewRemoteConfig, L"View Remote Catalogs Config File"},
                          {kCmdViewEventLog, L"View Event Log File"}});
  HMENU tools = Popup({{kCmdExport, L"Dirvane Export Utility ..."}});
  AppendMenuW(tools, MF_POPUP, reinterpret_cast<UINT_PTR>(advanced), L"Advanced");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(tools), L"Tools");
  HMENU schemes = CreateSchemeMenu();
  HMENU options = Popup({{kCmdPreferences, L"&Application Preferences ..."}});
  AppendMenuW(options, MF_POPUP, reinterpret_cast<UINT_PTR>(schemes),
              L"&Color Scheme Quick Change");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(options), L"&Options");
  AppendMenuW(bar, MF_POPUP,
              reinterpret_cast<UINT_PTR>(Popup({{kCmdHelpContents, L"&Contents             F1"},
                                                {kCmdTips, L"&Tips and Tricks"},
                                                {0, nullptr},
                                                {kCmdAbout, L"&About  Dirvane"}})),
              L"&Help");
  return bar;
}

// Item ids are kCmdSchemeBlue plus the scheme's index, so index 2 gives kCmdSchemeGreen. The
// enum's Blue, Orange, Green, Silver order must follow SchemeFromIndex's order.
HMENU CreateSchemeMenu() {
  HMENU menu = CreatePopupMenu();
  for (int index = 0; index < kSchemeCount; ++index) {
    const ColorScheme& scheme = SchemeOf(*SchemeFromIndex(index));
    AppendMenuW(menu, MF_STRING, kCmdSchemeBlue + static_cast<unsigned>(index),
                Wide(scheme.menuCaption).c_str());
  }
  return menu;
}

// Every scheme item is set, checked or unchecked, so the previous mark clears. MF_BYCOMMAND also
// searches submenus, which lets the whole menu bar be passed.
void MarkSchemeInMenu(HMENU menu, SchemeId scheme) {
  for (int index = 0; index < kSchemeCount; ++index) {
    CheckMenuItem(menu, kCmdSchemeBlue + static_cast<unsigned>(index),
                  MF_BYCOMMAND | (index == IndexOf(scheme) ? MF_CHECKED : MF_UNCHECKED));
  }
}

MainToolbar::MainToolbar(HWND parent) {
  window_ = CreateWindowExW(
      0, TOOLBARCLASSNAMEW, nullptr,
      WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_TOP, 0, 0, 0, 0,
      parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window_) return;
  // Must come before any button is added, so the control knows the TBBUTTON layout.
  SendMessageW(window_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // Needed for BTNS_WHOLEDROPDOWN buttons to show their drop-down arrow.
  SendMessageW(window_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  SetTooltipDelays(reinterpret_cast<HWND>(SendMessageW(window_, TB_GETTOOLTIPS, 0, 0)));
  // Loads the common controls' standard small images, which the STD_ indices in kButtons refer to.
  SendMessageW(window_, TB_LOADIMAGES, IDB_STD_SMALL_COLOR,
               reinterpret_cast<LPARAM>(HINST_COMMCTRL));
  for (const ToolButton& b : kButtons) {
    if (b.separatorBefore) {
      TBBUTTON separator{};
      separator.fsStyle = BTNS_SEP;
      // For a separator, iBitmap gives its width in pixels.
      separator.iBitmap = 6;
      SendMessageW(window_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&separator));
    }
    TBBUTTON button{};
    button.iBitmap = b.image;
    button.idCommand = static_cast<int>(b.command);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = b.dropDown ? BTNS_WHOLEDROPDOWN : BTNS_BUTTON;
    SendMessageW(window_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
  }
}

// Measured from the window rectangle, which is current after Layout's TB_AUTOSIZE.
int MainToolbar::Height() const {
  RECT r{};
  GetWindowRect(window_, &r);
  return r.bottom - r.top;
}

void MainToolbar::Layout() {
  // Fits the toolbar to its parent's width at the top, as CCS_TOP asks.
  SendMessageW(window_, TB_AUTOSIZE, 0, 0);
}

// Works on handles alone; the menu part is skipped when the window has no menu bar.
void MainToolbar::EnableCommand(HWND mainWindow, HWND toolbar, unsigned command, bool enabled) {
  SendMessageW(toolbar, TB_ENABLEBUTTON, command, MAKELPARAM(enabled ? TRUE : FALSE, 0));
  if (HMENU bar = GetMenu(mainWindow)) {
    EnableMenuItem(bar, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  }
}

RECT MainToolbar::ButtonRect(unsigned command) const {
  RECT r{};
  // TB_GETRECT gives toolbar client coordinates; mapping to a null window turns them into screen
  // coordinates.
  SendMessageW(window_, TB_GETRECT, command, reinterpret_cast<LPARAM>(&r));
  MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool MainToolbar::Notify(const NMHDR& header) {
  // The tooltip's idFrom carries the button's command id. The hints are static strings, so the
  // pointer stays valid after return. Unknown ids return false so other handlers can try.
  if (header.code != TTN_GETDISPINFOW) return false;
  auto& info = const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header));
  for (const ToolButton& b : kButtons) {
    if (info.hdr.idFrom == b.command) {
      info.lpszText = const_cast<wchar_t*>(b.hint);
      return true;
    }
  }
  return false;
}

}  // namespace dv
