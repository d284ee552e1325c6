// The welcome and about windows as the main window opens them: the welcome
// at the first entry into the Disk Tree page or for "/showwelcome", the
// about window from "&About  Dirvane" with the toolbar greyed meanwhile.

#include "platform/win32/wide.h"
#include "shell/about_version.h"
#include "shell/welcome_rules.h"
#include "shell/win32/main_window.h"
#include "shell/win32/program_version.h"
#include "shell/win32/question_dialog.h"

namespace dv {

void MainWindow::PrepareIntroWindows() {
  welcome_ = std::make_unique<WelcomeWindow>(
      app_->scheme, app_->options,
      WelcomeHooks{[this] { HideMain(); }, [this] { ShowHelp(); }, [this] { ShowTips(); },
                   [this](bool dontShowAgain) {
                     RecordWelcomeClosing(dontShowAgain, app_->options, app_->optionsChanged);
                     panes_->WelcomeClosed();
                   }});
  about_ = std::make_unique<AboutWindow>(
      app_->scheme, app_->options, [this] { toolbarLock_.Release(frame_->Toolbar().Handle()); });
  // Made at start-up, shown when asked for.
  about_->Prepare(Handle());
}

void MainWindow::ShowWelcome() {
  // Never over a question, a message or a scan's progress; nor later.
  if (!welcome_ || QuestionDialogOpen() || dialogs_.ModalOpen() || panes_->IsTaskRunning()) {
    return;
  }
  welcome_->Show(Handle());
}

bool MainWindow::WelcomeAtFirstEntry() {
  if (WelcomeDueAtFirstEntry(app_->options.ShowWelcomeWindow, app_->welcomeSuppressed,
                             app_->start.request)) {
    ShowWelcome();
  }
  return welcome_ && welcome_->IsOpen();
}

void MainWindow::ShowMainWithWelcome() {
  // Open before the window shows: its first Disk Tree entry then finds the
  // welcome up and leaves the recent documents check for later.
  ShowWelcome();
  ShowMain();
  if (welcome_ && welcome_->IsOpen()) welcome_->Show(Handle());
}

void MainWindow::ShowAbout() {
  if (!about_) return;
  if (about_->IsShown()) {
    SetForegroundWindow(about_->Handle());
    return;
  }
  const std::wstring program = Wide(app_->programPath);
  const std::optional<FileMonth> date = ReadFileMonth(program);
  const AboutTexts texts{AboutVersionLine(ReadProgramVersion(program), date),
                         date ? date->year : 0};
  toolbarLock_.Hold(frame_->Toolbar().Handle());
  if (!about_->Show(Handle(), texts)) toolbarLock_.Release(frame_->Toolbar().Handle());
}

}  // namespace dv
