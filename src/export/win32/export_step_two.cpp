/*
 * Builds and runs the second wizard window, which picks the report format, the output path and
 * whether the folder opens afterwards. Construction follows step one: a top-most popup, centred,
 * with its controls, then given to the scheme follower. The path box is the shared state. Show
 * fills it with a default when it is empty, and a format click or a finished Browse rewrites it
 * through the extension rule. The wizard reads and writes the box through PathField and
 * SetPathField around the export, and the buttons and closing call the wizard's hooks.
 */
#include "export/win32/export_step_two.h"

#include <commctrl.h>
#include <commdlg.h>

#include <vector>

#include "export/win32/wizard_controls.h"
#include "platform/win32/wide.h"

namespace dv {
namespace {

// Ids count up from 401. Export and Cancel take IDOK and IDCANCEL, so Enter and Escape reach them
// through the dialog keyboard handling.
enum ControlId : int {
  kTextFormatId = 401,
  kTableFormatId,
  kPathId,
  kBrowseId,
  kOpenFolderId,
  kBackId,
  kExportId = IDOK,
  kCancelId = IDCANCEL,
};

constexpr int kWidth = 460;  // client area, designed pixels
constexpr int kHeight = 290;

// "Text File (*.txt)|*.txt|All Files (*.*)|*.*" in the dialog's form: NULs
// between the parts and two at the end.
constexpr wchar_t kTextFilter[] = L"Text File (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";
// Same layout as the text filter, used for the table format.
constexpr wchar_t kTableFilter[] = L"CSV File (*.csv)\0*.csv\0All Files (*.*)\0*.*\0";

}  // namespace

ExportStepTwo::ExportStepTwo(ExportStepTwoHooks hooks, std::string defaultFolder,
                             const CurrentScheme* scheme)
    : hooks_(std::move(hooks)), defaultFolder_(std::move(defaultFolder)), scheme_(scheme) {
  WindowPlacement placement;
  placement.exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  placement.caption = L"Dirvane Export Utility - Step 2 of 2";
  placement.style = WS_POPUP | WS_CAPTION;
  Create(WindowClass{.name = L"DvExportStepTwo"}, placement);
  if (!Handle()) return;
  CentreWizardWindow(Handle(), kWidth, kHeight);
  MakeControls();
  scheme_.Take(Handle());
}

ExportStepTwo::~ExportStepTwo() {
  DestroyOwnWindow();
}

void ExportStepTwo::MakeControls() {
  font_ = PointSizeFont(Handle(), L"Tahoma", 8);
  const WizardControls c(Handle(), font_.get());
  c.Add(WC_STATICW,
        L"Please, select output file format. Two standard file formats are available for later "
        L"use with third party applications.",
        SS_LEFT, 12, 10, 436, 32);
  c.Add(WC_BUTTONW, L" Select  Output File Format ", BS_GROUPBOX, 12, 50, 436, 76);
  textFormat_ = c.Add(WC_BUTTONW, L"Plain Text (*.txt) -  Notepad and other text readers.",
                      BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 28, 72, 410, 20, kTextFormatId);
  tableFormat_ =
      c.Add(WC_BUTTONW, L"Comma Separated Values (*.csv) -  Excel  and other spreadsheets.",
            BS_AUTORADIOBUTTON, 28, 96, 410, 20, kTableFormatId);
  // Plain text is preselected, which matches the text extension Show puts in the default file
  // name.
  SetChecked(textFormat_, true);
  c.Add(WC_STATICW, L"Output File Name", SS_LEFT | WS_GROUP, 12, 138, 200, 16);
  path_ = c.Add(WC_EDITW, L"", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, 12, 156, 338, 22,
                kPathId);
  c.Add(WC_BUTTONW, L"Browse ...", BS_PUSHBUTTON | WS_TABSTOP, 358, 155, 90, 24, kBrowseId);
  openFolder_ = c.Add(WC_BUTTONW, L"Open destination folder after exporting.",
                      BS_AUTOCHECKBOX | WS_TABSTOP, 12, 192, 436, 20, kOpenFolderId);
  // Opening the destination folder is on by default.
  SetChecked(openFolder_, true);
  c.Add(WC_BUTTONW, L"<< Back", BS_PUSHBUTTON | WS_TABSTOP, 172, 250, 88, 26, kBackId);
  export_ =
      c.Add(WC_BUTTONW, L"Export", BS_DEFPUSHBUTTON | WS_TABSTOP, 266, 250, 88, 26, kExportId);
  c.Add(WC_BUTTONW, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 360, 250, 88, 26, kCancelId);
}

void ExportStepTwo::Show() {
  if (!Handle()) return;
  // A path already in the box, whether typed or kept from an earlier export, is left alone. The
  // default joins the folder, the base name and the text extension with no separator added between
  // them.
  if (PathField().empty()) {
    SetPathField(defaultFolder_ + kExportBaseName +
                 std::string(ReportExtension(ReportFormat::kText)));
  }
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(Handle());
  SetFocus(export_);
}

ReportFormat ExportStepTwo::Format() const {
  return IsChecked(tableFormat_) ? ReportFormat::kTable : ReportFormat::kText;
}

bool ExportStepTwo::OpenFolderAfter() const {
  return IsChecked(openFolder_);
}

std::string ExportStepTwo::PathField() const {
  const int length = GetWindowTextLengthW(path_);
  // The one extra element holds the terminating NUL that GetWindowTextW writes; the resize then
  // drops it, so the converted string carries no NUL.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(path_, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return Narrow(text);
}

void ExportStepTwo::SetPathField(const std::string& path) {
  SetWindowTextW(path_, Wide(path).c_str());
}

void ExportStepTwo::ApplyRule() {
  // Rewrites the box through ApplyExtensionRule, using the current format and the default folder.
  SetPathField(ApplyExtensionRule(PathField(), Format(), defaultFolder_));
}

void ExportStepTwo::Browse() {
  const bool table = Format() == ReportFormat::kTable;
  const std::wstring initialFolder = Wide(defaultFolder_);
  // The dialog writes the chosen path into this buffer, and nMaxFile below gives it the buffer
  // size.
  std::vector<wchar_t> file(32768, L'\0');
  // The dialog starts from the default file name for the current format, not from what the box
  // holds.
  const std::wstring start =
      Wide(defaultFolder_ + kExportBaseName + std::string(ReportExtension(Format())));
  // Copying at most size minus one characters leaves the final zero in place, so the start name
  // stays terminated.
  start.copy(file.data(), file.size() - 1);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = Handle();
  // Only the filter for the chosen format is offered, as the first pair, with All Files second.
  dialog.lpstrFilter = table ? kTableFilter : kTextFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = initialFolder.c_str();
  dialog.lpstrTitle = L"Select Target File";
  // This extension is added when the user types a name without one.
  dialog.lpstrDefExt = table ? L"csv" : L"txt";
  // OFN_NOCHANGEDIR keeps the dialog from changing the process's current directory, and
  // OFN_PATHMUSTEXIST refuses folders that do not exist.
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (GetSaveFileNameW(&dialog)) {
    SetPathField(Narrow(file.data()));
    ApplyRule();
  } else {
    // GetSaveFileNameW returns false both on cancel and on a dialog error, and both cases empty
    // the box.
    SetPathField("");
  }
}

LRESULT ExportStepTwo::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  if (scheme_.HandleMessage(Handle(), message, wParam, lParam, answer)) return answer;
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kTextFormatId:
        case kTableFormatId:
          // Only clicks apply the rule; other notifications from the radio buttons are ignored.
          if (HIWORD(wParam) == BN_CLICKED) ApplyRule();
          return 0;
        case kBrowseId:
          Browse();
          return 0;
        case kBackId:
          if (hooks_.onBack) hooks_.onBack();
          return 0;
        case kExportId:
          if (hooks_.onExport) hooks_.onExport();
          return 0;
        case kCancelId:
          if (hooks_.onCancel) hooks_.onCancel();
          return 0;
      }
      break;
    case DM_GETDEFID:
      // Export is the default button for Enter.
      return MAKELRESULT(kExportId, DC_HASDEFID);
    // Keeps the focus the same way as step one: the child is remembered on leaving and restored on
    // return, and the default activation is skipped so it does not override that.
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
      } else if (lastFocus_ && IsWindow(lastFocus_) && IsWindowEnabled(lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    // Closing acts as Cancel instead of destroying the window.
    case WM_CLOSE:
      if (hooks_.onCancel) hooks_.onCancel();
      return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
