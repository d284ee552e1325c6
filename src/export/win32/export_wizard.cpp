/*
 * Coordinates the two export windows. Open shows step one, Continue checks the choice and shows
 * step two, Export gathers both steps' choices and runs the export, and CloseBoth ends the wizard.
 * The toolbar is disabled when step one opens and enabled again by CloseBoth. Steps closed from
 * their own button handlers are hidden and parked in retired lists, which are emptied at the next
 * Open or destroyed with the wizard.
 */
#include "export/win32/export_wizard.h"

#include "platform/win32/gdi_objects.h"

namespace dv {
namespace {

// Points message boxes at owner for the length of the scope and resets the owner to null on
// leaving, even when the body throws. It keeps a reference to the setter, so the setter must
// outlive the scope, as context_ does.
class DialogOwnerScope {
 public:
  DialogOwnerScope(const std::function<void(HWND)>& set, HWND owner) : set_(set) {
    if (set_) set_(owner);
  }
  ~DialogOwnerScope() {
    if (set_) set_(nullptr);
  }
  DialogOwnerScope(const DialogOwnerScope&) = delete;
  DialogOwnerScope& operator=(const DialogOwnerScope&) = delete;

 private:
  const std::function<void(HWND)>& set_;
};

}  // namespace

ExportWizard::ExportWizard(ExportWizardContext context) : context_(std::move(context)) {}

ExportWizard::~ExportWizard() {
  if (stepOne_ || stepTwo_) CloseBoth();
}

void ExportWizard::Open() {
  // Clearing these lists destroys the steps retired earlier.
  retiredOnes_.clear();
  retiredTwos_.clear();
  // An existing step one, as after Back, is reused together with its choices.
  if (!stepOne_) {
    stepOne_ = std::make_unique<ExportStepOne>(
        ExportStepOneHooks{[this] { Continue(); }, [this] { CloseBoth(); }}, context_.scheme);
  }
  if (context_.enableToolbar) context_.enableToolbar(false);
  // A missing hasResults callback counts as no results.
  stepOne_->Show(context_.hasResults && context_.hasResults());
}

// Passes a message to IsDialogMessageW only when it targets a visible step or one of its children;
// anything else returns false so the main loop dispatches it.
bool ExportWizard::PreTranslate(MSG& message) {
  for (Window* step :
       {static_cast<Window*>(stepOne_.get()), static_cast<Window*>(stepTwo_.get())}) {
    if (!step || !step->Handle() || !IsWindowVisible(step->Handle())) continue;
    if (message.hwnd != step->Handle() && !IsChild(step->Handle(), message.hwnd)) continue;
    return IsDialogMessageW(step->Handle(), &message) != FALSE;
  }
  return false;
}

void ExportWizard::Continue() {
  if (!stepOne_) return;
  // At least one list must be ticked. The notice is owned by step one so that it opens in front of
  // it.
  if (!stepOne_->Selection().Any()) {
    const DialogOwnerScope owner(context_.setDialogOwner, stepOne_->Handle());
    context_.steps.dialogs.ShowTypedMessage("Please, select at least one item to export.",
                                            MessageType::kInformation, MessageButtons::kOk);
    return;
  }
  // Step two is created once and then kept, so its path box survives Back and Continue.
  if (!stepTwo_) {
    stepTwo_ = std::make_unique<ExportStepTwo>(
        ExportStepTwoHooks{[this] { Back(); }, [this] { Export(); }, [this] { CloseBoth(); }},
        DefaultExportFolder(context_.documentsFolder), context_.scheme);
  }
  stepTwo_->Show();
  stepOne_->Hide();
}

void ExportWizard::Back() {
  if (stepOne_) Open();
}

void ExportWizard::Export() {
  if (!stepOne_ || !stepTwo_) return;
  ExportChoices choices;
  choices.selection = stepOne_->Selection();
  choices.format = stepTwo_->Format();
  choices.openFolderAfter = stepTwo_->OpenFolderAfter();
  std::string field = stepTwo_->PathField();
  ExportOutcome outcome;
  {
    const DialogOwnerScope owner(context_.setDialogOwner, stepTwo_->Handle());
    outcome =
        RunExport(context_.steps, choices, DefaultExportFolder(context_.documentsFolder), field);
  }
  // Whatever field holds after RunExport is written back to the box if step two still exists. Any
  // outcome other than kDone leaves both steps open.
  if (stepTwo_) stepTwo_->SetPathField(field);
  if (outcome == ExportOutcome::kDone) CloseBoth();
}

void ExportWizard::CloseBoth() {
  Retire();
  if (context_.enableToolbar) context_.enableToolbar(true);
}

void ExportWizard::Retire() {
  for (Window* step :
       {static_cast<Window*>(stepOne_.get()), static_cast<Window*>(stepTwo_.get())}) {
    if (step && step->Handle()) ShowWindow(step->Handle(), SW_HIDE);
  }
  if (stepOne_) retiredOnes_.push_back(std::move(stepOne_));
  if (stepTwo_) retiredTwos_.push_back(std::move(stepTwo_));
}

}  // namespace dv
