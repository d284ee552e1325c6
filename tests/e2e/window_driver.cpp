#include "window_driver.h"

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "driver_common.h"
#include "platform/win32/wide.h"
#include "platform/win32/window_base.h"

namespace dv::e2e {
namespace {

constexpr wchar_t kCoverClass[] = L"DvE2ECover";
constexpr wchar_t kMenuClass[] = L"#32768";
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kQuestionClass[] = L"TfrmPregunta";
constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU

// A visible top-level window of that class in the program's process, waited
// for up to five seconds.
HWND WaitForTop(HWND main, const wchar_t* className) {
  for (int i = 0; i < 50; ++i) {
    if (HWND found = VisibleTop(className, ProcessOf(main))) return found;
    Sleep(100);
  }
  return nullptr;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> all;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM param) {
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

RECT NormalRect(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  return placement.rcNormalPosition;
}

int PrintPlacement(HWND main) {
  RECT r{};
  GetWindowRect(main, &r);
  const RECT n = NormalRect(main);
  std::printf("visible=%d iconic=%d zoomed=%d foreground=%d\n", IsWindowVisible(main) ? 1 : 0,
              IsIconic(main) ? 1 : 0, IsZoomed(main) ? 1 : 0,
              GetForegroundWindow() == main ? 1 : 0);
  std::printf("rect=%ld,%ld,%ld,%ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  std::printf("normal=%ld,%ld,%ld,%ld\n", n.left, n.top, n.right - n.left, n.bottom - n.top);
  return 0;
}

// Out of the maximized state, then to the given bounds, as a user dragging
// the frame would leave it.
int Place(HWND main, int argc, wchar_t** argv) {
  if (argc < 6) return 2;
  if (IsZoomed(main)) ShowWindow(main, SW_RESTORE);
  WaitIdle(main);
  const BOOL moved = SetWindowPos(main, nullptr, _wtoi(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]),
                                  _wtoi(argv[5]), SWP_NOZORDER | SWP_NOACTIVATE);
  WaitIdle(main);
  return moved ? 0 : 1;
}

int PostWithParams(HWND main, int argc, wchar_t** argv) {
  if (argc < 5) return 2;
  const BOOL posted = PostMessageW(main, static_cast<UINT>(_wtoi(argv[2])),
                                   static_cast<WPARAM>(_wtoi(argv[3])), _wtoi(argv[4]));
  WaitIdle(main);
  return posted ? 0 : 1;
}

// WM_HOTKEY as Windows sends it for the program's registered key.
int PostHotKeyMessage(HWND main) {
  const ATOM id = GlobalFindAtomW(L"HotkeyDirvane");
  if (!id) {
    std::printf("no hot key atom\n");
    return 1;
  }
  const BOOL posted = PostMessageW(main, WM_HOTKEY, id, MAKELPARAM(0, VK_F7));
  WaitIdle(main);
  return posted ? 0 : 1;
}

// Another program's window in front: shown, given the foreground, and kept
// until "uncover" closes it or the time runs out.
class CoverWindow final : public Window {
 public:
  bool Open() {
    WindowPlacement placement;
    placement.caption = L"Another program";
    placement.style = WS_OVERLAPPEDWINDOW;
    placement.x = 100;
    placement.y = 100;
    placement.width = 500;
    placement.height = 400;
    return Create(WindowClass{.name = kCoverClass,
                              .cursor = nullptr,
                              .background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)},
                  placement);
  }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) {
      DestroyOwnWindow();
      return 0;
    }
    if (message == WM_DESTROY) {
      PostQuitMessage(0);
      return 0;
    }
    return DefaultHandling(message, wParam, lParam);
  }
};

int Cover(int seconds) {
  CoverWindow cover;
  if (!cover.Open()) return 1;
  const HWND window = cover.Handle();
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetTimer(window, 1, static_cast<UINT>(seconds) * 1000,
           [](HWND w, UINT, UINT_PTR, DWORD) { DestroyWindow(w); });
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}

// Waits until the covering window is there and in front.
int WaitCovered() {
  for (int i = 0; i < 50; ++i) {
    HWND cover = FindWindowW(kCoverClass, nullptr);
    if (cover && GetForegroundWindow() == cover) return 0;
    Sleep(100);
  }
  return 1;
}

int Uncover() {
  HWND cover = FindWindowW(kCoverClass, nullptr);
  if (!cover) return 1;
  PostMessageW(cover, WM_CLOSE, 0, 0);
  for (int i = 0; i < 50 && IsWindow(cover); ++i) Sleep(100);
  return IsWindow(cover) ? 1 : 0;
}

struct MenuItem {
  std::wstring text;
  bool separator;
};

