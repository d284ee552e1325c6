/*
 * Builds and runs the first wizard window, where the user ticks which lists to export and whether
 * the recent lists carry dates. The constructor creates a top-most popup, centres it, adds the
 * controls and then hands the window to the scheme follower. Show fits the Find Folder box to
 * whether results exist and syncs the date options. Selection reads the boxes into an
 * ExportSelection, and HandleMessage forwards Continue, Cancel and closing to the hooks the wizard
 * supplied.
 */
#include "export/win32/export_step_one.h"

#include <commctrl.h>

#include "export/win32/wizard_controls.h"

namespace dv {
namespace {

// Child ids count up from 301. Continue and Cancel reuse IDOK and IDCANCEL, so the dialog keyboard
// handling maps Enter and Escape onto them.
enum ControlId : int {
  kFindFolderId = 301,
  kFavoritesId,
  kRecentDocumentsId,
  kRecentFoldersId,
  kPathOnlyId,
  kWithDatesId,
  kContinueId = IDOK,
  kCancelId = IDCANCEL,
};

constexpr int kWidth = 420;  // client area, designed pixels
constexpr int kHeight = 300;

}  // namespace

ExportStepOne::ExportStepOne(ExportStepOneHooks hooks, const CurrentScheme* scheme)
    : hooks_(std::move(hooks)), scheme_(scheme) {
  WindowPlacement placement;
  placement.exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  placement.caption = L"Dirvane Export Utility - Step 1 of 2";
  placement.style = WS_POPUP | WS_CAPTION;
  Create(WindowClass{.name = L"DvExportStepOne"}, placement);
  // If creation failed, no controls are made, and Show then returns early on the null handle.
  if (!Handle()) return;
  CentreWizardWindow(Handle(), kWidth, kHeight);
  MakeControls();
  scheme_.Take(Handle());
}

ExportStepOne::~ExportStepOne() {
  DestroyOwnWindow();
}

void ExportStepOne::MakeControls() {
  font_ = PointSizeFont(Handle(), L"Tahoma", 8);
  const WizardControls c(Handle(), font_.get());
  c.Add(WC_STATICW,
        L"This two steps utility exports Dirvane data and search results to a file with standard "
        L"format for later use with third party applications.",
        SS_LEFT, 12, 10, 396, 32);
  c.Add(WC_BUTTONW, L" Select items to export ", BS_GROUPBOX, 12, 50, 396, 120);
  const DWORD box = BS_AUTOCHECKBOX | WS_TABSTOP;
  // WS_GROUP here, on the first radio button and on Continue bounds the groups, so the arrow keys
  // move only between the two radio buttons.
  findFolder_ = c.Add(WC_BUTTONW, L"Find Folder search results", box | WS_GROUP, 28, 70, 360, 20,
                      kFindFolderId);
  favorites_ = c.Add(WC_BUTTONW, L"Favorite Folders", box, 28, 94, 360, 20, kFavoritesId);
  recentDocuments_ =
      c.Add(WC_BUTTONW, L"Recent Documents", box, 28, 118, 360, 20, kRecentDocumentsId);
  recentFolders_ = c.Add(WC_BUTTONW, L"Recent Folders", box, 28, 142, 360, 20, kRecentFoldersId);
  // All four lists start checked.
  for (HWND b : {findFolder_, favorites_, recentDocuments_, recentFolders_}) SetChecked(b, true);
  datesGroup_ =
      c.Add(WC_BUTTONW, L" Recent Documents and Folder Options ", BS_GROUPBOX, 12, 178, 396, 72);
  pathOnly_ = c.Add(WC_BUTTONW, L"Show Path Only", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 28,
                    198, 360, 20, kPathOnlyId);
  withDates_ = c.Add(WC_BUTTONW, L"Show Path and Modified Date", BS_AUTORADIOBUTTON, 28, 222, 360,
                     20, kWithDatesId);
  SetChecked(pathOnly_, true);
  c.Add(WC_BUTTONW, L"Continue >>", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 222, 262, 90, 26,
        kContinueId);
  c.Add(WC_BUTTONW, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 318, 262, 90, 26, kCancelId);
}

void ExportStepOne::Show(bool hasResults) {
  if (!Handle()) return;
  if (!hasResults) {
    SetChecked(findFolder_, false);
    // Nothing in this class enables the Find Folder box again.
    EnableWindow(findFolder_, FALSE);
  }
  EnableDateChoice();
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(Handle());
  // Focus goes to Favorites when Find Folder is disabled, so it does not land on a disabled box.
  HWND first = IsWindowEnabled(findFolder_) ? findFolder_ : favorites_;
  SetFocus(first);
}

ExportSelection ExportStepOne::Selection() const {
  ExportSelection s;
  s.findFolder = IsChecked(findFolder_);
  s.favorites = IsChecked(favorites_);
  s.recentDocuments = IsChecked(recentDocuments_);
  s.recentFolders = IsChecked(recentFolders_);
  // The dates choice is read from the radio button even while the options are disabled;
  // ComposeReport uses it only in the recent sections.
  s.includeDates = IsChecked(withDates_);
  return s;
}

void ExportStepOne::EnableDateChoice() {
  // The dates options are enabled only while at least one recent list is checked.
  const BOOL on = IsChecked(recentDocuments_) || IsChecked(recentFolders_);
  for (HWND w : {datesGroup_, pathOnly_, withDates_}) EnableWindow(w, on);
}

LRESULT ExportStepOne::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  // The scheme follower sees each message first, and when it takes one, its answer is returned.
  if (scheme_.HandleMessage(Handle(), message, wParam, lParam, answer)) return answer;
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        // Any notification from the two recent boxes resyncs the dates options.
        case kRecentDocumentsId:
        case kRecentFoldersId:
          EnableDateChoice();
          return 0;
        case kContinueId:
          if (hooks_.onContinue) hooks_.onContinue();
          return 0;
        case kCancelId:
          if (hooks_.onCancel) hooks_.onCancel();
          return 0;
      }
      break;
    case DM_GETDEFID:
      // Tells the dialog keyboard handling that Continue is the default button for Enter.
      return MAKELRESULT(kContinueId, DC_HASDEFID);
    // Returning 0 on activation skips the default handling, which would move the focus to the
    // window itself instead of the remembered child.
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
      } else if (lastFocus_ && IsWindow(lastFocus_) && IsWindowEnabled(lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    // Closing goes through onCancel instead of the default handling, which would destroy the
    // window while the wizard still owns it.
    case WM_CLOSE:
      if (hooks_.onCancel) hooks_.onCancel();
      return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
