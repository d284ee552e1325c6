/*
 * Reads from another process how the running program's windows are coloured and placed, and brings
 * a window to the front or presses a toolbar button. Windows are found by class name through
 * EnumChildWindows, optionally narrowed by the class of their direct parent. Colours come from
 * list and tree view messages, and the scheme from the menu bar's check marks. RunSchemeCommand
 * dispatches on the command word and returns -1 for any word it does not own, so the caller can
 * try other drivers.
 */
#include "scheme_driver.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "driver_common.h"
#include "platform/win32/wide.h"
#include "remote_buffer.h"
#include "shell/win32/main_commands.h"

namespace dv::e2e {
namespace {

struct Search {
  std::wstring name;  // caption or class of a top-level window
  const wchar_t* childClass = nullptr;
  const wchar_t* parentClass = nullptr;
  HWND found = nullptr;
};

// Returning FALSE stops the enumeration, so the first matching descendant in enumeration order
// wins. Because EnumChildWindows visits every descendant, parentClass is what pins the match to a
// child of a given pane.
BOOL CALLBACK FindChild(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (lstrcmpiW(ClassOf(child).c_str(), search->childClass) != 0) return TRUE;
  if (search->parentClass &&
      lstrcmpiW(ClassOf(GetParent(child)).c_str(), search->parentClass) != 0) {
    return TRUE;
  }
  search->found = child;
  return FALSE;
}

// Gives nullptr when no descendant matches, which PrintView reports as "none".
HWND Child(HWND top, const wchar_t* childClass, const wchar_t* parentClass = nullptr) {
  Search search{L"", childClass, parentClass};
  EnumChildWindows(top, FindChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// COLORREF is 0x00BBGGRR; the tests speak #RRGGBB.
void PrintColour(const char* name, COLORREF colour) {
  std::printf("%s=%02X%02X%02X\n", name, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

void PrintView(const char* name, HWND view) {
  if (!view) {
    std::printf("%s=none\n", name);
    return;
  }
  // Anything that is not a tree view is asked with list view messages.
  const bool tree = lstrcmpiW(ClassOf(view).c_str(), WC_TREEVIEWW) == 0;
  const auto background =
      static_cast<COLORREF>(SendMessageW(view, tree ? TVM_GETBKCOLOR : LVM_GETBKCOLOR, 0, 0));
  const auto text =
      static_cast<COLORREF>(SendMessageW(view, tree ? TVM_GETTEXTCOLOR : LVM_GETTEXTCOLOR, 0, 0));
  PrintColour(name, background);
  PrintColour((std::string(name) + "text").c_str(), text);
}

void PrintRect(const char* name, HWND window) {
  RECT r{};
  if (window) GetWindowRect(window, &r);
  std::printf("%s=%ld,%ld,%ld,%ld\n", name, r.left, r.top, r.right, r.bottom);
}

int PrintMainColours(HWND main) {
  HWND panel = Child(main, L"DvSearchPanel");
  PrintView("results", panel ? Child(panel, WC_LISTVIEWW) : nullptr);
  // The drive list is the main window's own list view.
  HWND drives = nullptr;
  // Unlike Child, GetWindow walks only the direct children, so the list views nested in panes are
  // skipped. If several match, the last one wins.
  for (HWND c = GetWindow(main, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (lstrcmpiW(ClassOf(c).c_str(), WC_LISTVIEWW) == 0) drives = c;
  }
  PrintView("drives", drives);
  PrintView("disktree", Child(main, WC_LISTVIEWW, L"DvDiskTreePane"));
  PrintView("favorites", Child(main, WC_TREEVIEWW, L"DvFavoritesPage"));
  PrintView("recent", Child(main, WC_LISTVIEWW, L"DvRecentPage"));
  // The menu bar's check mark: the scheme in force. Wine keeps a program's
  // menus to itself: "unreadable" then.
  const char* checked = "unreadable";
  static constexpr const char* kNames[] = {"blue", "orange", "green", "silver"};
  if (HMENU bar = GetMenu(main)) {
    // Takes the four scheme commands as consecutive ids from kCmdSchemeBlue, in the order of
    // kNames.
    for (UINT i = 0; i < 4; ++i) {
      const UINT state = GetMenuState(bar, kCmdSchemeBlue + i, MF_BYCOMMAND);
      // A result of -1 means the item is absent. The first item that can be read turns
      // "unreadable" into "none", and a checked one then names its scheme; with only the third
      // checked, the result is "green".
      if (state == static_cast<UINT>(-1)) continue;
      if (std::strcmp(checked, "unreadable") == 0) checked = "none";
      if (state & MF_CHECKED) checked = kNames[i];
    }
  }
  std::printf("checked=%s\n", checked);
  PrintRect("panelrect", panel);
  PrintRect("mainrect", main);
  return 0;
}

int Activate(HWND main, const std::wstring& name) {
  HWND window = name == L"main" ? main : VisibleTop(name);
  if (!window) {
    std::printf("no window %s\n", Narrow(name).c_str());
    return 1;
  }
  // Up to 50 tries spaced 100 ms apart, so about 5 s before giving up.
  for (int i = 0; i < 50; ++i) {
    SetForegroundWindow(window);
    WaitIdle(window);
    if (GetForegroundWindow() == window) return 0;
    Sleep(100);
  }
  std::printf("not in front\n");
  return 1;
}

// The mouse pressed on a toolbar button, as a user's click begins; a
// drop-down button drops its menu down at that.
int PressToolbarButton(HWND main, unsigned command) {
  HWND toolbar = FindWindowExW(main, nullptr, TOOLBARCLASSNAMEW, nullptr);
  // TB_GETRECT writes the RECT through its pointer, so the pointer has to lie in the program's
  // process; the rectangle is read back from there.
  const RemoteBuffer remote(main, sizeof(RECT));
  if (!toolbar || !remote.Ok()) return 1;
  RECT r{};
  if (!SendMessageW(toolbar, TB_GETRECT, command, reinterpret_cast<LPARAM>(remote.At(0))) ||
      !remote.Read(0, &r, sizeof r)) {
    std::printf("no button %u\n", command);
    return 1;
  }
  // Centre in toolbar client coordinates. For example, left 10 and right 34 give x 22.
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // Only the press is posted and no button-up follows, which is what lets a drop-down button open
  // its menu.
  PostMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  return 0;
}

}  // namespace

int RunSchemeCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv) {
  if (command == L"colours") return PrintMainColours(main);
  if (command == L"viewcolour" && argc > 2) {
    HWND top = VisibleTop(argv[2]);
    if (!top) {
      std::printf("no window %s\n", Narrow(argv[2]).c_str());
      return 1;
    }
    HWND view = Child(top, WC_TREEVIEWW);
    if (!view) view = Child(top, WC_LISTVIEWW);
    PrintView("view", view);
    PrintRect("rect", top);
    return 0;
  }
  if (command == L"activate" && argc > 2) return Activate(main, argv[2]);
  if (command == L"toolbarpress" && argc > 2) {
    // _wtoi turns text that is not a number into 0.
    return PressToolbarButton(main, static_cast<unsigned>(_wtoi(argv[2])));
  }
  return -1;
}

}  // namespace dv::e2e
