// The options dialog as the main window opens it and takes what it accepts:
// the hot key and its tray tip, translucency, the panes' search options.

// clang-format off
#include "shell/win32/main_window.h"
#include <commctrl.h>
// clang-format on

#include "platform/win32/modeless_dialogs.h"
#include "platform/win32/wide.h"
#include "settings/run_at_startup.h"
#include "settings/win32/win32_hot_key.h"
#include "shell/hand_over.h"

namespace dv {
namespace {

constexpr int kTrayRefreshMs = 15000;

}  // namespace

void MainWindow::ShowHotKeyInTray() {
  if (!registeredHotKey_) return;
  hotKeyText_ = registeredHotKey_->Text();
  const std::wstring tip =
      Wide(std::string(kApplicationTitle) + "\r" + "Press " + hotKeyText_ + " to activate");
  lstrcpynW(tray_.szTip, tip.c_str(), static_cast<int>(std::size(tray_.szTip)));
  if (trayAdded_) {
    Shell_NotifyIconW(NIM_MODIFY, &tray_);
  } else {
    trayAdded_ = Shell_NotifyIconW(NIM_ADD, &tray_) != FALSE;
  }
  SetTimer(Handle(), kTimerTrayRefresh, kTrayRefreshMs, nullptr);
}

void MainWindow::OpenOptions() {
  if (optionsDialog_ && optionsDialog_->Handle() && optionsDialog_->Result() == 0) {
    SetForegroundWindow(optionsDialog_->Handle());
    return;
  }
  optionsDialog_.reset();
  OptionsDialogHooks hooks;
  hooks.accept = [this](const OptionsForm& form) { return AcceptOptions(form); };
  hooks.previewTranslucency = [this](bool on, int level) { PreviewTranslucency(on, level); };
  hooks.closed = [this](bool accepted) { OptionsClosed(accepted); };
  auto dialog = std::make_unique<OptionsDialog>(
      DefaultOptions(app_->system.windowsFolder, app_->system.systemFolder), app_->scheme,
      std::move(hooks));
  // The toolbar waits while the dialog is open; the menus stay usable.
  toolbarLock_.Hold(frame_->Toolbar().Handle());
  if (!dialog->Open(Handle(), FillOptionsForm(app_->options))) {
    OptionsClosed(false);
    return;
  }
  optionsDialog_ = std::move(dialog);
  RegisterModelessDialog(optionsDialog_->Handle());
  ShowWindow(optionsDialog_->Handle(), SW_SHOW);
  SetForegroundWindow(optionsDialog_->Handle());
}

AcceptResult MainWindow::AcceptOptions(const OptionsForm& form) {
  Win32HotKey hotKey(Handle(), hotKeyId_);
  RECT bounds{};
  GetWindowRect(Handle(), &bounds);
  OptionsAcceptEnv env{dialogs_,
                       fs_,
                       hotKey,
                       registeredHotKey_,
                       [this](const Options&) {
                         return app_->optionsFile && app_->optionsFile->Save(app_->OptionsPath());
                       },
                       [this](bool run) {
                         if (run) {
                           SetRunAtStartup(registry_, app_->programPath);
                         } else {
                           ClearRunAtStartup(registry_, [] { MessageBeep(0); });
                         }
                       },
                       WindowBounds{bounds.left, bounds.top, bounds.bottom - bounds.top,
                                    bounds.right - bounds.left}};
  const AcceptResult result = AcceptOptionsForm(form, app_->options, app_->optionsChanged, env);
  if (result.hotKeyChanged) {
    if (registeredHotKey_) {
      ShowHotKeyInTray();
    } else {
      hotKeyText_.clear();
    }
  }
  if (result.accepted) {
    const WaitCursor wait;
    panes_->ApplyOptions();
    // The chosen scheme, on the main window at once (even the same one).
    app_->scheme.Select(SchemeFromOption(app_->options.ColorScheme));
    ApplyScheme(true);
  }
  return result;
}

void MainWindow::PreviewTranslucency(bool on, int level) {
  const LONG_PTR ex = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
  if (on) {
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SetLayeredWindowAttributes(Handle(), 0, static_cast<BYTE>(level), LWA_ALPHA);
  } else if (settled_ && (ex & WS_EX_LAYERED)) {
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void MainWindow::OptionsClosed(bool) {
  if (optionsDialog_) UnregisterModelessDialog(optionsDialog_->Handle());
  // Buttons greyed for their own reasons, or by another open window, stay
  // greyed.
  toolbarLock_.Release(frame_->Toolbar().Handle());
  // A preview that was not accepted goes; an accepted one stays.
  if (settled_) ApplyTranslucency();
  // The dialog is still on the stack of its own message: it goes later.
  PostMessageW(Handle(), kMsgOptionsClosed, 0, 0);
}

}  // namespace dv
