// Drives a running Dirvane from the end-to-end tests: finds its main
// window, sends the messages other processes send, and shows the question
// dialog on its own for screenshots.
//
//   dv_sendmsg wait [seconds]        the main window exists (exit 0) or not (1)
//   dv_sendmsg gone [seconds]        the main window has gone
//   dv_sendmsg visible               exit 0 when the main window is visible
//   dv_sendmsg ready                 returns once the main thread takes messages
//   dv_sendmsg show | exit           post 1125 or 1131
//   dv_sendmsg post <message> [lParam]
//   dv_sendmsg copydata <dwData> <form> [text]
//        form: nul (text + NUL, the real record), nonul (no NUL), empty
//        (cbData 0), nulldata (lpData null, cbData 10), big (40000 bytes),
//        inner (text, NUL, then more text)
//   dv_sendmsg ask <text> <first> [second] [kind]   prints the result
//   dv_sendmsg click <caption> [class]   presses that button of the question dialog
//                                    (or of the first window of that class)
//   dv_sendmsg drives                prints the drive table and catalog file names
//   dv_sendmsg startup               runs and times the start-up steps (no window)
//   dv_sendmsg sysinfo               prints what the program reads at start-up
//   dv_sendmsg type <text>           types into the "Find Folder" box, key by key
//   dv_sendmsg key <name> [list]     return, escape, up, down or back to the box (or the list)
//   dv_sendmsg text                  prints the "Find Folder" box's text
//   dv_sendmsg rows                  prints the result list's rows and selection
//   dv_sendmsg tree                  prints the Disk Tree's item count and selection
//   dv_sendmsg focus                 prints the focused control's class
//   dv_sendmsg status                prints the status bar's counter text
//   dv_sendmsg tab <index>           chooses a page of the page control by its arrow keys
//   dv_sendmsg recentrows            prints the rows of the recent page on show
//   dv_sendmsg shortcut <lnk> <target>   saves a shortcut to target through IShellLinkW
//   dv_sendmsg launch <exe> [drives] starts Dirvane and times its start-up until the
//                                    Disk Tree shows that many drives (1)
//   dv_sendmsg hotkey [vk]           presses the key (F7 by default) through SendInput
//   dv_sendmsg window | nowindow | drain | painted   waits, see window_waits.h
//   dv_sendmsg options... | optionsclick <control> ...   the options dialog, see options_driver.h
//   dv_sendmsg menukeys | catdialog | cattick | catselect | catkey | catarrow | catquick
//                                    the drive catalog dialog, see catalog_dialog_driver.h
//   dv_sendmsg hold | release        holds a passing window for a screenshot, see
//                                    screenshot_hold.h
//   dv_sendmsg splash | clicklink | toolbar | windowsize
//                                    the splash, welcome and about windows, see intro_driver.h
//   dv_sendmsg colours | viewcolour <window> | activate <window> | toolbarpress <command>
//                                    the colour scheme the windows show, see scheme_driver.h
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalog_dialog_driver.h"
#include "drives/drive_inventory.h"
#include "drives/win32/drive_image_list.h"
#include "intro_driver.h"
#include "options_driver.h"
#include "platform/win32/msxml_com.h"
#include "platform/win32/msxml_xml.h"
#include "platform/win32/process_environment.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_drive_probe.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"
#include "scheme_driver.h"
#include "screenshot_hold.h"
#include "shell/app.h"
#include "shell/favorites_sink.h"
#include "shell/win32/question_dialog.h"
#include "shell/win32/single_instance.h"
#include "shell/win32/start_system_information.h"
#include "shell/win32/win32_user_dialogs.h"
#include "ui_driver.h"
#include "window_driver.h"
#include "window_waits.h"
#include "wizard_driver.h"

