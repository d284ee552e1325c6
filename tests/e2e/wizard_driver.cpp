/*
 * Drives one of the program's top-level windows from another process, as a user stepping through a
 * wizard would. Every command first resolves a window by class or caption, with the word "main"
 * standing for the main window, waiting up to five seconds for it to appear. Keys are posted one
 * at a time to whichever control holds the focus in that window's thread, with a pause for the
 * program between keys. The window's direct child controls can be listed with their state, and its
 * first edit box can be given a text. RunWizardCommand checks the argument count, picks the
 * command and returns its exit code.
 */
#include "wizard_driver.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "driver_common.h"
#include "platform/win32/wide.h"

namespace dv::e2e {
namespace {

// The program's visible top-level window by class or caption, waited for up
// to five seconds.
HWND FindProgramWindow(HWND main, const std::wstring& name) {
  // "main" needs no search, so keys such as alt can reach the main window's menu bar.
  if (name == L"main") return main;
  for (int i = 0; i < 50; ++i) {
    if (HWND found = VisibleTop(name, ProcessOf(main))) return found;
    Sleep(100);
  }
  return nullptr;
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // Focus belongs to a thread, so it is read from the thread that owns the window; when the query
  // fails or nothing has the focus, the window itself is used.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return window;
  return info.hwndFocus ? info.hwndFocus : window;
}

void PostKey(HWND target, UINT vk, bool system) {
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  // The lParam carries a repeat count of 1 and the scan code in bits 16 to 23; the key-up also
  // sets bits 30 and 31 (previous state down, key being released).
  PostMessageW(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 1 | (scan << 16));
  PostMessageW(target, system ? WM_SYSKEYUP : WM_KEYUP, vk, 1 | (scan << 16) | (3u << 30));
}

int PressKeys(HWND main, int argc, wchar_t** argv) {
  HWND window = FindProgramWindow(main, argv[2]);
  if (!window) {
    std::printf("no window %s\n", Narrow(argv[2]).c_str());
    return 1;
  }
  // The arguments from argv[3] on are key names. An unknown name ends the command with 2, but any
  // keys before it have already been posted.
  for (int i = 3; i < argc; ++i) {
    const std::wstring key = argv[i];
    UINT vk = 0;
    if (key == L"tab") vk = VK_TAB;
    if (key == L"space") vk = VK_SPACE;
    if (key == L"return") vk = VK_RETURN;
    if (key == L"escape") vk = VK_ESCAPE;
    if (key == L"up") vk = VK_UP;
    if (key == L"down") vk = VK_DOWN;
    if (key == L"left") vk = VK_LEFT;
    if (key == L"right") vk = VK_RIGHT;
    if (key == L"f10") vk = VK_F10;
    if (key == L"alt") vk = VK_MENU;
    if (!vk) {
      std::printf("no key %s\n", Narrow(key).c_str());
      return 2;
    }
    // A menu in progress reads its keys from the thread's queue, whatever
    // the window they are posted to.
    if (vk == VK_MENU || vk == VK_F10) {
      // What the default handling of the released key does: the menu bar
      // takes the keyboard (a posted key-down and key-up alone do not reach
      // that state under Wine).
      PostMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
      Sleep(150);
      continue;
    }
    // The focus is read again for each key, because tab or the arrow keys move it to another
    // control.
    const HWND target = FocusOf(window);
    PostKey(target, vk, false);
    Sleep(150);
    WaitIdle(window);
  }
  return 0;
}

int PrintControls(HWND main, const std::wstring& name) {
  HWND window = FindProgramWindow(main, name);
  if (!window) {
    std::printf("no window %s\n", Narrow(name).c_str());
    return 1;
  }
  const HWND focus = FocusOf(window);
  // Only direct children are listed, in z-order; controls nested inside them are not. Each line
  // looks like "Button|&Next|-|enabled|focus".
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring kind = ClassOf(child);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    // Only auto check boxes and auto radio buttons report checked or unchecked; every other
    // control prints "-".
    const bool checkable = kind == WC_BUTTONW && ((style & BS_TYPEMASK) == BS_AUTOCHECKBOX ||
                                                  (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON);
    std::printf("%s|%s|%s|%s|%s\n", Narrow(kind).c_str(), Narrow(TextOf(child)).c_str(),
                checkable ? (SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED ? "checked"
                                                                                   : "unchecked")
                          : "-",
                IsWindowEnabled(child) ? "enabled" : "disabled", child == focus ? "focus" : "-");
  }
  return 0;
}

int SetEditText(HWND main, const std::wstring& name, const std::wstring& text) {
  HWND window = FindProgramWindow(main, name);
  // FindWindowExW looks only at direct children and returns the first edit box it finds.
  HWND edit = window ? FindWindowExW(window, nullptr, WC_EDITW, nullptr) : nullptr;
  if (!edit) return 1;
  DWORD_PTR ignored = 0;
  // The string is sent rather than posted, so the system copies it into the program's process. The
  // result is ignored, so the command returns 0 even when the 60-second timeout runs out.
  SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL,
                      60000, &ignored);
  return 0;
}

}  // namespace

int RunWizardCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv) {
  // When too few arguments are given, no command matches, and the caller gets -1 just as for an
  // unknown command.
  if (command == L"keys" && argc > 3) return PressKeys(main, argc, argv);
  if (command == L"controls" && argc > 2) return PrintControls(main, argv[2]);
  if (command == L"settext" && argc > 3) return SetEditText(main, argv[2], argv[3]);
  return -1;
}

}  // namespace dv::e2e
