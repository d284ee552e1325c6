/*
 * Drives the program's options dialog by control name. Each name maps through kControls to a
 * control id, which FindOptionsControl looks up in the visible dialog. RunOptionsCommand waits for
 * the dialog to open or close, steps its tab control with arrow keys, and clicks, sets and reads
 * controls. It also presses spin arrows and lists tooltip delays, mostly waiting with WaitIdle on
 * the main window after posting. Unknown commands, or ones with too few arguments, return -1.
 */
#include "options_driver.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cstdio>

#include "driver_common.h"
#include "platform/win32/wide.h"
#include "settings/win32/options_dialog.h"

namespace dv::e2e {
namespace {

// A name as typed on the command line, matched ignoring case, paired with the dialog's control id.
struct Control {
  const wchar_t* name;
  int id;
};

constexpr Control kControls[] = {
    {L"runonstart", kIdRunOnWindowsStart},
    {L"tray", kIdTrayIconAlwaysVisible},
    {L"welcome", kIdShowWelcomeWindow},
    {L"autohide", kIdAutoHide},
    {L"keepopen", kIdKeepOpen},
    {L"helpautohide", kIdHelpAutoHide},
    {L"ctrl", kIdHotKeyCtrl},
    {L"shift", kIdHotKeyShift},
    {L"alt", kIdHotKeyAlt},
    {L"key", kIdHotKeyKey},
    {L"orange", kIdSchemeOrange},
    {L"green", kIdSchemeGreen},
    {L"remember", kIdRememberBounds},
    {L"translucency", kIdTranslucency},
    {L"level", kIdTranslucencyLevel},
    {L"levelspin", kIdTranslucencySpin},
    {L"hidden", kIdIgnoreHidden},
    {L"wizard", kIdWizard},
    {L"threshold", kIdWizardThreshold},
    {L"chars", kIdCharsToStart},
    {L"maxresults", kIdMaxResults},
    {L"case", kIdIgnoreCase},
    {L"history", kIdSearchHistory},
    {L"historycount", kIdHistoryCount},
    {L"customsearch", kIdCustomSearch},
    {L"searchpath", kIdSearchPath},
    {L"explorer", kIdExplorerPath},
    {L"shell", kIdShellPath},
    {L"defaultgeneral", kIdDefaultGeneral},
    {L"defaultfind", kIdDefaultFindFolder},
    {L"accept", kIdAccept},
    {L"cancel", kIdCancel},
};

// Also returns null when the dialog exists but is hidden, so WaitFor treats a hidden dialog as
// closed.
HWND Dialog() {
  HWND dialog = FindWindowW(kOptionsDialogClass, nullptr);
  return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
}

// Returns null without a message when the dialog is not shown. It prints "no control" only for an
// unknown name; for a known name it returns whatever FindOptionsControl gives.
HWND ControlOf(const wchar_t* name) {
  HWND dialog = Dialog();
  if (!dialog) return nullptr;
  for (const Control& c : kControls) {
    if (lstrcmpiW(c.name, name) == 0) return FindOptionsControl(dialog, c.id);
  }
  std::printf("no control %s\n", Narrow(name).c_str());
  return nullptr;
}

// Polls seconds*10+1 times, 100 ms apart; for example, 30 seconds gives 301 checks over about 30
// s.
bool WaitFor(bool open, int seconds) {
  for (int i = 0; i <= seconds * 10; ++i) {
    if ((Dialog() != nullptr) == open) return true;
    Sleep(100);
  }
  return false;
}

// Sends no scan code: the key-down has a repeat count of 1, and the key-up also sets bits 30 and
// 31.
void PostKey(HWND target, WPARAM key) {
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

}  // namespace

int RunOptionsCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv) {
  if (command == L"options") return WaitFor(true, argc > 2 ? _wtoi(argv[2]) : 30) ? 0 : 1;
  if (command == L"optionsgone") return WaitFor(false, argc > 2 ? _wtoi(argv[2]) : 30) ? 0 : 1;
  if (command == L"optionstab" && argc > 2) {
    HWND dialog = Dialog();
    HWND tabs = dialog ? GetDlgItem(dialog, kIdOptionsTabs) : nullptr;
    if (!tabs) return 1;
    const int wanted = _wtoi(argv[2]);
    // Takes at most ten steps, each one arrow key toward the wanted index followed by a wait, so
    // the next read sees the new selection. For example, going from page 0 to 2 posts right twice;
    // an index that is never reached returns 1.
    for (int i = 0; i < 10 && TabCtrl_GetCurSel(tabs) != wanted; ++i) {
      PostKey(tabs, TabCtrl_GetCurSel(tabs) < wanted ? VK_RIGHT : VK_LEFT);
      WaitIdle(main);
    }
    return TabCtrl_GetCurSel(tabs) == wanted ? 0 : 1;
  }
  if (command == L"optionsclick" && argc > 2) {
    HWND control = ControlOf(argv[2]);
    if (!control) return 1;
    PostMessageW(control, BM_CLICK, 0, 0);
    WaitIdle(main);
    return 0;
  }
  if (command == L"optionsset" && argc > 3) {
    HWND control = ControlOf(argv[2]);
    if (!control) return 1;
    if (ClassOf(control) == WC_COMBOBOXW) {
      // As a user's choice: the box tells its owner.
      const LRESULT index = SendMessageW(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(argv[3]));
      // Searching from -1 covers the whole list; with no match this returns 1 and leaves the
      // selection unchanged.
      if (index < 0) return 1;
      SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      return 0;
    }
    // Other controls get their text through WM_SETTEXT with a timeout, so a hung program does not
    // stall the driver.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]), SMTO_NORMAL,
                        60000, &ignored);
    WaitIdle(main);
    return 0;
  }
  if (command == L"optionsget" && argc > 2) {
    HWND control = ControlOf(argv[2]);
    if (!control) return 1;
    // The class is compared exactly as "Button", case included.
    if (ClassOf(control) == L"Button") {
      std::printf("checked=%d\n", SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
    } else if (ClassOf(control) == WC_COMBOBOXW) {
      const LRESULT index = SendMessageW(control, CB_GETCURSEL, 0, 0);
      // Prints -1 when nothing is selected.
      std::printf("index=%d\n", static_cast<int>(index));
    } else {
      std::printf("text=%s\n", Narrow(TextOf(control)).c_str());
    }
    std::printf("enabled=%d\n", IsWindowEnabled(control) ? 1 : 0);
    return 0;
  }
  if (command == L"optionsspin" && argc > 3) {
    HWND spin = ControlOf(argv[2]);
    if (!spin) return 1;
    // A click on the upper or the lower half of the arrows.
    RECT r;
    GetClientRect(spin, &r);
    const int presses = _wtoi(argv[3]);
    // A positive count presses a quarter of the way down, a negative one three quarters down. For
    // example, a spin 20 pixels high gives y 5 or 15, and -3 presses the lower half three times.
    const int y = presses > 0 ? r.bottom / 4 : r.bottom * 3 / 4;
    for (int i = 0; i < (presses > 0 ? presses : -presses); ++i) {
      PostMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, y));
      PostMessageW(spin, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, y));
      // Each press is handled before the next one is posted.
      WaitIdle(main);
    }
    return 0;
  }
  if (command == L"tooltips") {
    // Every tooltip window of the program: its delays.
    DWORD process = 0;
    GetWindowThreadProcessId(main, &process);
    struct Search {
      DWORD process;
      int count = 0;
    } search{process};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto& s = *reinterpret_cast<Search*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          // Only tooltip windows of the main window's process are counted.
          if (owner != s.process || ClassOf(window) != TOOLTIPS_CLASSW) return TRUE;
          ++s.count;
          std::printf("tooltip initial=%d shown=%d\n",
                      static_cast<int>(SendMessageW(window, TTM_GETDELAYTIME, TTDT_INITIAL, 0)),
                      static_cast<int>(SendMessageW(window, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0)));
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    // Returns 1 when the program has no tooltip windows.
    return search.count > 0 ? 0 : 1;
  }
  return -1;
}

}  // namespace dv::e2e
