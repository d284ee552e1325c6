#pragma once
// The program's main window. It owns the App and runs the start-up
// sequence when it is created and the exit sequence when asked.

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drives/win32/drive_image_list.h"
#include "export/win32/export_wizard.h"
#include "looks/win32/scheme_follower.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/html_help_viewer.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_drive_probe.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_launcher.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/window_base.h"
#include "settings/hot_key_change.h"
#include "settings/win32/options_dialog.h"
#include "shell/app.h"
#include "shell/exit_errors.h"
#include "shell/favorites_sink.h"
#include "shell/win32/about_window.h"
#include "shell/win32/main_frame.h"
#include "shell/win32/main_panes.h"
#include "shell/win32/single_instance.h"
#include "shell/win32/splash_window.h"
#include "shell/win32/toolbar_lock.h"
#include "shell/win32/welcome_window.h"
#include "shell/win32/win32_user_dialogs.h"

namespace dv {

// Posted to itself: a handed-over path waits in the queue.
inline constexpr UINT kMsgHandOverWork = WM_APP + 1;
// Posted to itself at creation: the start-up steps from the catalogs on.
inline constexpr UINT kMsgFinishStartup = WM_APP + 2;
// Posted to itself when the options dialog has closed: it goes then.
inline constexpr UINT kMsgOptionsClosed = WM_APP + 3;
// Sends the tray icon again while SystemTrayIconAlwaysVisible is on.
inline constexpr UINT_PTR kTimerTrayRefresh = 4;

class MainWindow final : private Window {
 public:
  // Creates the window and runs the start-up sequence; the splash, when
  // given, shows the hot-key hint.
  static std::unique_ptr<MainWindow> Create(ParsedStart start, SplashWindow* splash = nullptr);
  ~MainWindow() override;

  using Window::Handle;
  App& State() { return *app_; }
  // Shows the window for the message loop's start (or ends the program when
  // start-up asked for it) and runs the loop; returns the exit code.
  int RunMessageLoop();
  // The help and the tips, each at its table of contents.
  void ShowHelp();
  void ShowTips();

 private:
  MainWindow() = default;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  void RunStartupSequence();
  void FinishStartup();
  void RegisterHotKeyAndTray();
  void ShowMain();
  void HideMain();
  void Settle();
  void ApplyTranslucency();
  void ConfirmedExit();
  void ExitSequence(ExitCause cause = ExitCause::kExit);
  void CleanUpResident();
  void TakeHandOver(const COPYDATASTRUCT* data);
  void DoHandOverWork();
  void ShowTrayMenu();
  void Command(unsigned command);
  void Restart();
  void OpenExportWizard();
  void ToggleDrivesPanel(bool expanded);
  // The colour scheme (main_schemes.cpp): the main window takes the scheme
  // in force (forced: even the one it shows); the quick change; the
  // toolbar's drop-down menu; the check mark at the scheme in force.
  void ApplyScheme(bool force);
  void QuickChangeScheme(SchemeId scheme);
  void DropSchemeMenu();
  void MarkSchemeInMenu();
  // The main window sees keys before its controls: Escape hides, F1 helps.
  bool PreTranslate(const MSG& message);
  // The options dialog (main_options.cpp): modeless, one at a time; the
  // toolbar is disabled while it is open.
  void OpenOptions();
  AcceptResult AcceptOptions(const OptionsForm& form);
  void PreviewTranslucency(bool on, int level);
  void OptionsClosed(bool accepted);
  void ShowHotKeyInTray();
  // The welcome and about windows (main_intro.cpp).
  void PrepareIntroWindows();
  void ShowWelcome();
  void ShowMainWithWelcome();
  bool WelcomeAtFirstEntry();
  void ShowAbout();

  Win32FileSystem fs_;
  Win32Registry registry_;
  Win32Clock clock_;
  Win32UserDialogs dialogs_;
  std::shared_ptr<Win32DriveProbe> probe_ = std::make_shared<Win32DriveProbe>();
  Win32Launcher launcher_;
  std::unique_ptr<Win32DriveImages> driveImages_;
  std::unique_ptr<XmlFactory> xml_;
  FavoritesSinkRelay favoritesSink_;
  std::unique_ptr<App> app_;
  // The main window's hold on the scheme; its frame and panes draw from it.
  std::unique_ptr<SchemeFollower> scheme_;
  std::unique_ptr<MainFrame> frame_;
  std::unique_ptr<MainPanes> panes_;
  HtmlHelpViewer helpViewer_;
  std::unique_ptr<ExportWizard> exportWizard_;
  std::optional<WaitCursor> exportBusy_;

  RECT designed_{367, 84, 367 + 598, 84 + 624};
  bool settled_ = false;
  bool activatedBeforeStartup_ = false;
  // RunStartupSequence has ended: a loader thread's early word waits for it.
  bool startupSequenceDone_ = false;
  bool showMaximizedNext_ = false;
  ATOM hotKeyId_ = 0;
  std::string hotKeyText_;
  std::optional<HotKeyCombination> registeredHotKey_;
  std::unique_ptr<OptionsDialog> optionsDialog_;
  // Greys the toolbar while the options dialog or the about window is open.
  ToolbarLock toolbarLock_;
  std::unique_ptr<WelcomeWindow> welcome_;
  std::unique_ptr<AboutWindow> about_;
  // During creation only.
  SplashWindow* splash_ = nullptr;
  NOTIFYICONDATAW tray_{};
  bool trayAdded_ = false;
  UniqueIcon icon_;
  std::deque<std::string> handOvers_;
};

}  // namespace dv
