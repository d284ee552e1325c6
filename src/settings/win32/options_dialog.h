#pragma once
// The "Dirvane Options" window: five pages of controls over the option
// values, a "Default" button on each, and "Accept" and "Cancel". It shows an
// OptionsForm and hands it back; what accepting does is the host's.

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "looks/color_scheme.h"
#include "looks/win32/scheme_follower.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"
#include "settings/options_form.h"

namespace dv {

inline constexpr wchar_t kOptionsDialogClass[] = L"TfrmOptions";
inline constexpr wchar_t kOptionsHelpClass[] = L"TfrmHelpOnDV";
inline constexpr int kOptionsClientWidth = 452;
inline constexpr int kOptionsClientHeight = 393;

// Control ids, for the tests and the end-to-end driver. The page controls
// are children of their page window (FindOptionsControl finds them).
enum OptionsControl : int {
  kIdOptionsTabs = 200,
  // General
  kIdRunOnWindowsStart,
  kIdTrayIconAlwaysVisible,
  kIdShowWelcomeWindow,
  kIdAutoHide,
  kIdKeepOpen,
  kIdHelpAutoHide,
  kIdHelpKeepOpen,
  kIdHotKeyCtrl,
  kIdHotKeyShift,
  kIdHotKeyAlt,
  kIdHotKeyKey,
  // Appearance
  kIdSchemeBlue,
  kIdSchemeOrange,
  kIdSchemeGreen,
  kIdSchemeSilver,
  kIdSchemeSample,
  kIdRememberBounds,
  kIdTranslucency,
  kIdTranslucencyLabel,
  kIdTranslucencyLevel,
  kIdTranslucencySpin,
  // Catalog
  kIdIgnoreHidden,
  kIdIgnoreSystem,
  kIdWizard,
  kIdWizardThreshold,
  kIdWizardThresholdSpin,
  kIdWizardThresholdLabel,
  // Find Folder
  kIdCharsToStart,
  kIdCharsToStartSpin,
  kIdMaxResults,
  kIdMaxResultsSpin,
  kIdIgnoreCase,
  kIdIgnoreAccents,
  kIdHighlight,
  kIdSearchHistory,
  kIdHistoryCount,
  kIdHistoryCountSpin,
  kIdHistoryCountLabel,
  // Applications
  kIdWindowsSearch,
  kIdCustomSearch,
  kIdSearchPathLabel,
  kIdSearchPath,
  kIdSearchBrowse,
  kIdSearchRunMax,
  kIdExplorerPath,
  kIdExplorerBrowse,
  kIdExplorerRunMax,
  kIdShellPath,
  kIdShellBrowse,
  kIdShellRunMax,
  // One "Default" button a page, in page order.
  kIdDefaultGeneral,
  kIdDefaultAppearance,
  kIdDefaultCatalog,
  kIdDefaultFindFolder,
  kIdDefaultApplications,
  kIdAccept,
  kIdCancel,
};

struct OptionsDialogHooks {
  // The checks and the taking of the values; the dialog closes when accepted.
  std::function<AcceptResult(const OptionsForm&)> accept;
  // Translucency previewed on the main window while the user edits.
  std::function<void(bool on, int level)> previewTranslucency;
  // Called once the dialog has closed either way (it may be destroyed then).
  std::function<void(bool accepted)> closed;
  // Replaces the file dialog of the "..." buttons (tests): the chosen file or
  // empty.
  std::function<std::string()> pickProgram;
};

class OptionsHelpWindow;
class OptionsPageWindow;

// A control of the dialog, on whichever page it is.
HWND FindOptionsControl(HWND dialog, int id);

class OptionsDialog final : private Window {
 public:
  // Drawn in scheme, the scheme in force: taken when the dialog is made and
  // each time it becomes active.
  OptionsDialog(Options defaults, const CurrentScheme& scheme, OptionsDialogHooks hooks);
  ~OptionsDialog() override;

  // Creates the dialog centred on the screen, filled from form, and shows it
  // on the first page; false when it could not be made.
  bool Open(HWND owner, const OptionsForm& form);
  using Window::Handle;

  OptionsForm Read() const;
  void Write(const OptionsForm& form);
  void ShowPage(OptionsPage page);
  OptionsPage Page() const { return page_; }
  // Still open: 0; IDOK once accepted, IDCANCEL once cancelled.
  int Result() const { return result_; }
  // The open help window, or null.
  HWND HelpWindow() const;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateControls();
  HWND Add(OptionsPage page, const wchar_t* cls, const wchar_t* text, DWORD style, int id, RECT r,
           DWORD exStyle = 0);
  void AddSpinner(OptionsPage page, int editId, int spinId, RECT edit, const SpinnerRange& range,
                  int limit);
  void Clicked(int id);
  void FollowSwitches();
  void PreviewTranslucency();
  void BrowseProgram(int fieldId);
  void OpenHelp(bool autoHide);
  void Accept();
  void Close(int result);
  void PaintBar(HDC dc) const;
  void DrawSample(const DRAWITEMSTRUCT& item) const;
  HWND Item(int id) const;

  Options defaults_;
  SchemeFollower scheme_;
  OptionsDialogHooks hooks_;
  OptionsPage page_ = OptionsPage::kGeneral;
  int result_ = 0;
  bool filling_ = false;
  UniqueFont font_;
  UniqueFont boldFont_;
  // One window a page over the page control's body, holding its controls.
  std::array<std::unique_ptr<OptionsPageWindow>, 5> pages_;
  std::unique_ptr<OptionsHelpWindow> help_;
};

}  // namespace dv
