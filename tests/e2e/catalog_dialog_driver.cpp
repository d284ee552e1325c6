/*
 * Finds the visible drive catalog dialog, reads its tree view and status bar through buffers
 * placed in the program's own memory, and sends it keys, clicks and selections as a user would.
 * RunCatalogDialogCommand is the entry point. It handles menukeys against the main window first.
 * For any other command starting with "cat" it waits up to five seconds for the dialog, picks its
 * tree view and then dispatches. Tree reads use Items for the handles in order and ReadItem for
 * each item's text and tick. Most actions post input and then wait with WaitIdle until the
 * dialog's thread has handled it.
 */
#include "catalog_dialog_driver.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "driver_common.h"
#include "platform/win32/wide.h"
#include "remote_buffer.h"

namespace dv::e2e {
namespace {

constexpr wchar_t kDialogClass[] = L"TfrmDriveCatalogAddDel";
// The system class of popup menu windows, which MenuKeys waits for.
constexpr wchar_t kMenuClass[] = L"#32768";

// Polls fifty times, 100 ms apart, so it waits up to about five seconds; a dialog that exists but
// is still hidden counts as not found.
HWND FindDialog() {
  for (int i = 0; i < 50; ++i) {
    HWND dialog = FindWindowW(kDialogClass, nullptr);
    if (dialog && IsWindowVisible(dialog)) return dialog;
    Sleep(100);
  }
  return nullptr;
}

// EnumChildWindows recurses, so this collects every descendant, not only the direct children; the
// lambda has no captures, so it converts to the callback pointer and gets the vector through
// LPARAM.
std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM param) {
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

// Returns the first descendant whose class matches, ignoring case, or null when none does.
HWND ChildOfClass(HWND parent, const wchar_t* className) {
  for (HWND child : ChildrenOf(parent)) {
    if (lstrcmpiW(ClassOf(child).c_str(), className) == 0) return child;
  }
  return nullptr;
}

struct Item {
  std::wstring text;
  // The state image index taken from the TVIS_STATEIMAGEMASK bits: with check boxes 1 is unticked,
  // 2 is ticked and 0 means no box.
  UINT stateImage = 0;
};

// TVM_GETITEMW takes a pointer that the tree's own process dereferences, so the TVITEMW and its
// text buffer both live in one RemoteBuffer there: the struct at offset 0, then 512 characters.
// Returns an empty Item when that buffer cannot be had.
Item ReadItem(HWND tree, HTREEITEM handle) {
  constexpr size_t kChars = 512;
  RemoteBuffer remote(tree, sizeof(TVITEMW) + kChars * sizeof(wchar_t));
  if (!remote.Ok()) return {};
  TVITEMW item{};
  item.mask = TVIF_TEXT | TVIF_HANDLE | TVIF_STATE;
  item.stateMask = TVIS_STATEIMAGEMASK;
  item.hItem = handle;
  item.cchTextMax = kChars;
  // This must be the remote address, because the control writes the text there.
  item.pszText = reinterpret_cast<wchar_t*>(remote.At(sizeof(TVITEMW)));
  remote.Write(0, &item, sizeof item);
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote.At(0)));
  remote.Read(0, &item, sizeof item);
  std::vector<wchar_t> text(kChars, L'\0');
  // Only 511 characters are copied, so the last local one stays a terminator even when the control
  // filled the whole buffer.
  remote.Read(sizeof(TVITEMW), text.data(), (kChars - 1) * sizeof(wchar_t));
  // For example, a state of 0x2000 gives (0x2000 & 0xF000) >> 12 = 2, the ticked image.
  return {text.data(), (item.state & TVIS_STATEIMAGEMASK) >> 12};
}

