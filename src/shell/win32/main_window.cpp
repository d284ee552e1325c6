/*
 * Creates and runs the program's single resident main window: it builds the app, the frame and the
 * panes, registers the global hot key and the tray icon, and runs the message loop. Start-up comes
 * in stages. The window is created layered at alpha 0, catalog parsing starts on loader threads,
 * and FinishStartup loads the catalogs once both the start-up sequence and the parsing are done;
 * each of the two posts kMsgFinishStartup. A settle timer one second later sizes and places the
 * window and drops the start-up layering. After that the window is only hidden and shown, by hot
 * key, tray, close and minimise, until ExitSequence saves state, removes the tray icon and the hot
 * key, and destroys the window.
 */
#include "shell/win32/main_window.h"

#include <commctrl.h>

#include <exception>

#include "favorites/win32/favorite_dialog.h"
#include "platform/win32/modeless_dialogs.h"
#include "platform/win32/msxml_com.h"
#include "platform/win32/msxml_xml.h"
#include "platform/win32/process_environment.h"
#include "platform/win32/tooltip_delays.h"
#include "platform/win32/wide.h"
#include "settings/hot_keys.h"
#include "shell/exit_errors.h"
#include "shell/hand_over.h"
#include "shell/help_books.h"
#include "shell/win32/app_icon.h"
#include "shell/win32/main_commands.h"
#include "shell/win32/main_menu.h"
#include "shell/win32/question_dialog.h"
#include "shell/win32/start_system_information.h"

namespace dv {
namespace {

// The WM_TIMER handler tests these ids in turn, so an id shared with kTimerTrayRefresh would be
// taken by the earlier branch.
constexpr UINT_PTR kTimerStartupHide = 1;
constexpr UINT_PTR kTimerSettle = 2;
constexpr UINT_PTR kTimerHandOverRetry = 3;
constexpr UINT kTrayIconId = 100;
// The largest and smallest tracking sizes given in WM_GETMINMAXINFO; the minimum applies only
// after the settle step.
constexpr int kMaxWidth = 1936;
constexpr int kMaxHeight = 1280;
constexpr int kMinSize = 300;

// The beep handed to the app as one of its services.
void Beep() {
  MessageBeep(0);
}

}  // namespace

// Returns nullptr when Window::Create fails. The services and the app are built first, then the
// window, then the scheme follower, the frame and the panes, which all need the window handle.
std::unique_ptr<MainWindow> MainWindow::Create(ParsedStart start, SplashWindow* splash) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_BAR_CLASSES |
                                                     ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                                     ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
  // The common control classes for the toolbar, tabs, lists and trees are registered before the
  // frame creates those controls.
  InitCommonControlsEx(&controls);
  std::unique_ptr<MainWindow> self(new MainWindow());
  self->icon_ = CreateAppIcon(32);

  self->xml_ = std::make_unique<MsxmlFactory>();
  self->driveImages_ = std::make_unique<Win32DriveImages>();
  self->app_ = std::make_unique<App>(
      AppServices{self->fs_, self->xml_.get(), self->dialogs_, self->registry_, self->clock_,
                  self->favoritesSink_, Beep, self->probe_.get(), self->driveImages_.get()},
      ReadStartSystemInformation(), ProgramPath(), std::move(start));
  App* app = self->app_.get();
  // The sink reports false while the favorite commands do not exist.
  self->favoritesSink_.target = [app](const std::string& path) {
    return app->favoriteCommands && app->favoriteCommands->AddFavorite(path);
  };