namespace {

int Seconds(int argc, wchar_t** argv, int index, int fallback) {
  return argc > index ? _wtoi(argv[index]) : fallback;
}

HWND WaitForWindow(int seconds, bool present) {
  for (int i = 0; i <= seconds * 10; ++i) {
    HWND window = dv::FindRunningMainWindow();
    if ((window != nullptr) == present) return window ? window : reinterpret_cast<HWND>(1);
    Sleep(100);
  }
  return nullptr;
}

int SendCopyData(HWND window, ULONG_PTR type, const std::wstring& form, const std::string& text) {
  std::string bytes;
  COPYDATASTRUCT data{};
  data.dwData = type;
  if (form == L"nul") {
    bytes = text + '\0';
  } else if (form == L"nonul") {
    bytes = text;
  } else if (form == L"big") {
    bytes.assign(40000, 'A');
  } else if (form == L"inner") {
    bytes = text + '\0' + "after the NUL" + '\0';
  }
  data.cbData = static_cast<DWORD>(bytes.size());
  data.lpData = bytes.empty() ? nullptr : bytes.data();
  if (form == L"nulldata") {
    data.cbData = 10;
    data.lpData = nullptr;
  }
  DWORD_PTR result = 0;
  const LRESULT sent = SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                           SMTO_ABORTIFHUNG, 5000, &result);
  std::printf("sent=%d result=%d\n", sent != 0, static_cast<int>(result));
  return sent ? 0 : 1;
}

class NoCatalogs final : public dv::CatalogLookup {
 public:
  bool CatalogFileExists(int) override { return false; }
  bool HasRemoteCatalog(int) override { return false; }
};

struct ButtonSearch {
  std::wstring caption;
  HWND found = nullptr;
};

BOOL CALLBACK FindButton(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ButtonSearch*>(param);
  wchar_t text[128] = L"";
  GetWindowTextW(child, text, 128);
  if (search->caption == text && IsWindowVisible(child)) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}