HTREEITEM Next(HWND tree, UINT how, HTREEITEM from) {
  return reinterpret_cast<HTREEITEM>(
      SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
}

// Every item in tree order with its depth.
std::vector<std::pair<HTREEITEM, int>> Items(HWND tree) {
  std::vector<std::pair<HTREEITEM, int>> out;
  // A stack walk: the child is pushed last so it pops first, which gives depth-first pre-order.
  // For example, root A with child B and sibling C yields A(0), B(1), C(0). Null handles from
  // leaves and last siblings are pushed and then skipped when popped.
  std::vector<std::pair<HTREEITEM, int>> pending{{Next(tree, TVGN_ROOT, nullptr), 0}};
  while (!pending.empty()) {
    const auto [item, depth] = pending.back();
    pending.pop_back();
    if (!item) continue;
    out.push_back({item, depth});
    pending.push_back({Next(tree, TVGN_NEXT, item), depth});
    pending.push_back({Next(tree, TVGN_CHILD, item), depth + 1});
  }
  return out;
}

// Waited for up to five seconds: a drive that comes or goes fills the tree
// again under the caller's feet.
HTREEITEM FindItem(HWND tree, const std::wstring& text) {
  for (int i = 0; i < 50; ++i) {
    for (const auto& [item, depth] : Items(tree)) {
      // The text must match exactly, case included, and the first match in tree order wins.
      if (ReadItem(tree, item).text == text) return item;
    }
    Sleep(100);
  }
  return nullptr;
}

// Reads the text of part 0 into a 256-character remote buffer, and leaves the last character out
// of the copy so the local string stays terminated.
std::wstring StatusText(HWND bar) {
  constexpr size_t kChars = 256;
  RemoteBuffer remote(bar, kChars * sizeof(wchar_t));
  if (!remote.Ok()) return {};
  SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(remote.At(0)));
  std::vector<wchar_t> text(kChars, L'\0');
  remote.Read(0, text.data(), (kChars - 1) * sizeof(wchar_t));
  return text.data();
}

// Prints one line for each matching child in enumeration order, then the tree items indented two
// spaces per depth level, then the selection. Returns 1 when there is no tree view, after the
// caption is already printed.
int PrintDialog(HWND dialog) {
  std::printf("caption=%s\n", Narrow(TextOf(dialog)).c_str());
  HWND tree = ChildOfClass(dialog, WC_TREEVIEWW);
  if (!tree) return 1;
  // Holds the text of the last visible static seen, so it names the edit box that follows it.
  std::wstring label;
  for (HWND child : ChildrenOf(dialog)) {
    const std::wstring cls = ClassOf(child);
    const bool visible = IsWindowVisible(child) != FALSE;
    if (lstrcmpiW(cls.c_str(), WC_STATICW) == 0 && visible) {
      label = TextOf(child);
      if (!label.empty() && label[0] == L' ') {
        std::printf("bar=%s\n", Narrow(label).c_str());
      }
    } else if (lstrcmpiW(cls.c_str(), WC_EDITW) == 0 && visible) {
      std::printf("info=%s: %s\n", Narrow(label).c_str(), Narrow(TextOf(child)).c_str());
    } else if (lstrcmpiW(cls.c_str(), WC_BUTTONW) == 0 && visible) {
      const auto state = SendMessageW(child, BM_GETCHECK, 0, 0);
      std::printf("button=%s%s%s\n", Narrow(TextOf(child)).c_str(),
                  IsWindowEnabled(child) ? "" : " (disabled)",
                  state == BST_CHECKED ? " (down)" : "");
    } else if (lstrcmpiW(cls.c_str(), STATUSCLASSNAMEW) == 0) {
      std::printf("status=%s\n", Narrow(StatusText(child)).c_str());
    }
  }
  for (const auto& [item, depth] : Items(tree)) {
    const Item data = ReadItem(tree, item);
    const char* tick = data.stateImage == 2 ? "[x] " : data.stateImage == 1 ? "[ ] " : "";
    std::printf("item=%s%s%s\n", std::string(static_cast<size_t>(depth) * 2, ' ').c_str(), tick,
                Narrow(data.text).c_str());
  }
  // TVGN_CARET with no start item gives the selected item, or null when nothing is selected.
  if (HTREEITEM selected = Next(tree, TVGN_CARET, nullptr)) {
    std::printf("selected=%s\n", Narrow(ReadItem(tree, selected).text).c_str());
  }
  return 0;
}

