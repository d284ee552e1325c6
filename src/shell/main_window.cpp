/*
 * Runs the program's hidden, tray-resident main window. Create registers the class, builds the App
 * and its services, creates an invisible layered tool window and runs the start-up steps. Proc
 * routes messages to Handle through the object pointer stored in the window's user data. Timers
 * first hide the window and later settle it to its real bounds. The hot key and tray icon then
 * show or hide it, and handed-over paths are queued and worked off one at a time. Exit saves
 * through the App, removes the tray icon and hot key, and destroys the window.
 */
#include "shell/main_window.h"

#include <exception>

#include "platform/win32/msxml_xml.h"
#include "platform/win32/wide.h"
#include "settings/hot_keys.h"
#include "shell/app_icon.h"
#include "shell/hand_over.h"
#include "shell/question_dialog.h"
#include "shell/win32_system_info.h"

namespace dv {
namespace {

// Timer ids; each one-shot is killed in its own WM_TIMER branch, while the tray refresh repeats
// until CleanUpResident kills it.
constexpr UINT_PTR kTimerStartupHide = 1;
constexpr UINT_PTR kTimerSettle = 2;
constexpr UINT_PTR kTimerHandOverRetry = 3;
constexpr UINT_PTR kTimerTrayRefresh = 4;
constexpr UINT kTrayIconId = 100;
// Tray menu command ids, returned directly by TrackPopupMenu because of TPM_RETURNCMD; zero means
// the menu was dismissed.
constexpr UINT kMenuShow = 1;
constexpr UINT kMenuHide = 2;
constexpr UINT kMenuExit = 3;
// Tracking limits for WM_GETMINMAXINFO; the minimum applies only once settled, so the window can
// stay at zero size before then.
constexpr int kMaxWidth = 1936;
constexpr int kMaxHeight = 1280;
constexpr int kMinSize = 300;

// Stands in for the favorites commands until they exist: a path is written
// to the file that DIRVANE_HANDOVER_LOG names, and nothing is added.
std::unique_ptr<HandOverLog> NewHandOverLog(FileSystem& fs) {
  return std::make_unique<HandOverLog>(fs, EnvironmentText(L"DIRVANE_HANDOVER_LOG"));
}

void Beep() {
  MessageBeep(0);
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::Create(HINSTANCE instance, ParsedStart start) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kMainWindowClass;
  // The object exists before registration so its icon can go on the class; if registration fails,
  // the unique_ptr's destructor frees the icon.
  std::unique_ptr<MainWindow> self(new MainWindow());
  self->icon_ = CreateAppIcon(32);
  wc.hIcon = self->icon_;
  if (!RegisterClassExW(&wc)) return nullptr;

  // The App gets references to members of self, so those members must stay alive as long as app_.
  self->handOverLog_ = NewHandOverLog(self->fs_);
  self->xml_ = std::make_unique<MsxmlFactory>();
  self->driveImages_ = std::make_unique<Win32DriveImages>();
  self->app_ = std::make_unique<App>(
      AppServices{self->fs_, self->xml_.get(), self->dialogs_, self->registry_, self->clock_,
                  *self->handOverLog_, Beep, &self->probe_, self->driveImages_.get()},
      ReadSystemInfo(), ProgramPath(), std::move(start));

  // No taskbar button for the program's whole life; fully transparent and of
  // zero size until the settle step.
  HWND window =
      CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_LAYERED, kMainWindowClass, kMainWindowCaption,
                      WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, nullptr, nullptr, instance, self.get());
  if (!window) return nullptr;
  SetLayeredWindowAttributes(window, 0, 0, LWA_ALPHA);
  // window_ is already set here, because Proc stored it during WM_NCCREATE inside CreateWindowExW.
  self->RunStartupSequence();
  return self;
}

// window_ is null once WM_NCDESTROY has run, so a window already destroyed is not destroyed a
// second time.
MainWindow::~MainWindow() {
  if (window_) DestroyWindow(window_);
  if (icon_) DestroyIcon(icon_);
}

LRESULT CALLBACK MainWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE carries the creation parameter; storing self in GWLP_USERDATA lets every later
  // message find the object, while messages that come before it go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  // Clearing the user data here means no message after destruction reaches the object.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

void MainWindow::RunStartupSequence() {
  App& app = *app_;
  // Dialogs get their owner first, so messages shown during the steps below, such as a hot key
  // already in use, belong to this window.
  dialogs_.SetOwner(window_);
  // The designed bounds are kept for the settle step; the window stays of
  // zero size until then.
  hotKeyId_ = GlobalAddAtomW(L"HotkeyDirvane");
  hotKeyText_.clear();

  tray_.cbSize = sizeof tray_;
  tray_.hWnd = window_;
  tray_.uID = kTrayIconId;
  tray_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  tray_.uCallbackMessage = kMsgTrayCallback;
  tray_.hIcon = icon_;

  // Both timers fire only once the message loop runs: after 10 ms the window is hidden, and after
  // 1 s it is settled.
  SetTimer(window_, kTimerStartupHide, 10, nullptr);
  SetTimer(window_, kTimerSettle, 1000, nullptr);

  // RegisterHotKeyAndTray and ApplyTranslucency read app_->options, so LoadOptions must come
  // before them.
  app.PrepareDataFolders();
  app.LoadOptions();
  app.ApplyRunAtStartup();
  RegisterHotKeyAndTray();
  ApplyTranslucency();
  app.ResetDrives();
  app.LoadCatalogs();
  // Until this flag is set, WM_HOTKEY only beeps.
  app.startupComplete = true;
}

void MainWindow::RegisterHotKeyAndTray() {
  const Options& o = app_->options;
  const std::string text =
      HotKeyCombinationText(o.HotKeyCtrl, o.HotKeyShift, o.HotKeyAlt, o.HotKeyVirtuaKeyCode);
  const UINT modifiers = (o.HotKeyCtrl ? MOD_CONTROL : 0) | (o.HotKeyShift ? MOD_SHIFT : 0) |
                         (o.HotKeyAlt ? MOD_ALT : 0);
  // The tray icon and its refresh timer are added only when the hot key registers, because the tip
  // names the key.
  if (RegisterHotKey(window_, hotKeyId_, modifiers, static_cast<UINT>(o.HotKeyVirtuaKeyCode))) {
    hotKeyText_ = text;
    const std::wstring tip =
        Wide(std::string(kApplicationTitle) + "\r" + "Press " + text + " to activate");
    // lstrcpynW cuts the tip to fit szTip, terminator included.
    lstrcpynW(tray_.szTip, tip.c_str(), static_cast<int>(std::size(tray_.szTip)));
    trayAdded_ = Shell_NotifyIconW(NIM_ADD, &tray_) != FALSE;
    SetTimer(window_, kTimerTrayRefresh, 15000, nullptr);
  } else if (text != hotKeyText_) {
    dialogs_.ShowPlainMessage("Hot Key  " + text + "\ris already in use by Windows.\r" +
                              "Please, try a different combination");
  }
}

int MainWindow::RunMessageLoop() {
  // When termination was requested during start-up, WM_DESTROY posts WM_QUIT, so the loop below
  // ends at once.
  if (app_->terminateRequested) {
    CleanUpResident();
    app_->exiting = true;
    DestroyWindow(window_);
  } else {
    ShowWindow(window_, SW_SHOW);
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

void MainWindow::ApplyTranslucency() {
  const LONG_PTR ex = GetWindowLongPtrW(window_, GWL_EXSTYLE);
  // Turning translucency off drops WS_EX_LAYERED only after settling; before that the window must
  // stay layered at alpha 0 to remain invisible.
  if (app_->options.Translucency) {
    SetWindowLongPtrW(window_, GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SetLayeredWindowAttributes(window_, 0, static_cast<BYTE>(app_->options.TranslucencyValue),
                               LWA_ALPHA);
  } else if (settled_) {
    SetWindowLongPtrW(window_, GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
  }
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::Settle() {
  // firstSettlePending makes settling run once.
  if (!app_->firstSettlePending) return;
  app_->firstSettlePending = false;
  HideMain();
  settled_ = true;
  // Removing WS_EX_LAYERED ends the alpha-0 start-up state; ApplyTranslucency then adds it back
  // only when the option is on.
  SetWindowLongPtrW(window_, GWL_EXSTYLE, GetWindowLongPtrW(window_, GWL_EXSTYLE) & ~WS_EX_LAYERED);
  ApplyTranslucency();

  // The designed bounds centred on the desktop, with the remembered values
  // in their place where the options file gave them.
  const RememberedBounds remembered =
      app_->optionsFile ? app_->optionsFile->Bounds() : RememberedBounds{};
  int width = remembered.width.value_or(designed_.right - designed_.left);
  int height = remembered.height.value_or(designed_.bottom - designed_.top);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Each remembered value replaces its own coordinate. Example: a work area 1920 wide with width
  // 1000 gives left 0 + (1920 - 1000) / 2 = 460.
  int left = remembered.left.value_or(work.left + (work.right - work.left - width) / 2);
  int top = remembered.top.value_or(work.top + (work.bottom - work.top - height) / 2);
  SetWindowPos(window_, nullptr, left, top, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  // The first ShowMain after settling maximizes the window; later ones do not.
  showMaximizedNext_ = true;

  // Both checks can call ShowMain, but only the first call maximizes.
  if (app_->TakeRestartRequest()) ShowMain();
  if (app_->start.request == StartRequest::kShowWelcome) ShowMain();
}

void MainWindow::ShowMain() {
  // The maximize happens once and only after settling; otherwise a minimized window is restored
  // and any other is just shown.
  if (showMaximizedNext_ && settled_) {
    showMaximizedNext_ = false;
    ShowWindow(window_, SW_SHOWMAXIMIZED);
  } else {
    ShowWindow(window_, IsIconic(window_) ? SW_RESTORE : SW_SHOW);
  }
  SetForegroundWindow(window_);
  InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::HideMain() {
  ShowWindow(window_, SW_HIDE);
}

void MainWindow::ConfirmedExit() {
  // When Ask returns false, nothing is saved or torn down.
  if (!dialogs_.Ask(" Exit and Close Dirvane ? ", "Yes", "No", 0)) return;
  ExitSequence();
}

void MainWindow::CleanUpResident() {
  if (trayAdded_) Shell_NotifyIconW(NIM_DELETE, &tray_);
  trayAdded_ = false;
  KillTimer(window_, kTimerTrayRefresh);
  if (hotKeyId_) {
    UnregisterHotKey(window_, hotKeyId_);
    GlobalDeleteAtom(hotKeyId_);
    hotKeyId_ = 0;
  }
  hotKeyText_.clear();
}

void MainWindow::ExitSequence() {
  // exiting stops a second run, for example an exit request arriving while the sequence is already
  // under way.
  if (app_->exiting) return;
  try {
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The saved rectangle is in screen coordinates: left 100 and right 1100 store width 1000.
    if (app_->options.RememberFormSizeAndPosition) {
      RECT r;
      GetWindowRect(window_, &r);
      app_->options.RememberFormSizeAndPositionLeft = r.left;
      app_->options.RememberFormSizeAndPositionTop = r.top;
      app_->options.RememberFormSizeAndPositionHeight = r.bottom - r.top;
      app_->options.RememberFormSizeAndPositionWidth = r.right - r.left;
      app_->optionsChanged = true;
    }
    app_->SaveOnExit();
  } catch (const std::exception& e) {
    dialogs_.ShowPlainMessage(std::string("DV Exit Error ") + "std::exception" + " - \"" +
                              e.what() + "\".");
  }
  CleanUpResident();
  // exiting is set before DestroyWindow, so later exit requests return at once and WM_CLOSE
  // reaches DefWindowProcW.
  app_->exiting = true;
  DestroyWindow(window_);
}

void MainWindow::TakeHandOver(const COPYDATASTRUCT* data) {
  if (!data) return;
  // Records of another type, empty records and oversized records are dropped here, and the sender
  // still gets TRUE.
  std::optional<std::string> path = ReadAddFavoriteRecord(data->dwData, data->lpData, data->cbData);
  if (!path) return;
  // The sender is released at once; the work (which may ask questions) runs
  // from the queue.
  handOvers_.push_back(std::move(*path));
  // There is one post per record, and DoHandOverWork posts again while items remain, so extra
  // posts find an empty queue and return.
  PostMessageW(window_, kMsgHandOverWork, 0, 0);
}

void MainWindow::DoHandOverWork() {
  if (handOvers_.empty()) return;
  // One question window at a time: wait for an open one to close.
  if (dialogs_.ModalOpen() || QuestionDialogOpen()) {
    // The retry timer is killed before each retry and sets itself again while a question window
    // stays open.
    SetTimer(window_, kTimerHandOverRetry, 250, nullptr);
    return;
  }
  const std::string path = std::move(handOvers_.front());
  handOvers_.pop_front();
  // One path is handled per message, and the callback lets the App bring the window forward.
  app_->AddHandedOverFavorite(path, [this] { ShowMain(); });
  if (!handOvers_.empty()) PostMessageW(window_, kMsgHandOverWork, 0, 0);
}

void MainWindow::ShowTrayMenu() {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuW(menu, MF_STRING, kMenuShow, L"Show");
  AppendMenuW(menu, MF_STRING, kMenuHide, L"Hide");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kMenuExit, L"Exit");
  POINT at;
  GetCursorPos(&at);
  // The window is brought to the foreground before TrackPopupMenu so that the menu closes when the
  // user clicks elsewhere.
  SetForegroundWindow(window_);
  const UINT chosen =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
  DestroyMenu(menu);
  // A dismissed menu returns 0, which matches none of the ids.
  if (chosen == kMenuShow) ShowMain();
  if (chosen == kMenuHide) HideMain();
  if (chosen == kMenuExit) ConfirmedExit();
}

void MainWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window_, &ps);
  RECT r;
  GetClientRect(window_, &r);
  FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  SetBkMode(dc, TRANSPARENT);
  // The Disk Tree's top level until the tree view takes the page over.
  const CatalogTree& tree = app_->tree;
  // The root is drawn at indent 12 and its direct children at 32, 20 pixels apart: root at y 12,
  // then 32, then 52. Deeper levels are not drawn.
  int y = 12;
  for (NodeId node = tree.Root(); node != kNoNode;) {
    const std::wstring text = Wide(tree.Text(node));
    const int indent = node == tree.Root() ? 12 : 32;
    TextOutW(dc, indent, y, text.c_str(), static_cast<int>(text.size()));
    y += 20;
    // After the root the walk moves to its first child, then along the siblings until kNoNode.
    node = node == tree.Root() ? tree.FirstChild(node) : tree.NextSibling(node);
  }
  EndPaint(window_, &ps);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMsgShowRequest:
      ShowMain();
      break;  // then the normal handling
    case kMsgExitRequest:
      ExitSequence();
      return 0;
    case WM_COPYDATA:
      TakeHandOver(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      // TRUE tells the sender the data was taken, even when the record was ignored.
      return TRUE;
    case kMsgHandOverWork:
      DoHandOverWork();
      return 0;
    case WM_HOTKEY:
      // Hot keys with another id, and any arriving after the atom was freed, are ignored.
      if (static_cast<ATOM>(wParam) != hotKeyId_ || hotKeyId_ == 0) return 0;
      if (!app_->startupComplete) {
        MessageBeep(0);
      } else if (IsWindowVisible(window_) && GetForegroundWindow() == window_) {
        HideMain();
      } else {
        ShowMain();
      }
      return 0;
    case kMsgTrayCallback:
      // Either button press opens the tray menu; a left double-click shows the window directly.
      if (lParam == WM_LBUTTONDOWN || lParam == WM_RBUTTONDOWN) ShowTrayMenu();
      if (lParam == WM_LBUTTONDBLCLK) ShowMain();
      return 0;
    case WM_TIMER:
      if (wParam == kTimerStartupHide) {
        KillTimer(window_, kTimerStartupHide);
        HideMain();
      } else if (wParam == kTimerSettle) {
        KillTimer(window_, kTimerSettle);
        Settle();
      } else if (wParam == kTimerHandOverRetry) {
        KillTimer(window_, kTimerHandOverRetry);
        DoHandOverWork();
      } else if (wParam == kTimerTrayRefresh) {
        // Every 15 s the icon is sent again, but only while the option asks for it to stay
        // visible.
        if (trayAdded_ && app_->options.SystemTrayIconAlwaysVisible) {
          Shell_NotifyIconW(NIM_MODIFY, &tray_);
        }
      }
      return 0;
    case WM_ACTIVATE:
      // The flag is cleared on the first activation that is not a deactivation.
      if (LOWORD(wParam) != WA_INACTIVE && app_->firstActivationPending) {
        app_->firstActivationPending = false;
      }
      break;
    case WM_SYSCOMMAND:
      // The low four bits of wParam are used by the system, so they are masked off; minimizing
      // hides the window.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        if (IsWindowVisible(window_)) HideMain();
        return 0;
      }
      break;
    case WM_SHOWWINDOW:
      if (!wParam && lParam != 0) return 0;  // hide requests Windows makes on its own
      break;
    case WM_CLOSE:
      // Closing only hides the window until the exit sequence has set exiting.
      if (app_->exiting) break;
      HideMain();
      return 0;
    case WM_QUERYENDSESSION:
      // When Windows ends the session, the exit sequence saves and the process ends at once.
      ExitSequence();
      ExitProcess(0);
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      // Maximizing and resizing are capped at 1936 by 1280.
      info->ptMaxTrackSize = {kMaxWidth, kMaxHeight};
      if (settled_) info->ptMinTrackSize = {kMinSize, kMinSize};
      return 0;
    }
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DESTROY:
      // CleanUpResident checks trayAdded_ and hotKeyId_, so running it again after ExitSequence
      // does not remove anything twice; PostQuitMessage then ends the loop.
      CleanUpResident();
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace dv
