#pragma once
// The two-step export wizard: step 1 picks the lists, step 2 the format and
// the file, then the report is written. Both windows are not modal; the
// main toolbar is off while either shows. Closing a step destroys it, so a
// new opening starts from the initial choices. Main thread only.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/export_steps.h"
#include "export/win32/export_step_one.h"
#include "export/win32/export_step_two.h"

namespace dv {

struct ExportWizardContext {
  ExportContext steps;
  std::string documentsFolder;
  // The Find Folder result list has rows.
  std::function<bool()> hasResults;
  std::function<void(bool enabled)> enableToolbar;
  // Messages shown while a step is in front belong to it (else they could
  // open behind the always-on-top step); null gives them back to the main
  // window.
  std::function<void(HWND owner)> setDialogOwner;
  // The scheme in force (Blue when null).
  const CurrentScheme* scheme = nullptr;
};

class ExportWizard {
 public:
  explicit ExportWizard(ExportWizardContext context);
  ~ExportWizard();
  ExportWizard(const ExportWizard&) = delete;
  ExportWizard& operator=(const ExportWizard&) = delete;

  // "Dirvane Export Utility ..." and the toolbar button: shows step 1.
  void Open();
  // The main loop's keyboard handling (Tab, Enter, Escape) for the step in
  // front; true when the message was taken.
  bool PreTranslate(MSG& message);

  // What the buttons run.
  void Continue();
  void Back();
  void Export();
  void CloseBoth();

 private:
  // Windows closed from their own handlers are destroyed later.
  void Retire();

  ExportWizardContext context_;
  std::unique_ptr<ExportStepOne> stepOne_;
  std::unique_ptr<ExportStepTwo> stepTwo_;
  std::vector<std::unique_ptr<ExportStepOne>> retiredOnes_;
  std::vector<std::unique_ptr<ExportStepTwo>> retiredTwos_;
};

}  // namespace dv