  // No taskbar button for the program's whole life; fully transparent and of
  // zero size until the settle step.
  WindowPlacement placement;
  placement.exStyle = WS_EX_TOOLWINDOW | WS_EX_LAYERED;
  placement.caption = kMainWindowCaption;
  placement.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  placement.menuOrId = CreateMainMenu();
  const WindowClass windowClass{.name = kMainWindowClass,
                                .background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                .icon = self->icon_.get()};
  if (!self->Window::Create(windowClass, placement)) return nullptr;
  const HWND window = self->Handle();
  // Alpha 0 keeps the layered window unseen from its first show on.
  SetLayeredWindowAttributes(window, 0, 0, LWA_ALPHA);
  self->scheme_ = std::make_unique<SchemeFollower>(app->scheme);
  self->frame_ = std::make_unique<MainFrame>(window, self->icon_.get(),
                                             self->driveImages_->Handle(), *self->scheme_);
  // The callbacks capture the raw pointer; they are stored in members of this same object, so they
  // cannot outlive it.
  MainWindow* raw = self.get();
  self->frame_->onDrivesPanelToggled = [raw](bool expanded) { raw->ToggleDrivesPanel(expanded); };
  self->frame_->onQuickJump = [raw](const std::string& root) { raw->panes_->QuickJump(root); };
  self->panes_ = std::make_unique<MainPanes>(
      MainWindowControl{window, [raw] { raw->HideMain(); },
                        [raw] { return IsWindowVisible(raw->Handle()) != FALSE; }},
      *self->app_, *self->frame_, *self->scheme_, self->dialogs_, self->launcher_, self->probe_,
      *self->driveImages_);
  self->panes_->welcomeAtFirstEntry = [raw] { return raw->WelcomeAtFirstEntry(); };
  // splash_ is set only during RunStartupSequence, where RegisterHotKeyAndTray writes the hot key
  // text into it, and is cleared right after.
  self->splash_ = splash;
  // Set only after panes_ exists, since every recolour calls into it.
  self->scheme_->onRecolour = [raw] { raw->panes_->FollowScheme(); };
  self->RunStartupSequence();
  self->splash_ = nullptr;
  self->PrepareIntroWindows();
  return self;
}

MainWindow::~MainWindow() {
  // WM_DESTROY still finds the tray icon, the hot key and the panes.
  DestroyOwnWindow();
}

void MainWindow::RunStartupSequence() {
  App& app = *app_;
  dialogs_.SetOwner(Handle());
  dialogs_.SetScheme(&app.scheme);
  // The designed bounds are kept for the settle step; the window stays of
  // zero size until then.
  hotKeyId_ = GlobalAddAtomW(L"HotkeyDirvane");
  // With hotKeyText_ cleared here, a failed registration at start-up shows the in-use message
  // whenever the combination has text.
  hotKeyText_.clear();

  // The tray data is filled in here but added only by ShowHotKeyInTray, so without a registered
  // hot key no tray icon appears.
  tray_.cbSize = sizeof tray_;
  tray_.hWnd = Handle();
  tray_.uID = kTrayIconId;
  tray_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  tray_.uCallbackMessage = kMsgTrayCallback;
  tray_.hIcon = icon_.get();

  // The 10 ms timer hides the window once the loop runs; the 1 s timer runs Settle.
  SetTimer(Handle(), kTimerStartupHide, 10, nullptr);
  SetTimer(Handle(), kTimerSettle, 1000, nullptr);

  app.PrepareDataFolders();
  app.LoadOptions();  // selects the scheme the options name
  ApplyScheme(false);
  app.ApplyRunAtStartup();
  RegisterHotKeyAndTray();
  ApplyTranslucency();
  frame_->SetDrivesPanelExpanded(app.options.DrivesPanelExpanded);
  app.LoadFavorites();
  app.ResetDrives();
  // The catalog files are parsed on loader threads (one drive each) while
  // the window comes up and the message loop starts, and the search data is
  // made there too; FinishStartup takes them in.
  app.StartCatalogParsing(
      {.prepare = panes_->Search().Engine().AdoptionPreparer(),
       .envelope = RunWithCom,
       .finished = [window = Handle()] { PostMessageW(window, kMsgFinishStartup, 0, 0); }});
  panes_->ApplyOptions();
  // Greyed until the catalog service settings are applied.
  for (unsigned command : {kCmdViewRemoteConfig, kCmdViewEventLog, kCmdReloadCatalogs}) {
    MainToolbar::EnableCommand(Handle(), frame_->Toolbar().Handle(), command, false);
  }
  helpViewer_.SetOwner(Handle());
  frame_->Layout();
  // The catalogs come in once the message loop runs and the loader threads
  // are done, whichever is last; the program is resident meanwhile. Until
  // then the hot key only beeps.
  startupSequenceDone_ = true;
  // This post and the loaders' finished post both lead to FinishStartup. Whichever arrives when
  // both conditions hold loads the catalogs, and any later one stops at the startupComplete check.
  PostMessageW(Handle(), kMsgFinishStartup, 0, 0);
}