std::vector<MenuItem> ReadMenu(HWND menuWindow) {
  std::vector<MenuItem> items;
  DWORD_PTR handle = 0;
  if (!SendMessageTimeoutW(menuWindow, kGetMenuHandle, 0, 0, SMTO_ABORTIFHUNG, 5000, &handle) ||
      !handle) {
    return items;
  }
  HMENU menu = reinterpret_cast<HMENU>(handle);
  const int count = GetMenuItemCount(menu);
  if (count < 0) {
    // Wine keeps menus per process: the handle is not readable from here.
    std::printf("unreadable=%p\n", static_cast<void*>(menu));
  }
  for (int i = 0; i < count; ++i) {
    wchar_t text[128] = L"";
    GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    items.push_back({text, state != static_cast<UINT>(-1) && (state & MF_SEPARATOR) != 0});
  }
  return items;
}

int PrintMenu(HWND main) {
  HWND menuWindow = WaitForTop(main, kMenuClass);
  if (!menuWindow) {
    std::printf("no menu\n");
    return 1;
  }
  const std::vector<MenuItem> items = ReadMenu(menuWindow);
  std::printf("items=%zu\n", items.size());
  if (items.empty()) return 3;
  for (const MenuItem& item : items) {
    std::printf("item=%s\n", item.separator ? "-" : Narrow(item.text.c_str()).c_str());
  }
  return 0;
}

// Chooses an item of the open popup menu with the keyboard: down to it
// (separators are skipped), then Return.
int PickMenuItem(HWND main, const std::wstring& caption) {
  HWND menuWindow = WaitForTop(main, kMenuClass);
  if (!menuWindow) return 1;
  int downs = 0;
  bool found = false;
  if (!caption.empty() && iswdigit(caption[0])) {
    // By position among the items that can be chosen, for menus that cannot
    // be read from another process.
    downs = _wtoi(caption.c_str());
    found = downs > 0;
  }
  for (const MenuItem& item : found ? std::vector<MenuItem>{} : ReadMenu(menuWindow)) {
    if (item.separator) continue;
    ++downs;
    if (item.text == caption) {
      found = true;
      break;
    }
  }
  if (!found) {
    std::printf("no item %s\n", Narrow(caption.c_str()).c_str());
    return 1;
  }
  auto key = [menuWindow](UINT vk) {
    const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    PostMessageW(menuWindow, WM_KEYDOWN, vk, 1 | (scan << 16));
    PostMessageW(menuWindow, WM_KEYUP, vk, 1 | (scan << 16) | (3u << 30));
  };
  for (int i = 0; i < downs; ++i) key(VK_DOWN);
  key(VK_RETURN);
  return 0;
}

// The program's message box or question dialog: its texts, one a line
// (title first).
int PrintMessageBox(HWND main, const wchar_t* className) {
  HWND box = WaitForTop(main, className);
  if (!box) {
    std::printf("no message box\n");
    return 1;
  }
  std::printf("title=%s\n", Narrow(TextOf(box).c_str()).c_str());
  for (HWND child : Children(box)) {
    if (lstrcmpiW(ClassOf(child).c_str(), WC_STATICW) != 0) continue;
    const std::wstring text = TextOf(child);
    if (!text.empty()) std::printf("text=%s\n", Narrow(text.c_str()).c_str());
  }
  return 0;
}

int PressMessageBoxButton(HWND main, const std::wstring& caption) {
  HWND box = WaitForTop(main, kDialogClass);
  if (!box) return 1;
  for (HWND child : Children(box)) {
    if (lstrcmpiW(ClassOf(child).c_str(), WC_BUTTONW) == 0 && TextOf(child) == caption) {
      PostMessageW(child, BM_CLICK, 0, 0);
      return 0;
    }
  }
  return 1;
}

// Clicks the button with that caption inside the program's visible window of
// that class (a top-level window or a child of the main window).
int ClickButtonIn(HWND main, const std::wstring& className, const std::wstring& caption) {
  HWND owner = WaitForTop(main, className.c_str());
  if (!owner) {
    for (HWND child : Children(main)) {
      if (ClassOf(child) == className && IsWindowVisible(child)) owner = child;
    }
  }
  if (!owner) return 1;
  for (HWND child : Children(owner)) {
    if (lstrcmpiW(ClassOf(child).c_str(), WC_BUTTONW) == 0 && TextOf(child) == caption) {
      PostMessageW(child, BM_CLICK, 0, 0);
      return 0;
    }
  }
  return 1;
}

HWND DrivesTitleBar(HWND main) {
  for (HWND child : Children(main)) {
    if (ClassOf(child) == L"DvBand" && TextOf(child) == L"Root Folder Quick Jump") return child;
  }
  return nullptr;
}