// lParam carries a repeat count of 1 and the scan code in bits 16 to 23; the key-up also sets bits
// 30 and 31, meaning the key was down before and is now being released.
void PostKey(HWND target, UINT key) {
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
  PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
}

// Posted at client point (2,2), so this returns before the control has handled the click.
void Click(HWND target) {
  PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// SC_KEYMENU with the lower-case mnemonic opens that menu. It then waits up to five seconds for a
// visible popup menu and posts the item's mnemonic upper-cased as a virtual-key code, so 'c'
// becomes 'C', which is key code 0x43.
int MenuKeys(HWND main, wchar_t menu, wchar_t item) {
  // What Alt + the mnemonic gives the window.
  PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(towlower(menu)));
  HWND popup = nullptr;
  for (int i = 0; i < 50 && !popup; ++i) {
    HWND found = FindWindowW(kMenuClass, nullptr);
    if (found && IsWindowVisible(found)) popup = found;
    if (!popup) Sleep(100);
  }
  if (!popup) {
    std::printf("no menu\n");
    return 1;
  }
  PostKey(popup, static_cast<UINT>(towupper(item)));
  return 0;
}

}  // namespace

// Returns 2 when menukeys lacks its arguments. A "cat" command it does not know, or one with too
// few arguments, returns -1, but only after the dialog search; a missing dialog returns 1.
int RunCatalogDialogCommand(HWND main, const std::wstring& command, int argc, wchar_t** argv) {
  if (command == L"menukeys") {
    if (argc < 4) return 2;
    return MenuKeys(main, argv[2][0], argv[3][0]);
  }
  // Anything not starting with "cat" returns -1 before the five-second dialog wait.
  if (command.rfind(L"cat", 0) != 0) return -1;
  HWND dialog = FindDialog();
  if (!dialog) {
    std::printf("no catalog dialog\n");
    return 1;
  }
  HWND tree = ChildOfClass(dialog, WC_TREEVIEWW);
  if (command == L"catdialog") return PrintDialog(dialog);
  if ((command == L"cattick" || command == L"catselect") && argc > 2) {
    HTREEITEM item = FindItem(tree, argv[2]);
    if (!item) {
      std::printf("no row %s\n", Narrow(argv[2]).c_str());
      return 1;
    }
    // The selection is sent, so it has taken effect before the space bar is posted to tick the
    // row.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    if (command == L"cattick") PostKey(tree, VK_SPACE);
    WaitIdle(dialog);
    return 0;
  }
  if (command == L"catkey" && argc > 2) {
    const std::wstring name = argv[2];
    // Only return and escape map to keys; any other name returns 2.
    const UINT key = name == L"return" ? VK_RETURN : name == L"escape" ? VK_ESCAPE : 0;
    if (!key) return 2;
    PostKey(tree, key);
    return 0;
  }
  if (command == L"catarrow") {
    for (HWND child : ChildrenOf(dialog)) {
      // The arrow is taken to be the first owner-drawn static, found by its style's SS_TYPEMASK
      // bits; returns 1 when there is none.
      if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW) {
        Click(child);
        WaitIdle(dialog);
        return 0;
      }
    }
    return 1;
  }
  if (command == L"catquick" && argc > 2) {
    for (HWND child : ChildrenOf(dialog)) {
      // The caption must match exactly, case included.
      if (lstrcmpiW(ClassOf(child).c_str(), WC_BUTTONW) == 0 && TextOf(child) == argv[2]) {
        PostMessageW(child, BM_CLICK, 0, 0);
        WaitIdle(dialog);
        return 0;
      }
    }
    return 1;
  }
  return -1;
}

}  // namespace dv::e2e
