// Explorer's part for the end-to-end tests: builds the context menu of the
// given folders with the registered DVContxt.dll and uses it.
//   dv_menu_host invoke <folder>...   Initialize, menu, command; prints what happened
//   dv_menu_host verb <folder>        the command asked by a text verb
//   dv_menu_host show <folder> <ms>   pops the menu up (for a screenshot), closes it after ms
#include <windows.h>
// after windows.h
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "extension/menu_host.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/msxml_com.h"
#include "platform/win32/window_base.h"

namespace dv::test {
namespace {

constexpr UINT kFirstId = 100;
constexpr UINT_PTR kCloseTimer = 1;

int Usage() {
  std::fprintf(stderr,
               "usage: dv_menu_host invoke <folder>... | verb <folder> | show <folder> <ms>\n");
  return 2;
}

// Prints the outcome of each step as name=value on one line.
int Invoke(const std::vector<std::wstring>& folders) {
  ComPtr<IContextMenu3> menu;
  const HRESULT created = CreateMenuHandler(menu);
  if (FAILED(created)) {
    std::printf("create=0x%08lX\n", static_cast<unsigned long>(created));
    return 1;
  }
  const HRESULT initialized = InitializeWith(menu.get(), folders);
  std::printf("initialize=0x%08lX", static_cast<unsigned long>(initialized));
  if (FAILED(initialized)) {
    std::printf(" entry=0\n");  // Explorer drops a handler whose Initialize fails
    return 0;
  }
  const UniqueMenu popup(CreatePopupMenu());
  const HRESULT queried =
      menu->QueryContextMenu(popup.get(), 0, kFirstId, kFirstId + 50, CMF_NORMAL);
  std::printf(" entry=%d", SUCCEEDED(queried) ? static_cast<int>(HRESULT_CODE(queried)) : 0);
  const InvokeOutcome outcome = InvokeOffset(menu.get(), 0);
  std::printf(" invoke=0x%08lX message=%s\n", static_cast<unsigned long>(outcome.result),
              outcome.messageShown ? outcome.message.c_str() : "none");
  return 0;
}

int Verb(const std::wstring& folder) {
  ComPtr<IContextMenu3> menu;
  if (FAILED(CreateMenuHandler(menu)) || FAILED(InitializeWith(menu.get(), {folder}))) return 1;
  std::printf("verb=0x%08lX\n", static_cast<unsigned long>(InvokeVerb(menu.get(), "open")));
  return 0;
}

// Owns the menu as Explorer's window does: passes the owner-draw messages on.
class MenuOwner : public Window {
 public:
  MenuOwner(IContextMenu3* menu, UINT closeAfterMs) : menu_(menu), closeAfterMs_(closeAfterMs) {
    Create(WindowClass{.name = L"DvMenuHost",
                       .background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)},
           WindowPlacement{.caption = L"Menu host",
                           .style = WS_OVERLAPPEDWINDOW,
                           .x = 40,
                           .y = 40,
                           .width = 420,
                           .height = 300});
  }
  ~MenuOwner() override { DestroyOwnWindow(); }

  void Show(HMENU popup) {
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
    SetForegroundWindow(Handle());
    SetTimer(Handle(), kCloseTimer, closeAfterMs_, nullptr);
    POINT at{80, 80};
    ClientToScreen(Handle(), &at);
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, Handle(), nullptr);
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_MEASUREITEM:
      case WM_DRAWITEM:
      case WM_INITMENUPOPUP: {
        LRESULT result = 0;
        if (SUCCEEDED(menu_->HandleMenuMsg2(message, wParam, lParam, &result))) return TRUE;
        break;
      }
      case WM_TIMER:
        if (wParam == kCloseTimer) {
          KillTimer(Handle(), kCloseTimer);
          EndMenu();
          return 0;
        }
        break;
      default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
  }

 private:
  IContextMenu3* menu_;
  UINT closeAfterMs_;
};

int Show(const std::wstring& folder, UINT ms) {
  ComPtr<IContextMenu3> menu;
  if (FAILED(CreateMenuHandler(menu)) || FAILED(InitializeWith(menu.get(), {folder}))) return 1;
  const UniqueMenu popup(CreatePopupMenu());
  AppendMenuW(popup.get(), MF_STRING, 1, L"Open");
  AppendMenuW(popup.get(), MF_STRING, 2, L"Properties");
  if (FAILED(menu->QueryContextMenu(popup.get(), 1, kFirstId, kFirstId + 50, CMF_NORMAL))) return 1;
  MenuOwner owner(menu.get(), ms);
  owner.Show(popup.get());
  return 0;
}

}  // namespace
}  // namespace dv::test

int wmain(int argc, wchar_t** argv) {
  const dv::ComScope com;
  if (!com.Usable()) return 1;
  if (argc < 3) return dv::test::Usage();
  const std::wstring command = argv[1];
  if (command == L"invoke")
    return dv::test::Invoke(std::vector<std::wstring>(argv + 2, argv + argc));
  if (command == L"verb") return dv::test::Verb(argv[2]);
  if (command == L"show" && argc == 4)
    return dv::test::Show(argv[2], static_cast<UINT>(_wtoi(argv[3])));
  return dv::test::Usage();
}