// The drive list of the quick jump panel: the list view placed on the main
// window itself.
HWND DrivesList(HWND main) {
  for (HWND child : Children(main)) {
    if (GetParent(child) == main && lstrcmpiW(ClassOf(child).c_str(), WC_LISTVIEWW) == 0) {
      return child;
    }
  }
  return nullptr;
}

// A click on the arrow at the right end of the title bar.
int ClickArrow(HWND main) {
  HWND bar = DrivesTitleBar(main);
  if (!bar) {
    std::printf("no quick jump bar\n");
    return 1;
  }
  RECT r{};
  GetClientRect(bar, &r);
  const int height = r.bottom - r.top;
  const LPARAM at = MAKELPARAM(r.right - 4 - height / 2, height / 2);
  PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(bar, WM_LBUTTONUP, 0, at);
  WaitIdle(main);
  return 0;
}

// A key pressed in the Disk Tree, with the focus there: Escape or F1.
int KeyInTree(HWND main, const std::wstring& name) {
  const bool ctrl = name == L"ctrl+r";
  const UINT key = name == L"escape" ? VK_ESCAPE : name == L"f1" ? VK_F1 : ctrl ? 'R' : 0;
  // The Disk Tree is drawn over a list control of that caption.
  HWND tree = nullptr;
  for (HWND child : Children(main)) {
    if (lstrcmpiW(ClassOf(child).c_str(), WC_LISTVIEWW) == 0 && IsWindowVisible(child) &&
        TextOf(child) == L"Disk Tree") {
      tree = child;
      break;
    }
  }
  if (!tree || !key) return 1;
  const DWORD self = GetCurrentThreadId();
  const DWORD thread = GetWindowThreadProcessId(main, nullptr);
  if (AttachThreadInput(self, thread, TRUE)) {
    SetFocus(tree);
    AttachThreadInput(self, thread, FALSE);
  }
  WaitIdle(main);
  if (ctrl) {
    // The tree reads the Ctrl key's state: the keys come as a keyboard's.
    SetForegroundWindow(main);
    INPUT input[4] = {};
    for (INPUT& i : input) i.type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[3].ki.wVk = VK_CONTROL;
    input[1].ki.wVk = input[2].ki.wVk = static_cast<WORD>(key);
    input[2].ki.dwFlags = input[3].ki.dwFlags = KEYEVENTF_KEYUP;
    const UINT sent = SendInput(4, input, sizeof(INPUT));
    Sleep(300);
    WaitIdle(main);
    return sent == 4 ? 0 : 1;
  }
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(tree, WM_KEYDOWN, key, 1 | (scan << 16));
  if (key == VK_ESCAPE) PostMessageW(tree, WM_CHAR, 27, 1 | (scan << 16));
  PostMessageW(tree, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
  return 0;
}

int PrintPanel(HWND main) {
  HWND list = DrivesList(main);
  if (!list) {
    std::printf("no drive list\n");
    return 1;
  }
  RECT r{};
  GetWindowRect(list, &r);
  std::printf("drives=%s height=%ld\n", IsWindowVisible(list) ? "shown" : "hidden",
              r.bottom - r.top);
  return 0;
}

}  // namespace

int RunWindowCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv) {
  if (command == L"placement") return PrintPlacement(main);
  if (command == L"place") return Place(main, argc, argv);
  if (command == L"restore") {
    ShowWindow(main, SW_RESTORE);
    WaitIdle(main);
    return 0;
  }
  if (command == L"postw") return PostWithParams(main, argc, argv);
  if (command == L"hotkeymsg") return PostHotKeyMessage(main);
  if (command == L"cover") return Cover(argc > 2 ? _wtoi(argv[2]) : 30);
  if (command == L"covered") return WaitCovered();
  if (command == L"uncover") return Uncover();
  if (command == L"menu") return PrintMenu(main);
  if (command == L"menupick" && argc > 2) return PickMenuItem(main, argv[2]);
  if (command == L"msgbox") return PrintMessageBox(main, kDialogClass);
  if (command == L"question") return PrintMessageBox(main, kQuestionClass);
  if (command == L"press" && argc > 2) return PressMessageBoxButton(main, argv[2]);
  if (command == L"arrow") return ClickArrow(main);
  if (command == L"clickin" && argc > 3) return ClickButtonIn(main, argv[2], argv[3]);
  if (command == L"panel") return PrintPanel(main);
  if (command == L"treekey" && argc > 2) return KeyInTree(main, argv[2]);
  return -1;
}

}  // namespace dv::e2e
