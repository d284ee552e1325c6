/*
 * Reads and operates the program's splash, welcome, about and main windows from another process.
 * RunSplashCommand needs no main window, and wmain dispatches it before looking for one.
 * RunIntroCommand handles the rest against the main window's process: it finds a named window with
 * ProgramWindow, then posts mouse input or reads styles, sizes and toolbar states, waiting with
 * WaitIdle after a click.
 */
#include "intro_driver.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

#include "driver_common.h"
#include "platform/win32/wide.h"
#include "shell/win32/link_label.h"
#include "shell/win32/main_commands.h"
#include "shell/win32/splash_window.h"

namespace dv::e2e {
namespace {

// The program's visible top-level window, waited for up to five seconds.
HWND ProgramWindow(HWND main, const std::wstring& name) {
  // Matches a window by class or caption, limited to the main window's process, trying 50 times
  // 100 ms apart.
  for (int i = 0; i < 50; ++i) {
    if (HWND found = VisibleTop(name, ProcessOf(main))) return found;
    Sleep(100);
  }
  return nullptr;
}

// Polls every 5 ms rather than 100, and reads only what the system keeps (window text, rectangles,
// styles), so nothing waits on the splash's thread. "watching" is flushed first so a reader of the
// output sees that the watch has begun.
int PrintSplash(int seconds) {
  HWND splash = nullptr;
  std::printf("watching\n");
  std::fflush(stdout);
  // For example, 30 seconds puts the end 30000 ms ahead; GetTickCount64 does not wrap.
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  while (!(splash = VisibleTop(kSplashClass, 0))) {
    if (GetTickCount64() >= end) {
      std::printf("timed out after %d s waiting for the splash\n", seconds);
      return 1;
    }
    Sleep(5);
  }
  wchar_t hint[256] = L"";
  InternalGetWindowText(GetDlgItem(splash, kIdHotKeyHint), hint, 256);
  RECT client{}, outer{};
  GetClientRect(splash, &client);
  GetWindowRect(splash, &outer);
  const LONG_PTR style = GetWindowLongPtrW(splash, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrW(splash, GWL_EXSTYLE);
  // The offset of the window's centre from the screen's centre. For example, a 400-wide window at
  // left 760 on a 1920-wide screen gives (760 + 1160) / 2 - 960 = 0. Up to one pixel either way
  // still counts as centred.
  const int centreX = (outer.left + outer.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2;
  const int centreY = (outer.top + outer.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2;
  std::printf("hint=%s\n", Narrow(hint).c_str());
  std::printf("client=%ldx%ld\n", client.right, client.bottom);
  std::printf("topmost=%d border=%d centred=%d\n", (exStyle & WS_EX_TOPMOST) ? 1 : 0,
              (style & (WS_BORDER | WS_THICKFRAME | WS_DLGFRAME)) ? 1 : 0,
              std::abs(centreX) <= 1 && std::abs(centreY) <= 1 ? 1 : 0);
  return 0;
}

int ClickLink(HWND main, const std::wstring& name, const std::wstring& text) {
  HWND window = ProgramWindow(main, name);
  if (!window) {
    std::printf("no window %s\n", Narrow(name).c_str());
    return 1;
  }
  // Walks only the direct children of the link label class; the first exact text match gets a
  // posted press and release at (4,4).
  for (HWND child = FindWindowExW(window, nullptr, kLinkLabelClass, nullptr); child;
       child = FindWindowExW(window, child, kLinkLabelClass, nullptr)) {
    if (TextOf(child) != text) continue;
    PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(child, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    WaitIdle(main);
    return 0;
  }
  std::printf("no link %s\n", Narrow(text).c_str());
  return 1;
}

int PrintToolbar(HWND main) {
  HWND toolbar = FindWindowExW(main, nullptr, TOOLBARCLASSNAMEW, nullptr);
  if (!toolbar) {
    std::printf("no toolbar\n");
    return 1;
  }
  // Waits first, so the states read below reflect any command already posted.
  WaitIdle(main);
  // Asked command by command: plain numbers, no memory of the program to read.
  for (unsigned command = kCmdRestart; command <= kCmdShow; ++command) {
    const LRESULT state = SendMessageW(toolbar, TB_GETSTATE, command, 0);
    // -1 means there is no button with that command id, so gaps in the range are skipped.
    if (state == -1) continue;
    std::printf("button=%u %s\n", command, (state & TBSTATE_ENABLED) ? "enabled" : "disabled");
  }
  return 0;
}

int PrintWindowSize(HWND main, const std::wstring& name) {
  HWND window = ProgramWindow(main, name);
  if (!window) {
    std::printf("no window %s\n", Narrow(name).c_str());
    return 1;
  }
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  // The client size is right and bottom, since the client rectangle starts at 0,0.
  std::printf("window=%ldx%ld client=%ldx%ld\n", outer.right - outer.left, outer.bottom - outer.top,
              client.right, client.bottom);
  std::printf("topmost=%d sysmenu=%d minimize=%d maximize=%d\n", (exStyle & WS_EX_TOPMOST) ? 1 : 0,
              (style & WS_SYSMENU) ? 1 : 0, (style & WS_MINIMIZEBOX) ? 1 : 0,
              (style & WS_MAXIMIZEBOX) ? 1 : 0);
  return 0;
}

}  // namespace

int RunSplashCommand(const std::wstring& command, int argc, wchar_t** argv) {
  if (command == L"splash") return PrintSplash(argc > 2 ? _wtoi(argv[2]) : 30);
  return -1;
}

int RunIntroCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv) {
  if (command == L"clicklink" && argc > 3) return ClickLink(main, argv[2], argv[3]);
  if (command == L"toolbar") return PrintToolbar(main);
  if (command == L"windowsize" && argc > 2) return PrintWindowSize(main, argv[2]);
  return -1;
}

}  // namespace dv::e2e