bool SaveShortcut(const wchar_t* shortcut, const wchar_t* target) {
  dv::ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.PutVoid())) ||
      FAILED(link->SetPath(target))) {
    return false;
  }
  dv::ComPtr<IPersistFile> file;
  return SUCCEEDED(link.As(IID_IPersistFile, file)) && SUCCEEDED(file->Save(shortcut, TRUE));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  if (command == L"wait") return WaitForWindow(Seconds(argc, argv, 2, 20), true) ? 0 : 1;
  if (command == L"gone") return WaitForWindow(Seconds(argc, argv, 2, 20), false) ? 0 : 1;
  if (command == L"ask") {
    if (argc < 4) return 2;
    dv::Win32UserDialogs dialogs;
    const bool first =
        dialogs.Ask(dv::Narrow(argv[2]), dv::Narrow(argv[3]), argc > 4 ? dv::Narrow(argv[4]) : "",
                    argc > 5 ? _wtoi(argv[5]) : 0);
    std::printf("answer=%s\n", first ? "first" : "other");
    return 0;
  }
  if (command == L"shortcut") {
    if (argc < 4) return 2;
    const dv::ComScope com;
    return SaveShortcut(argv[2], argv[3]) ? 0 : 1;
  }
  if (command == L"sysinfo") {
    const dv::SystemInformation info = dv::ReadStartSystemInformation();
    std::printf("computer=%s\nuser=%s\nwindows=%s\nsystem=%s\ncommon=%s\nappdata=%s\n",
                info.computerName.c_str(), info.userName.c_str(), info.windowsFolder.c_str(),
                info.systemFolder.c_str(), info.commonAppDataFolder.c_str(),
                info.appDataFolder.c_str());
    return 0;
  }
  if (command == L"drives") {
    dv::DriveTable drives;
    dv::Win32DriveProbe probe;
    dv::Win32DriveImages images;
    NoCatalogs catalogs;
    dv::InventoryHooks hooks;
    dv::DriveInventory(drives, probe, images, catalogs, hooks).TakeInventory();
    for (int i = 0; i < dv::kDriveCount; ++i) {
      if (drives[i].letter.empty()) continue;
      std::printf("%s: type=%s active=%d catalog=%s\n", drives[i].letter.c_str(),
                  std::string(dv::DriveKindText(drives[i].kind)).c_str(),
                  static_cast<int>(drives[i].reachability.Get()),
                  dv::CatalogFileName(drives[i]).c_str());
    }
    return 0;
  }
  if (command == L"startup") {
    // The start-up steps of the program on its own data folders, timed.
    const dv::ComScope com;
    dv::Win32FileSystem fs;
    dv::MsxmlFactory xml;
    dv::Win32UserDialogs dialogs;
    dv::Win32Registry registry;
    dv::Win32Clock clock;
    dv::FavoritesSinkRelay favorites;
    dv::Win32DriveProbe probe;
    dv::Win32DriveImages images;
    LARGE_INTEGER f, t0, t1;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t0);
    dv::App app({fs, &xml, dialogs, registry, clock, favorites, nullptr, &probe, &images},
                dv::ReadStartSystemInformation(), dv::ProgramPath(), {});
    app.PrepareDataFolders();
    app.LoadOptions();
    app.ResetDrives();
    const int loaded = app.LoadCatalogs();
    QueryPerformanceCounter(&t1);
    for (int i = 0; i < dv::kDriveCount; ++i) {
      if (app.drives[i].letter.empty()) continue;
      std::printf("%s: %s exists=%d\n", app.drives[i].letter.c_str(),
                  app.catalogs->CatalogFilePath(i).c_str(), app.catalogs->CatalogFileExists(i));
    }
    std::printf("loaded=%d nodes=%zu seconds=%.3f\n", loaded, app.tree.NodeCount(),
                static_cast<double>(t1.QuadPart - t0.QuadPart) / static_cast<double>(f.QuadPart));
    return 0;
  }
  if (command == L"launch" && argc > 2)
    return dv::e2e::TimeStartup(argv[2], Seconds(argc, argv, 3, 1));
  if (const int rc = dv::e2e::RunWaitCommand(command, argc, argv); rc >= 0) return rc;
  if (const int rc = dv::e2e::RunHoldCommand(command, argc, argv); rc >= 0) return rc;
  if (const int rc = dv::e2e::RunSplashCommand(command, argc, argv); rc >= 0) return rc;
  if (command == L"click") {
    if (argc < 3) return 2;
    for (int i = 0; i < 100; ++i) {
      const wchar_t* windowClass = argc > 3 ? argv[3] : dv::kQuestionDialogClass;
      if (HWND dialog = FindWindowW(windowClass, nullptr)) {
        ButtonSearch search{argv[2]};
        EnumChildWindows(dialog, FindButton, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
          PostMessageW(search.found, BM_CLICK, 0, 0);
          return 0;
        }
      }
      Sleep(100);
    }
    return 1;
  }

  HWND window = dv::FindRunningMainWindow();
  if (!window) {
    std::printf("no Dirvane window\n");
    return 1;
  }
  if (command == L"ready") {
    // Answered once the main thread handles messages: start-up has finished.
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 600000, &ignored) ? 0 : 1;
  }
  if (command == L"visible") return IsWindowVisible(window) ? 0 : 1;
  if (command == L"show") return PostMessageW(window, 1125, 0, 0) ? 0 : 1;
  if (command == L"exit") return PostMessageW(window, 1131, 0, 0) ? 0 : 1;
  if (command == L"post" && argc > 2) {
    const UINT message = static_cast<UINT>(_wtoi(argv[2]));
    const LPARAM lParam = argc > 3 ? _wtoi(argv[3]) : 0;
    return PostMessageW(window, message, 0, lParam) ? 0 : 1;
  }
  if (const int rc = dv::e2e::RunUiCommand(window, command, argc, argv); rc >= 0) return rc;
  if (const int rc = dv::e2e::RunWindowCommand(window, command, argc, argv); rc >= 0) return rc;
  if (const int rc = dv::e2e::RunOptionsCommand(window, command, argc, argv); rc >= 0) return rc;
  if (const int rc = dv::e2e::RunWizardCommand(window, command, argc, argv); rc >= 0) return rc;
  if (const int rc = dv::e2e::RunIntroCommand(window, command, argc, argv); rc >= 0) return rc;
  if (const int rc = dv::e2e::RunCatalogDialogCommand(window, command, argc, argv); rc >= 0)
    return rc;
  if (const int rc = dv::e2e::RunSchemeCommand(window, command, argc, argv); rc >= 0) return rc;
  if (command == L"copydata" && argc > 3) {
    return SendCopyData(window, static_cast<ULONG_PTR>(_wtoi(argv[2])), argv[3],
                        argc > 4 ? dv::Narrow(argv[4]) : "");
  }
  return 2;
}
