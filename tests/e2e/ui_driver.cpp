#include "ui_driver.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "driver_common.h"
#include "platform/win32/wide.h"
#include "remote_buffer.h"
#include "shell/win32/splash_window.h"

namespace dv::e2e {
namespace {

struct ChildSearch {
  const wchar_t* className;
  LONG_PTR requiredStyle;
  const wchar_t* parentClass = nullptr;  // when set, the child's parent is of this class
  HWND found = nullptr;
};

BOOL CALLBACK FindChild(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  wchar_t name[64] = L"";
  GetClassNameW(child, name, 64);
  wchar_t parentName[64] = L"";
  if (search->parentClass) GetClassNameW(GetParent(child), parentName, 64);
  const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  if (lstrcmpiW(name, search->className) == 0 &&
      (style & search->requiredStyle) == search->requiredStyle &&
      (!search->parentClass || lstrcmpiW(parentName, search->parentClass) == 0)) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}

HWND Find(HWND main, const wchar_t* className, LONG_PTR requiredStyle = 0,
          const wchar_t* parentClass = nullptr) {
  ChildSearch search{className, requiredStyle, parentClass};
  EnumChildWindows(main, FindChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The list the Disk Tree is drawn over.
HWND DiskTree(HWND main) {
  return Find(main, WC_LISTVIEWW, 0, L"DvDiskTreePane");
}

HWND FavoritesTree(HWND main) {
  return Find(main, WC_TREEVIEWW, 0, L"DvFavoritesPage");
}

// The edit box inside the "Find Folder" combo box.
HWND SearchEdit(HWND main) {
  HWND panel = Find(main, L"DvSearchPanel");
  HWND combo = panel ? Find(panel, WC_COMBOBOXW, CBS_DROPDOWN) : nullptr;
  return combo ? FindWindowExW(combo, nullptr, WC_EDITW, nullptr) : nullptr;
}

HWND ResultList(HWND main) {
  HWND panel = Find(main, L"DvSearchPanel");
  return panel ? Find(panel, WC_LISTVIEWW, LVS_OWNERDATA) : nullptr;
}

// The list of the recent page on show.
HWND RecentList(HWND main) {
  HWND page = nullptr;
  while ((page = FindWindowExW(main, page, L"DvRecentPage", nullptr))) {
    if (IsWindowVisible(page)) return FindWindowExW(page, nullptr, WC_LISTVIEWW, nullptr);
  }
  return nullptr;
}

void PostKey(HWND target, UINT key) {
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  // The program's message loop translates the key into its character.
  PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
  PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
}

// Posted keys are handled after sent messages: waiting for the text to
// change keeps the next key behind the character this one makes.
void WaitForTextChange(HWND edit, const std::wstring& before) {
  for (int i = 0; i < 300 && TextOf(edit) == before; ++i) Sleep(10);
}

int Type(HWND main, const std::wstring& text) {
  HWND edit = SearchEdit(main);
  if (!edit) {
    std::printf("no search box\n");
    return 1;
  }
  for (wchar_t c : text) {
    const std::wstring before = TextOf(edit);
    const SHORT vk = VkKeyScanW(c);
    const UINT key = LOBYTE(vk);
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    if (vk != -1 && HIBYTE(vk) == 0) {
      // Key down and up, as the keyboard gives them; the program's message
      // loop makes the character.
      PostMessageW(edit, WM_KEYDOWN, key, 1 | (scan << 16));
      PostMessageW(edit, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
    } else {
      // A shifted or foreign character: its translation would need the
      // program's keyboard state, so the character itself.
      PostMessageW(edit, WM_CHAR, c, 1 | (scan << 16));
    }
    WaitForTextChange(edit, before);
    WaitIdle(main);
  }
  return 0;
}

UINT KeyByName(const std::wstring& name) {
  if (name == L"return") return VK_RETURN;
  if (name == L"escape") return VK_ESCAPE;
  if (name == L"down") return VK_DOWN;
  if (name == L"up") return VK_UP;
  if (name == L"back") return VK_BACK;
  return 0;
}

int PrintRows(HWND list) {
  if (!list) {
    std::printf("no result list\n");
    return 1;
  }
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  const int selected = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
  std::printf("count=%d selected=%d\n", count, selected);
  constexpr size_t kChars = 1024;
  RemoteBuffer remote(list, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  if (!remote.Ok()) return 1;
  for (int i = 0; i < count && i < 200; ++i) {
    LVITEMW item{};
    item.iSubItem = 0;
    item.cchTextMax = kChars;
    item.pszText = reinterpret_cast<wchar_t*>(remote.At(sizeof(LVITEMW)));
    remote.Write(0, &item, sizeof item);
    SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(remote.At(0)));
    std::vector<wchar_t> text(kChars, L'\0');
    remote.Read(sizeof(LVITEMW), text.data(), (kChars - 1) * sizeof(wchar_t));
    std::printf("row=%s\n", Narrow(text.data()).c_str());
  }
  return 0;
}

std::wstring ListRowText(HWND list, int row) {
  constexpr size_t kChars = 512;
  RemoteBuffer remote(list, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  if (!remote.Ok() || row < 0) return {};
  LVITEMW item{};
  item.iSubItem = 0;
  item.cchTextMax = kChars;
  item.pszText = reinterpret_cast<wchar_t*>(remote.At(sizeof(LVITEMW)));
  remote.Write(0, &item, sizeof item);
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote.At(0)));
  std::vector<wchar_t> text(kChars, L'\0');
  remote.Read(sizeof(LVITEMW), text.data(), (kChars - 1) * sizeof(wchar_t));
  return text.data();
}

std::wstring TreeItemText(HWND tree, HTREEITEM handle) {
  constexpr size_t kChars = 512;
  RemoteBuffer remote(tree, sizeof(TVITEMW) + kChars * sizeof(wchar_t));
  if (!remote.Ok()) return {};
  TVITEMW item{};
  item.mask = TVIF_TEXT | TVIF_HANDLE;
  item.hItem = handle;
  item.cchTextMax = kChars;
  item.pszText = reinterpret_cast<wchar_t*>(remote.At(sizeof(TVITEMW)));
  remote.Write(0, &item, sizeof item);
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote.At(0)));
  std::vector<wchar_t> text(kChars, L'\0');
  remote.Read(sizeof(TVITEMW), text.data(), (kChars - 1) * sizeof(wchar_t));
  return text.data();
}

int PrintTreeSelection(HWND main) {
  HWND tree = DiskTree(main);
  if (!tree) {
    std::printf("no tree\n");
    return 1;
  }
  // The rows on show and the selected one (the list's focused row).
  const int count = static_cast<int>(SendMessageW(tree, LVM_GETITEMCOUNT, 0, 0));
  const int selected = static_cast<int>(SendMessageW(tree, LVM_GETNEXTITEM, -1, LVNI_FOCUSED));
  std::printf("items=%d\n", count);
  if (selected < 0) return 0;
  std::printf("selected=%s\n", Narrow(ListRowText(tree, selected)).c_str());
  return 0;
}

BOOL CALLBACK FindVisibleTree(HWND child, LPARAM param) {
  if (!IsWindowVisible(child) || lstrcmpiW(ClassOf(child).c_str(), WC_TREEVIEWW) != 0) return TRUE;
  *reinterpret_cast<HWND*>(param) = child;
  return FALSE;
}

// Every item of the first visible tree of the top-level window with this
// caption (a help viewer's contents), in order, indented by depth; waits up
// to 20 s for the tree to fill.
int PrintWindowTree(const std::wstring& caption) {
  HWND tree = nullptr;
  for (int i = 0; i < 200 && !(tree && SendMessageW(tree, TVM_GETCOUNT, 0, 0) > 0); ++i) {
    if (i) Sleep(100);
    tree = nullptr;
    if (HWND top = FindWindowW(nullptr, caption.c_str()); top && IsWindowVisible(top)) {
      EnumChildWindows(top, FindVisibleTree, reinterpret_cast<LPARAM>(&tree));
    }
  }
  if (!tree) {
    std::printf("no tree in %s\n", Narrow(caption).c_str());
    return 1;
  }
  const auto next = [tree](UINT how, HTREEITEM from) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
  };
  std::vector<std::pair<HTREEITEM, int>> pending{{next(TVGN_ROOT, nullptr), 0}};
  while (!pending.empty()) {
    const auto [item, depth] = pending.back();
    pending.pop_back();
    if (!item) continue;
    std::printf("item=%s%s\n", std::string(static_cast<size_t>(depth) * 2, ' ').c_str(),
                Narrow(TreeItemText(tree, item)).c_str());
    pending.push_back({next(TVGN_NEXT, item), depth});
    pending.push_back({next(TVGN_CHILD, item), depth + 1});
  }
  return 0;
}

// Every item of the favorites tree in order, indented by its depth, then the
// selected one and the active page.
int PrintFavorites(HWND main) {
  HWND tree = FavoritesTree(main);
  if (!tree) {
    std::printf("no favorites tree\n");
    return 1;
  }
  const auto next = [tree](UINT how, HTREEITEM from) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
  };
  std::vector<std::pair<HTREEITEM, int>> pending{{next(TVGN_ROOT, nullptr), 0}};
  while (!pending.empty()) {
    const auto [item, depth] = pending.back();
    pending.pop_back();
    if (!item) continue;
    std::printf("item=%s%s\n", std::string(static_cast<size_t>(depth) * 2, ' ').c_str(),
                Narrow(TreeItemText(tree, item)).c_str());
    pending.push_back({next(TVGN_NEXT, item), depth});
    pending.push_back({next(TVGN_CHILD, item), depth + 1});
  }
  if (HTREEITEM selected = next(TVGN_CARET, nullptr)) {
    std::printf("selected=%s\n", Narrow(TreeItemText(tree, selected)).c_str());
  }
  HWND tabs = Find(main, WC_TABCONTROLW);
  std::printf("page=%d\n", tabs ? static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) : -1);
  return 0;
}