void MainWindow::FinishStartup() {
  App& app = *app_;
  // exiting also stops it, so a terminate request made before the loaders finish loads no
  // catalogs.
  if (app.startupComplete || app.exiting) return;
  if (!startupSequenceDone_ || !app.CatalogParsingFinished()) return;
  // The count of loaded catalogs goes to the panes for the search panel's start-up count.
  const int loaded = app.LoadCatalogs();
  panes_->Search().Engine().Prepare();
  panes_->Start(loaded);
  app.startupComplete = true;
  SetThreadTooltipDelays();
  // An activation seen before the catalogs were loaded is handed on now.
  if (activatedBeforeStartup_) panes_->OnFirstActivation();
}

// RegisterHotKey fails when the combination is already held elsewhere; registeredHotKey_ then
// stays unset and no tray icon is added.
void MainWindow::RegisterHotKeyAndTray() {
  const Options& o = app_->options;
  const std::string text =
      HotKeyCombinationText(o.HotKeyCtrl, o.HotKeyShift, o.HotKeyAlt, o.HotKeyVirtualKeyCode);
  const UINT modifiers = (o.HotKeyCtrl ? MOD_CONTROL : 0) | (o.HotKeyShift ? MOD_SHIFT : 0) |
                         (o.HotKeyAlt ? MOD_ALT : 0);
  if (RegisterHotKey(Handle(), hotKeyId_, modifiers, static_cast<UINT>(o.HotKeyVirtualKeyCode))) {
    registeredHotKey_ =
        HotKeyCombination{o.HotKeyCtrl, o.HotKeyShift, o.HotKeyAlt, o.HotKeyVirtualKeyCode};
    ShowHotKeyInTray();
    if (splash_) splash_->SetHotKeyText(hotKeyText_);
  } else if (text != hotKeyText_) {
    dialogs_.ShowPlainMessage("Hot Key  " + text + "\ris already in use by Windows.\r" +
                              "Please, try a different combination");
  }
}