int PrintFocus(HWND main) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = GetWindowThreadProcessId(main, nullptr);
  if (!GetGUIThreadInfo(thread, &info)) return 1;
  wchar_t name[64] = L"";
  if (info.hwndFocus) GetClassNameW(info.hwndFocus, name, 64);
  HWND parent = info.hwndFocus ? GetParent(info.hwndFocus) : nullptr;
  wchar_t parentName[64] = L"";
  if (parent) GetClassNameW(parent, parentName, 64);
  std::printf("focus=%s parent=%s foreground=%d\n", Narrow(name).c_str(),
              Narrow(parentName).c_str(), GetForegroundWindow() == main ? 1 : 0);
  return 0;
}

int PrintStatus(HWND main) {
  HWND bar = Find(main, STATUSCLASSNAMEW);
  if (!bar) return 1;
  constexpr size_t kChars = 512;
  RemoteBuffer remote(bar, kChars * sizeof(wchar_t));
  if (!remote.Ok()) return 1;
  SendMessageW(bar, SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(remote.At(0)));
  std::vector<wchar_t> text(kChars, L'\0');
  remote.Read(0, text.data(), (kChars - 1) * sizeof(wchar_t));
  std::printf("counter=%s\n", Narrow(text.data()).c_str());
  return 0;
}

// The hot key as the keyboard gives it: the default combination is F7
// without modifiers.
int PressHotKey(HWND main, UINT key) {
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = static_cast<WORD>(key);
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  const UINT sent = SendInput(2, input, sizeof(INPUT));
  Sleep(300);
  WaitIdle(main);
  return sent == 2 ? 0 : 1;
}

}  // namespace

// The text of the Disk Tree's first drive row (below "My PC"), or empty.
std::wstring FirstDriveItem(HWND main) {
  HWND tree = DiskTree(main);
  if (!tree || SendMessageW(tree, LVM_GETITEMCOUNT, 0, 0) < 2) return {};
  return ListRowText(tree, 1);
}

namespace {

// How many drive rows the Disk Tree shows among its first rows.
int DriveRows(HWND main) {
  HWND tree = DiskTree(main);
  if (!tree) return 0;
  const int rows = std::min<int>(64, static_cast<int>(SendMessageW(tree, LVM_GETITEMCOUNT, 0, 0)));
  int drives = 0;
  for (int row = 1; row < rows; ++row) {
    const std::wstring text = ListRowText(tree, row);
    if (!text.empty() && text[0] == L'[') ++drives;
  }
  return drives;
}

}  // namespace

int TimeStartup(const std::wstring& exe, int drives) {
  LARGE_INTEGER f, t0, t1, t2;
  QueryPerformanceFrequency(&f);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::wstring line = L"\"" + exe + L"\"";
  QueryPerformanceCounter(&t0);
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    std::printf("could not start the program\n");
    return 1;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  const auto seconds = [&](const LARGE_INTEGER& t) {
    return static_cast<double>(t.QuadPart - t0.QuadPart) / static_cast<double>(f.QuadPart);
  };
  // The started program's own windows, not those of one still ending.
  const DWORD process = pi.dwProcessId;
  const auto windowOf = [process](const wchar_t* className, const wchar_t* caption) {
    for (HWND w = FindWindowExW(nullptr, nullptr, className, caption); w;
         w = FindWindowExW(nullptr, w, className, caption)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == process) return w;
    }
    return HWND{};
  };
  // The splash: when it was first seen on screen, and when it had gone.
  double splashShown = -1, splashGone = -1;
  const auto watchSplash = [&] {
    const bool shown = IsWindowVisible(windowOf(kSplashClass, nullptr)) != FALSE;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    if (shown && splashShown < 0) splashShown = seconds(now);
    if (!shown && splashShown >= 0 && splashGone < 0) splashGone = seconds(now);
  };
  HWND main = nullptr;
  for (int i = 0; i < 60000 && !main; ++i) {
    main = windowOf(L"TfrmMain.Dirvane", L"Dirvane 1.3");
    watchSplash();
    if (!main) Sleep(1);
  }
  if (!main) return 1;
  // A posted show request is taken only by the message loop (a sent message
  // can be answered while the window is still being made); the catalogs
  // come with the first message the loop handles after it, and the Disk
  // Tree then shows its first drive.
  PostMessageW(main, 1125, 0, 0);
  for (int i = 0; i < 60000 && !IsWindowVisible(main); ++i) {
    watchSplash();
    Sleep(1);
  }
  QueryPerformanceCounter(&t1);
  for (int i = 0; i < 6000 && DriveRows(main) < drives; ++i) Sleep(10);
  QueryPerformanceCounter(&t2);
  if (splashGone >= 0) {
    std::printf("splash=%.3f-%.3f ", splashShown, splashGone);
  } else {
    std::printf("splash=unseen ");
  }
  std::printf("loop=%.3f loaded=%.3f\n", seconds(t1), seconds(t2));
  return 0;
}

int RunUiCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv) {
  if (command == L"type" && argc > 2) return Type(main, argv[2]);
  if (command == L"key" && argc > 2) {
    const UINT key = KeyByName(argv[2]);
    HWND target = SearchEdit(main);
    if (argc > 3 && std::wstring(argv[3]) == L"list") target = ResultList(main);
    if (!key || !target) return 2;
    const std::wstring before = TextOf(target);
    PostKey(target, key);
    if (key == VK_BACK) WaitForTextChange(target, before);
    WaitIdle(main);
    return 0;
  }
  if (command == L"rows") return PrintRows(ResultList(main));
  if (command == L"recentrows") return PrintRows(RecentList(main));
  if (command == L"tab" && argc > 2) {
    // The page control takes arrow keys as a user's: it tells its owner.
    HWND tabs = Find(main, WC_TABCONTROLW);
    if (!tabs) return 1;
    const int wanted = _wtoi(argv[2]);
    for (int i = 0; i < 10 && TabCtrl_GetCurSel(tabs) != wanted; ++i) {
      const int before = TabCtrl_GetCurSel(tabs);
      PostKey(tabs, before < wanted ? VK_RIGHT : VK_LEFT);
      WaitIdle(main);
      // A busy program takes the key late: one key at a time, or the page
      // control is sent past the page.
      for (int wait = 0; wait < 50 && TabCtrl_GetCurSel(tabs) == before; ++wait) Sleep(100);
      WaitIdle(main);
    }
    return TabCtrl_GetCurSel(tabs) == wanted ? 0 : 1;
  }
  if (command == L"tabs") {
    // How many pages the page control holds (their captions cannot be read
    // from another process).
    HWND tabs = Find(main, WC_TABCONTROLW);
    if (!tabs) return 1;
    std::printf("tabs=%d\n", TabCtrl_GetItemCount(tabs));
    return 0;
  }
  if (command == L"text") {
    HWND edit = SearchEdit(main);
    std::printf("text=%s\n", edit ? Narrow(TextOf(edit)).c_str() : "");
    return 0;
  }
  if (command == L"tree") return PrintTreeSelection(main);
  if (command == L"disktree") {
    std::printf("first=%s\n", Narrow(FirstDriveItem(main)).c_str());
    return 0;
  }
  if (command == L"favorites") return PrintFavorites(main);
  if (command == L"windowtree" && argc > 2) return PrintWindowTree(argv[2]);
  if (command == L"focus") return PrintFocus(main);
  if (command == L"status") return PrintStatus(main);
  if (command == L"hotkey") return PressHotKey(main, argc > 2 ? _wtoi(argv[2]) : VK_F7);
  return -1;
}

}  // namespace dv::e2e