// A terminate request tears the window down before the loop, and WM_DESTROY then posts WM_QUIT, so
// the loop ends at once. Otherwise the window is shown, and the start-up hide timer hides it again
// shortly after.
int MainWindow::RunMessageLoop() {
  if (app_->terminateRequested) {
    CleanUpResident();
    app_->exiting = true;
    DestroyOwnWindow();
  } else {
    ShowWindow(Handle(), SW_SHOW);
  }
  MSG message;
  // GetMessageW returns -1 on error, which also ends the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Each filter that claims a message ends its handling: the export wizard first, then the
    // modeless dialogs, then the main window's own keys.
    if (exportWizard_ && exportWizard_->PreTranslate(message)) continue;
    if (TranslateModelessDialogMessage(message)) continue;
    if (PreTranslate(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

// Before the settle step, when the translucency option is off, WS_EX_LAYERED and the alpha 0 from
// Create stay in place, which keeps the window unseen.
void MainWindow::ApplyTranslucency() {
  const LONG_PTR ex = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
  if (app_->options.Translucency) {
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SetLayeredWindowAttributes(Handle(), 0, static_cast<BYTE>(app_->options.TranslucencyValue),
                               LWA_ALPHA);
  } else if (settled_) {
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
  }
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Runs once, from the settle timer; firstSettlePending keeps any later call out.
void MainWindow::Settle() {
  if (!app_->firstSettlePending) return;
  app_->firstSettlePending = false;
  HideMain();
  settled_ = true;
  // The layered style is dropped so that ApplyTranslucency starts from an opaque window and adds
  // the style back only when the option is on.
  SetWindowLongPtrW(Handle(), GWL_EXSTYLE,
                    GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & ~WS_EX_LAYERED);
  ApplyTranslucency();

  // The designed bounds centred on the desktop, with the remembered values
  // in their place where the options file gave them.
  const RememberedBounds remembered =
      app_->optionsFile ? app_->optionsFile->Bounds() : RememberedBounds{};
  // Each remembered value replaces its designed or centred counterpart on its own.
  int width = remembered.width.value_or(designed_.right - designed_.left);
  int height = remembered.height.value_or(designed_.bottom - designed_.top);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Centring example: a work area from 0 to 1920 and a width of 800 give left = 0 + (1920 - 800) /
  // 2 = 560.
  int left = remembered.left.value_or(work.left + (work.right - work.left - width) / 2);
  int top = remembered.top.value_or(work.top + (work.bottom - work.top - height) / 2);
  // SWP_HIDEWINDOW keeps the window hidden while it takes its real bounds.
  SetWindowPos(Handle(), nullptr, left, top, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  // The first ShowMain after settling shows the window maximized; later shows restore or show it
  // normally.
  showMaximizedNext_ = true;

  // A restart request or a welcome request shows the window straight after settling.
  if (app_->TakeRestartRequest()) ShowMain();
  if (app_->start.request == StartRequest::kShowWelcome) ShowMainWithWelcome();
}

void MainWindow::ShowMain() {
  if (showMaximizedNext_ && settled_) {
    showMaximizedNext_ = false;
    ShowWindow(Handle(), SW_SHOWMAXIMIZED);
  } else {
    ShowWindow(Handle(), IsIconic(Handle()) ? SW_RESTORE : SW_SHOW);
  }
  SetForegroundWindow(Handle());
  InvalidateRect(Handle(), nullptr, TRUE);
  panes_->Shown();
}

void MainWindow::HideMain() {
  ShowWindow(Handle(), SW_HIDE);
}

void MainWindow::ConfirmedExit() {
  // Only a Yes goes on to the exit sequence.
  if (!dialogs_.Ask(" Exit and Close Dirvane ? ", "Yes", "No", 0)) return;
  ExitSequence();
}

void MainWindow::CleanUpResident() {
  // Each step is guarded or reset, so when this runs from ExitSequence and again from WM_DESTROY,
  // the second run does nothing.
  if (trayAdded_) Shell_NotifyIconW(NIM_DELETE, &tray_);
  trayAdded_ = false;
  KillTimer(Handle(), kTimerTrayRefresh);
  if (hotKeyId_) {
    UnregisterHotKey(Handle(), hotKeyId_);
    GlobalDeleteAtom(hotKeyId_);
    hotKeyId_ = 0;
  }
  hotKeyText_.clear();
  registeredHotKey_.reset();
}

void MainWindow::ExitSequence(ExitCause cause) {
  // exiting stops a second run, for example WM_QUERYENDSESSION arriving after an exit has already
  // begun.
  if (app_->exiting) return;
  try {
    // Paints at once, so the window is redrawn before the saving starts.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Before the settle step the window is of zero size: the bounds
    // remembered last time stay.
    if (app_->options.RememberWindowBounds && settled_) {
      // A maximized window keeps the bounds it comes back to; those are the
      // user's, the screen's are not. A tool window's placement is in
      // screen coordinates.
      RECT r;
      WINDOWPLACEMENT placement{};
      placement.length = sizeof placement;
      if (IsZoomed(Handle()) && GetWindowPlacement(Handle(), &placement)) {
        r = placement.rcNormalPosition;
      } else {
        GetWindowRect(Handle(), &r);
      }
      // Example: a rectangle from (100, 50) to (900, 650) is saved as left 100, top 50, width 800
      // and height 600.
      app_->options.RememberedWindowLeft = r.left;
      app_->options.RememberedWindowTop = r.top;
      app_->options.RememberedWindowHeight = r.bottom - r.top;
      app_->options.RememberedWindowWidth = r.right - r.left;
      app_->optionsChanged = true;
    }
    panes_->StopForExit();
    app_->SaveOnExit();
  } catch (const std::exception& e) {
    dialogs_.ShowPlainMessage(ExitErrorText(cause, ErrorKind(e), e.what()));
  } catch (...) {
    dialogs_.ShowPlainMessage(ExitErrorText(cause, "Exception", "unknown error"));
  }
  CleanUpResident();
  app_->exiting = true;
  DestroyOwnWindow();
}

void MainWindow::TakeHandOver(const COPYDATASTRUCT* data) {
  // A missing record, or one that ReadAddFavoriteRecord rejects, is dropped without notice.
  if (!data) return;
  std::optional<std::string> path = ReadAddFavoriteRecord(data->dwData, data->lpData, data->cbData);
  if (!path) return;
  // The sender is released at once; the work (which may ask questions) runs
  // from the queue.
  handOvers_.push_back(std::move(*path));
  PostMessageW(Handle(), kMsgHandOverWork, 0, 0);
}

void MainWindow::DoHandOverWork() {
  if (handOvers_.empty()) return;
  // One question window at a time: wait for an open one to close.
  if (dialogs_.ModalOpen() || QuestionDialogOpen() || FavoriteDialogOpen()) {
    // Retried every 250 ms until the open window closes; the queue is left untouched meanwhile.
    SetTimer(Handle(), kTimerHandOverRetry, 250, nullptr);
    return;
  }
  // One path per call; the repost below drains the queue one message at a time, so each path may
  // ask its own question.
  const std::string path = std::move(handOvers_.front());
  handOvers_.pop_front();
  app_->AddHandedOverFavorite(path, [this, &path] {
    panes_->ShowFavoritesPage();
    ShowMain();
    panes_->SelectFavorite(path);
  });
  if (!handOvers_.empty()) PostMessageW(Handle(), kMsgHandOverWork, 0, 0);
}

void MainWindow::ShowTrayMenu() {
  const UniqueMenu menu(CreatePopupMenu());
  if (!menu) return;
  AppendMenuW(menu.get(), MF_STRING, kCmdShow, L"Show");
  AppendMenuW(menu.get(), MF_STRING, kCmdHide, L"Hide");
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu.get(), MF_STRING, kCmdExit, L"Exit");
  POINT at;
  GetCursorPos(&at);
  // The window is brought to the foreground first, which a tray menu needs in order to behave; the
  // WM_NULL post below is the other half.
  SetForegroundWindow(Handle());
  // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND; 0 means nothing was chosen.
  const UINT chosen =
      TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr);
  PostMessageW(Handle(), WM_NULL, 0, 0);  // lets the menu close when the user clicks away
  if (chosen != 0) Command(chosen);
}

void MainWindow::Command(unsigned command) {
  switch (command) {
    case kCmdShow:
      ShowMain();
      break;
    case kCmdHide:
      HideMain();
      break;
    case kCmdExit:
      ConfirmedExit();
      break;
    case kCmdRestart:
      Restart();
      break;
    case kCmdHelpContents:
      ShowHelp();
      break;
    case kCmdTips:
      ShowTips();
      break;
    case kCmdAbout:
      ShowAbout();
      break;
    case kCmdPreferences:
      OpenOptions();
      break;
    case kCmdExport:
      OpenExportWizard();
      break;
    case kCmdAddCatalog:
    case kCmdRemoveCatalog:
      // Before the catalogs are loaded these commands do nothing.
      if (app_->startupComplete) {
        panes_->OpenCatalogDialog(command == kCmdAddCatalog ? CatalogDialogMode::kAdd
                                                            : CatalogDialogMode::kRemove);
      }
      break;
    case kCmdReloadCatalogs:
    case kCmdViewRemoteConfig:
    case kCmdViewEventLog:
      panes_->ServiceCommand(command);
      break;
    case kCmdSchemeBlue:
    case kCmdSchemeOrange:
    case kCmdSchemeGreen:
    case kCmdSchemeSilver:
      // The command's offset from kCmdSchemeBlue is the scheme index; an index that
      // SchemeFromIndex rejects changes nothing.
      if (const auto scheme = SchemeFromIndex(static_cast<int>(command - kCmdSchemeBlue))) {
        QuickChangeScheme(*scheme);
      }
      break;
    case kCmdColorSchemeButton:
      DropSchemeMenu();
      break;
  }
}

void MainWindow::Restart() {
  // The program exits whether or not the restart tool was found or started, and RestartMaximized
  // is saved in both cases.
  const std::string tool = JoinPath(FolderOf(app_->programPath), "DirvaneRestart.exe");
  if (!fs_.FileExists(tool)) {
    dialogs_.ShowTypedMessage("Sorry, could not find Dirvane Restart Tool ! [" + tool + "]",
                              MessageType::kWarning, MessageButtons::kOk);
  } else if (!launcher_.ShellOpen(tool, "", false)) {
    dialogs_.ShowTypedMessage(
        "Sorry, could not execute Dirvane Restart Tool. Please try it manually.",
        MessageType::kWarning, MessageButtons::kOk);
  }
  app_->options.RestartMaximized = true;
  app_->optionsChanged = true;
  ExitSequence();
}

void MainWindow::OpenExportWizard() {
  // The wizard is built on first use and reused; each later call only reopens it.
  if (!exportWizard_) {
    ExportContext steps{fs_,
                        dialogs_,
                        clock_,
                        [this] { return panes_->GatherExport(); },
                        [this](const std::string& folder) {
                          panes_->ExploreExportFolder(folder);
                          ShowMain();
                        },
                        [this](bool busy) {
                          // exportBusy_ holds a value while the export works and is emptied when
                          // it ends.
                          if (busy) {
                            exportBusy_.emplace();
                          } else {
                            exportBusy_.reset();
                          }
                        }};
    exportWizard_ = std::make_unique<ExportWizard>(ExportWizardContext{
        std::move(steps), app_->system.documentsFolder,
        [this] { return !panes_->Search().Rows().empty(); },
        [this](bool enabled) { EnableWindow(frame_->Toolbar().Handle(), enabled); },
        [this](HWND owner) { dialogs_.SetOwner(owner ? owner : Handle()); }, &app_->scheme});
  }
  exportWizard_->Open();
}

void MainWindow::ShowHelp() {
  OpenHelpBook(FolderOf(app_->programPath), HelpBook::kHelp,
               {fs_, helpViewer_, launcher_, dialogs_});
}

void MainWindow::ShowTips() {
  OpenHelpBook(FolderOf(app_->programPath), HelpBook::kTips,
               {fs_, helpViewer_, launcher_, dialogs_});
}

void MainWindow::ToggleDrivesPanel(bool expanded) {
  app_->options.DrivesPanelExpanded = expanded;
  app_->optionsChanged = true;
}

bool MainWindow::PreTranslate(const MSG& message) {
  // Only messages for the main window or its child windows are looked at; all others pass on.
  if (!Handle() || (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd))) return false;
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && IsWindowVisible(Handle())) {
    // A dropped-down list closes first, as everywhere in Windows.
    HWND focus = GetFocus();
    // The parent of the focused control is asked whether it is a dropped-down combo box; if it is,
    // the key goes on to close the list and the window stays.
    HWND combo = focus ? GetParent(focus) : nullptr;
    if (combo && SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) return false;
    HideMain();
    return true;
  }
  // F1 acts on key up, so a held key opens help only once.
  if (message.message == WM_KEYUP && message.wParam == VK_F1) {
    ShowHelp();
    return true;
  }
  return false;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The main window shows the scheme it was told (it is never behind).
  LRESULT answer = 0;
  // The scheme follower gets the first pick of every message; a message it answers never reaches
  // the switch.
  if (scheme_ && scheme_->Answer(Handle(), message, wParam, lParam, answer)) return answer;
  switch (message) {
    case kMsgShowRequest:
      ShowMain();
      break;  // then the normal handling
    case kMsgExitRequest:
      ExitSequence();
      return 0;
    case WM_COPYDATA:
      TakeHandOver(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      // TRUE tells the sender the data was received; the work itself is queued.
      return TRUE;
    case kMsgFinishStartup:
      FinishStartup();
      return 0;
    case kMsgHandOverWork:
      DoHandOverWork();
      return 0;
    case kMsgOptionsClosed:
      // The dialog object is destroyed only once it has a result; a dialog with no result is kept.
      if (optionsDialog_ && optionsDialog_->Result() != 0) optionsDialog_.reset();
      return 0;
    case WM_HOTKEY:
      // Ignores hot keys with another id, and any hot key once the atom has been released.
      if (static_cast<ATOM>(wParam) != hotKeyId_ || hotKeyId_ == 0) return 0;
      // Before start-up completes the hot key only beeps; after that it hides a visible foreground
      // window and shows the window in every other case.
      if (!app_->startupComplete) {
        MessageBeep(0);
      } else if (IsWindowVisible(Handle()) && GetForegroundWindow() == Handle()) {
        HideMain();
      } else {
        ShowMain();
      }
      return 0;
    case kMsgTrayCallback:
      // Either button press opens the tray menu; a left double click shows the window.
      if (lParam == WM_LBUTTONDOWN || lParam == WM_RBUTTONDOWN) ShowTrayMenu();
      if (lParam == WM_LBUTTONDBLCLK) ShowMain();
      return 0;
    case WM_TIMER:
      if (wParam == kTimerStartupHide) {
        KillTimer(Handle(), kTimerStartupHide);
        HideMain();
      } else if (wParam == kTimerSettle) {
        KillTimer(Handle(), kTimerSettle);
        Settle();
      } else if (wParam == kTimerHandOverRetry) {
        KillTimer(Handle(), kTimerHandOverRetry);
        DoHandOverWork();
      } else if (wParam == kTimerTrayRefresh) {
        // The tray icon is sent again on each refresh tick only when the option asks for it to
        // stay visible.
        if (trayAdded_ && app_->options.SystemTrayIconAlwaysVisible) {
          Shell_NotifyIconW(NIM_MODIFY, &tray_);
        }
      }
      return 0;
    case WM_ACTIVATE:
      // Only the first activation counts; if it comes before start-up completes, it is remembered
      // for FinishStartup.
      if (LOWORD(wParam) != WA_INACTIVE && app_->firstActivationPending) {
        app_->firstActivationPending = false;
        // The catalog services follow the catalogs.
        if (app_->startupComplete) {
          panes_->OnFirstActivation();
        } else {
          activatedBeforeStartup_ = true;
        }
      }
      break;
    case WM_SYSCOMMAND:
      // Minimise hides the window instead, since the tool window has no taskbar button to come
      // back from; the low four bits of wParam are masked off before the test.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        if (IsWindowVisible(Handle())) HideMain();
        return 0;
      }
      break;
    case WM_SHOWWINDOW:
      if (!wParam && lParam != 0) return 0;  // hide requests Windows makes on its own
      break;
    case WM_CLOSE:
      // Close only hides the window; during the exit sequence it goes on to the default handling.
      if (app_->exiting) break;
      HideMain();
      return 0;
    case WM_QUERYENDSESSION:
      // State is saved and the process ends at once; this handler never returns.
      ExitSequence(ExitCause::kSessionEnd);
      ExitProcess(0);
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMaxTrackSize = {kMaxWidth, kMaxHeight};
      // Before the settle step no minimum is set here, so the one Windows filled in applies.
      if (settled_) info->ptMinTrackSize = {kMinSize, kMinSize};
      return 0;
    }
    case WM_SIZE:
      if (frame_) frame_->Layout();
      return 0;
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      // The toolbar's drop-down arrow opens the scheme menu; other notifications go to the frame.
      if (frame_ && header.code == TBN_DROPDOWN && header.hwndFrom == frame_->Toolbar().Handle()) {
        DropSchemeMenu();
        return TBDDRET_DEFAULT;
      }
      LRESULT result = 0;
      if (frame_ && frame_->Notify(header, result)) return result;
      break;
    }
    case WM_DRAWITEM:
      if (frame_ && frame_->Status().DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) {
        return TRUE;
      }
      break;
    case WM_COMMAND:
      // lParam 0 means a menu or an accelerator, while toolbar buttons send the toolbar's handle;
      // commands from other controls go to the default handling.
      if (lParam == 0 || reinterpret_cast<HWND>(lParam) == frame_->Toolbar().Handle()) {
        Command(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_DEVICECHANGE:
      // The default handling runs first, then the panes; TRUE grants any request the device change
      // carries.
      DefaultHandling(message, wParam, lParam);
      panes_->OnDeviceChange(wParam, lParam);
      return TRUE;
    case WM_DESTROY:
      // WM_QUIT ends the message loop in RunMessageLoop.
      CleanUpResident();
      PostQuitMessage(0);
      return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
