/*
 * The options dialog on Win32: a topmost popup holding a tab control, one child window per page
 * for that page's controls, and an Accept/Cancel bar painted in the current scheme. Open creates
 * the window, builds every control, fills them from an OptionsForm with Write and shows the
 * General page; Read later collects the controls back into a form. The page windows pass their
 * controls' notifications up to the dialog, so HandleMessage and Clicked handle every page's
 * buttons, fields and owner-drawn sample in one place. Accepting hands the read form to the accept
 * hook and closes only when it is accepted. A Default button reads the whole form, resets one page
 * and writes it back.
 */
#include "settings/win32/options_dialog.h"

// clang-format off
#include <commctrl.h>
#include <commdlg.h>
// clang-format on

#include <array>

#include "looks/win32/scheme_follower.h"
#include "looks/win32/scheme_pictures.h"
#include "platform/win32/tooltip_delays.h"
#include "platform/win32/wide.h"

namespace dv {
namespace {

// Top of the bottom bar in designed units: the Accept and Cancel buttons sit 4 units below it, and
// PaintBar paints from it down to the client bottom.
constexpr int kBarTop = 363;
// The tab control spans kTabTop..kTabBottom, 351 designed units high.
constexpr int kTabTop = 6;
constexpr int kTabBottom = 357;
// Where a page's body starts, in the dialog's designed coordinates.
constexpr int kPageLeft = 10;
// Add subtracts kPageLeft and kPageTop from each control's designed position, so a control
// designed at {24, 40} lands at 14, 10 (before scaling) on its page.
constexpr int kPageTop = 30;
constexpr wchar_t kOptionsPageClass[] = L"DvOptionsPage";

// In OptionsPage order: the tab index is cast straight to OptionsPage when the selection changes.
constexpr std::array<const wchar_t*, 5> kPageTitles = {L"General", L"Appearence", L"Catalog",
                                                       L"Find Folder", L"Applications"};
// Indexed by colour scheme index, for the four radio buttons kIdSchemeBlue + i and for the
// sample's title.
constexpr std::array<const wchar_t*, 4> kSchemeNames = {L"Blue Kestrel", L"Orange Kestrel",
                                                        L"Green Kestrel", L"Silver Kestrel"};
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kGroup = BS_GROUPBOX;
constexpr DWORD kLabel = SS_NOPREFIX;

// The page's position both in pages_ and among the tabs.
int PageIndex(OptionsPage page) {
  return static_cast<int>(page);
}

// Only BST_CHECKED counts as checked; an indeterminate state reads as false.
bool Checked(HWND button) {
  return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Check(HWND button, bool on) {
  SendMessageW(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Reads the whole text of a control as a narrow string; an empty control gives an empty string.
std::string TextOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  // One extra character for the terminator GetWindowTextW writes; resize drops it afterwards.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return Narrow(text);
}

// One help window's texts; clientWidth is its client width in designed units, scaled when the
// window opens.
struct HelpText {
  const wchar_t* title;
  const wchar_t* first;
  const wchar_t* second;
  int clientWidth;
};

// Help for the Auto Hide radio button, shown 293 units wide.
constexpr HelpText kAutoHideHelp{
    L"Auto Hide Dirvane after executing Explore, Open or Search function",
    L"Apply this option based on your preferences to hide Dirvane automatically  every time any "
    L"of the following commands are invoked: Explore , Open or Search.",
    L"When this option is selected,  you can disable it temporarily  by keeping SHIFT Key "
    L"pressed while you click on Explore, Open or Search. In this cases, Dirvane keeps open "
    L"after executing the mentioned commands.",
    293};
// Help for the Keep open radio button, shown 295 units wide.
constexpr HelpText kKeepOpenHelp{
    L"Keep Dirvane open after executing Explore, Open or Search function",
    L"Apply this option based on your preferences to keep Dirvane open every time one of the "
    L"following commands are invoked: Explore , Open or Search.",
    L"When this option is selected,  you can disable it temporarily  by keeping SHIFT Key "
    L"pressed while you click on Explore, Open or Search. In this cases, Dirvane hides "
    L"automatically after executing the mentioned commands.",
    295};

}  // namespace

// "Dirvane Help": what the two auto-hide choices mean.
class OptionsHelpWindow final : private Window {
 public:
  // Destroys the help window together with this object, so resetting help_ closes it.
  ~OptionsHelpWindow() override { DestroyOwnWindow(); }

  // Sizes the client area to clientWidth by 200 scaled units, widens it to the outer frame, and
  // places the window centred across the dialog, 45 units below its top. Returns false when the
  // window cannot be created.
  bool Open(HWND dialog, const HelpText& help, HFONT font, HFONT bold) {
    WindowPlacement placement;
    placement.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    placement.exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    const auto s = [dialog](int v) { return ScaleForWindow(dialog, v); };
    RECT frame{0, 0, s(help.clientWidth), s(200)};
    AdjustWindowRectEx(&frame, placement.style, FALSE, placement.exStyle);
    placement.width = frame.right - frame.left;
    placement.height = frame.bottom - frame.top;
    RECT owner;
    GetWindowRect(dialog, &owner);
    // Horizontal centring on the owner: with owner left 100, right 600 and a frame 300 wide, x =
    // (700 - 300) / 2 = 200.
    placement.x = (owner.left + owner.right - placement.width) / 2;
    placement.y = owner.top + s(45);
    placement.caption = L"Dirvane Help";
    placement.parent = dialog;
    if (!Create(
            WindowClass{.name = kOptionsHelpClass, .background = GetSysColorBrush(COLOR_BTNFACE)},
            placement)) {
      return false;
    }
    const int w = s(help.clientWidth);
    // Child takes left, top, right, bottom and turns them into a size; each text stays 8 units
    // inside both sides.
    Child(L"STATIC", help.title, SS_NOPREFIX, {s(8), s(8), w - s(8), s(38)}, -1, bold);
    Child(L"STATIC", help.first, SS_NOPREFIX, {s(8), s(42), w - s(8), s(96)}, -1, font);
    Child(L"STATIC", help.second, SS_NOPREFIX, {s(8), s(100), w - s(8), s(164)}, -1, font);
    // The Close button carries IDCANCEL, so HandleMessage treats it exactly like the window's
    // close box.
    Child(L"BUTTON", L"Close", BS_DEFPUSHBUTTON | WS_TABSTOP,
          {w / 2 - s(37), s(170), w / 2 + s(38), s(193)}, IDCANCEL, font);
    ShowWindow(Handle(), SW_SHOW);
    return true;
  }
  using Window::Handle;
  // True once the user has closed the window; it is then hidden, not destroyed, and HelpWindow
  // reports no window.
  bool Closed() const { return closed_; }

 private:
  // Creates a visible child with the given control id (-1 for labels) and sets its font without
  // redrawing.
  void Child(const wchar_t* cls, const wchar_t* text, DWORD style, RECT r, int id, HFONT font) {
    HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, Handle(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }

  // The Close button and WM_CLOSE only hide the window and mark it closed; it is destroyed when
  // the owning OptionsHelpWindow goes away.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if ((message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || message == WM_CLOSE) {
      closed_ = true;
      ShowWindow(Handle(), SW_HIDE);
      return 0;
    }
    return DefaultHandling(message, wParam, lParam);
  }

  bool closed_ = false;
};

// The body of one page: the dialog's scheme under its controls, and their
// notifications handed on to the dialog.
class OptionsPageWindow final : private Window {
 public:
  // Holds a reference to the dialog's scheme follower, which must outlive the page.
  explicit OptionsPageWindow(const SchemeFollower& scheme) : scheme_(scheme) {}
  ~OptionsPageWindow() override { DestroyOwnWindow(); }
  // A child of the dialog at r, created without WS_VISIBLE so it stays hidden until ShowPage;
  // WS_EX_CONTROLPARENT lets Tab move into its controls.
  bool Open(HWND dialog, RECT r) {
    WindowPlacement placement;
    placement.style = WS_CHILD;
    placement.exStyle = WS_EX_CONTROLPARENT;
    placement.x = r.left;
    placement.y = r.top;
    placement.width = r.right - r.left;
    placement.height = r.bottom - r.top;
    placement.parent = dialog;
    return Create(WindowClass{.name = kOptionsPageClass}, placement);
  }
  using Window::Handle;

 private:
  // The scheme follower answers first; then command, notify and owner-draw messages go to the
  // dialog, so its HandleMessage sees page controls as though they were its own.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT answer = 0;
    if (scheme_.Answer(Handle(), message, wParam, lParam, answer)) return answer;
    switch (message) {
      case WM_COMMAND:
      case WM_NOTIFY:
      case WM_DRAWITEM:
        return SendMessageW(GetParent(Handle()), message, wParam, lParam);
    }
    return DefaultHandling(message, wParam, lParam);
  }

  const SchemeFollower& scheme_;
};

// defaults_ are the values the Default buttons restore; hooks_ carry accepting, closing,
// previewing and program picking out to the caller.
OptionsDialog::OptionsDialog(Options defaults, const CurrentScheme& scheme,
                             OptionsDialogHooks hooks)
    : defaults_(std::move(defaults)), scheme_(scheme), hooks_(std::move(hooks)) {}

// The help window goes first, while its parent, this dialog, still exists.
OptionsDialog::~OptionsDialog() {
  help_.reset();
  DestroyOwnWindow();
}

// The order matters: the fonts must exist before CreateControls hands font_ to each control, and
// the controls must exist before Write fills them and ShowPage selects a tab.
bool OptionsDialog::Open(HWND owner, const OptionsForm& form) {
  // Fixed dialog border, on top, centred on the screen.
  WindowPlacement placement;
  placement.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  placement.exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  // The client area is sized in designed units scaled for the owner, then widened to the outer
  // frame.
  RECT frame{0, 0, ScaleForWindow(owner, kOptionsClientWidth),
             ScaleForWindow(owner, kOptionsClientHeight)};
  AdjustWindowRectEx(&frame, placement.style, FALSE, placement.exStyle);
  placement.width = frame.right - frame.left;
  placement.height = frame.bottom - frame.top;
  // Centred on the primary screen, not on the owner.
  placement.x = (GetSystemMetrics(SM_CXSCREEN) - placement.width) / 2;
  placement.y = (GetSystemMetrics(SM_CYSCREEN) - placement.height) / 2;
  placement.caption = L"Dirvane Options";
  placement.parent = owner;
  if (!Create(WindowClass{.name = kOptionsDialogClass}, placement)) return false;
  font_ = PointSizeFont(Handle(), L"Tahoma", 8);
  boldFont_ = PointSizeFont(Handle(), L"Tahoma", 8, FW_BOLD);
  CreateControls();
  scheme_.Take(Handle());
  Write(form);
  ShowPage(OptionsPage::kGeneral);
  return true;
}

// Creates a control on the given page; r.left and r.top are designed dialog coordinates, while
// r.right and r.bottom are the width and height, so {24, 40, 380, 20} is 380 wide and 20 high.
// Returns nullptr when the page has no window or creation fails.
HWND OptionsDialog::Add(OptionsPage page, const wchar_t* cls, const wchar_t* text, DWORD style,
                        int id, RECT r, DWORD exStyle) {
  OptionsPageWindow* pageWindow = pages_[static_cast<size_t>(PageIndex(page))].get();
  if (!pageWindow || !pageWindow->Handle()) return nullptr;
  const auto s = [this](int v) { return ScaleForWindow(Handle(), v); };
  // Designed in the dialog's coordinates; placed on the page.
  HWND child = CreateWindowExW(
      exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, s(r.left - kPageLeft), s(r.top - kPageTop),
      s(r.right), s(r.bottom), pageWindow->Handle(),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!child) return nullptr;
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  return child;
}

// Finds a control whether it sits on the dialog or on one of its pages.
HWND OptionsDialog::Item(int id) const {
  return FindOptionsControl(Handle(), id);
}

// Searches the dialog's own children first, then the children of each child window, one level
// deep, and returns the first match, so a control id must be unique across all pages. Returns
// nullptr when no window has the id.
HWND FindOptionsControl(HWND dialog, int id) {
  if (HWND direct = GetDlgItem(dialog, id)) return direct;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (HWND found = GetDlgItem(child, id)) return found;
  }
  return nullptr;
}

// An edit field with an up-down buddy: UDS_SETBUDDYINT keeps the field's text in step with the
// spinner's position, and UDS_ALIGNRIGHT places the spinner beside the field, so its own rect can
// be empty. limit caps what can be typed, for example 3 characters for 155..255.
void OptionsDialog::AddSpinner(OptionsPage page, int editId, int spinId, RECT edit,
                               const SpinnerRange& range, int limit) {
  HWND field = Add(page, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, editId, edit, WS_EX_CLIENTEDGE);
  SendMessageW(field, EM_SETLIMITTEXT, static_cast<WPARAM>(limit), 0);
  HWND spin =
      Add(page, UPDOWN_CLASSW, L"",
          UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, spinId, {0, 0, 0, 0});
  SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(field), 0);
  // UDM_SETRANGE32 takes the low bound in wParam and the high one in lParam.
  SendMessageW(spin, UDM_SETRANGE32, static_cast<WPARAM>(range.low), range.high);
  // A single acceleration entry with zero seconds makes every arrow press move by step, for
  // example 10 across the wizard threshold range 100..9990.
  if (range.step != 1) {
    UDACCEL accel{0, static_cast<UINT>(range.step)};
    SendMessageW(spin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
  }
}

void OptionsDialog::CreateControls() {
  const auto s = [this](int v) { return ScaleForWindow(Handle(), v); };
  // The tab control is created on the dialog itself, 440 by 351 designed units.
  HWND tabs =
      CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS,
                      s(6), s(kTabTop), s(440), s(kTabBottom - kTabTop), Handle(),
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIdOptionsTabs)),
                      GetModuleHandleW(nullptr), nullptr);
  SendMessageW(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  for (size_t i = 0; i < kPageTitles.size(); ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(kPageTitles[i]);
    SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  // The pages fill the page control's body.
  RECT body;
  GetWindowRect(tabs, &body);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&body), 2);
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&body));
  body.left = s(kPageLeft);
  body.top = s(kPageTop) > body.top ? s(kPageTop) : body.top;
  // Each page gets its own window over the tab body; a failed Open leaves a page without a handle,
  // and Add then creates nothing on it.
  for (auto& page : pages_) {
    page = std::make_unique<OptionsPageWindow>(scheme_);
    page->Open(Handle(), body);
    // Above the page control (a later child lies below it), so that its body
    // does not paint over the page.
    SetWindowPos(page->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

  using P = OptionsPage;
  // General
  Add(P::kGeneral, L"BUTTON", L"Run on Windows StartUp (Recommended)", kCheck, kIdRunOnWindowsStart,
      {24, 40, 380, 20});
  Add(P::kGeneral, L"BUTTON", L"Application Tray Icon Always Visible ", kCheck,
      kIdTrayIconAlwaysVisible, {24, 62, 380, 20});
  Add(P::kGeneral, L"BUTTON", L"Show welcome window on startup", kCheck, kIdShowWelcomeWindow,
      {24, 84, 380, 20});
  Add(P::kGeneral, L"BUTTON", L" Auto Hide Options ", kGroup, -1, {16, 112, 420, 82});
  // WS_GROUP on the first radio starts its group; the Keep open radio joins it, and the WS_GROUP
  // on the following help button ends it.
  Add(P::kGeneral, L"BUTTON", L"Auto Hide Dirvane after executing Explore, Open or Search function",
      BS_AUTORADIOBUTTON | BS_MULTILINE | WS_GROUP | WS_TABSTOP, kIdAutoHide, {26, 130, 372, 28});
  Add(P::kGeneral, L"BUTTON", L"Keep Dirvane open after executing Explore, Open or Search function",
      BS_AUTORADIOBUTTON | BS_MULTILINE, kIdKeepOpen, {26, 160, 372, 28});
  Add(P::kGeneral, L"BUTTON", L"?", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, kIdHelpAutoHide,
      {404, 133, 22, 22});
  Add(P::kGeneral, L"BUTTON", L"?", BS_PUSHBUTTON | WS_TABSTOP, kIdHelpKeepOpen,
      {404, 163, 22, 22});
  // The help buttons' hints.
  HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0,
                              0, 0, 0, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  SetTooltipDelays(tips);
  for (const auto& [id, hint] :
       {std::pair{kIdHelpAutoHide, L"Help about 'Auto Hide Dirvane ... '"},
        std::pair{kIdHelpKeepOpen, L"Help about 'Keep Dirvane Open ...'"}}) {
    HWND button = Item(id);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(button);
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = const_cast<wchar_t*>(hint);
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  Add(P::kGeneral, L"BUTTON", L"  Hot Key  Combination  ", kGroup, -1, {16, 206, 420, 64});
  // WS_GROUP here starts a new tab-stop group after the help buttons.
  Add(P::kGeneral, L"BUTTON", L"CTRL", kCheck | WS_GROUP, kIdHotKeyCtrl, {30, 234, 52, 20});
  Add(P::kGeneral, L"STATIC", L"+", kLabel, -1, {86, 237, 12, 16});
  Add(P::kGeneral, L"BUTTON", L"SHIFT", kCheck, kIdHotKeyShift, {102, 234, 58, 20});
  Add(P::kGeneral, L"STATIC", L"+", kLabel, -1, {164, 237, 12, 16});
  Add(P::kGeneral, L"BUTTON", L"ALT", kCheck, kIdHotKeyAlt, {180, 234, 48, 20});
  Add(P::kGeneral, L"STATIC", L"+", kLabel, -1, {232, 237, 12, 16});
  Add(P::kGeneral, L"STATIC", L"Key", kLabel, -1, {250, 237, 24, 16});
  // For the combo box the last number, 240, is the height of the dropped-down list.
  HWND keys = Add(P::kGeneral, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                  kIdHotKeyKey, {280, 232, 70, 240});
  // Added in HotKeyNames order, so a list index is a HotKeyNames index, which Read relies on.
  for (const std::string& name : HotKeyNames()) {
    SendMessageW(keys, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
  }
  Add(P::kGeneral, L"BUTTON", L"Default", BS_PUSHBUTTON | WS_TABSTOP, kIdDefaultGeneral,
      {356, 322, 75, 23});

  // Appearance
  Add(P::kAppearance, L"BUTTON", L"  Color Scheme  ", kGroup, -1, {16, 36, 196, 132});
  // Read and Write address the radio for scheme i as kIdSchemeBlue + i; only the first has
  // WS_GROUP, making the four one group.
  for (int i = 0; i < 4; ++i) {
    Add(P::kAppearance, L"BUTTON", kSchemeNames[static_cast<size_t>(i)],
        BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), kIdSchemeBlue + i,
        {30, 60 + i * 26, 170, 20});
  }
  Add(P::kAppearance, L"STATIC", L"Color Scheme Sample", kLabel, -1, {226, 40, 200, 16});
  // Owner-drawn: its WM_DRAWITEM reaches the dialog through its page and is painted by DrawSample.
  Add(P::kAppearance, L"STATIC", L"", SS_OWNERDRAW, kIdSchemeSample, {226, 58, 206, 110});
  Add(P::kAppearance, L"BUTTON", L"  Miscelaneous  ", kGroup, -1, {16, 182, 420, 104});
  // WS_GROUP ends the colour scheme radio group.
  Add(P::kAppearance, L"BUTTON", L"Remember Application Size and Position", kCheck | WS_GROUP,
      kIdRememberBounds, {30, 204, 380, 20});
  Add(P::kAppearance, L"BUTTON", L"Activate Translucency", kCheck, kIdTranslucency,
      {30, 228, 380, 20});
  Add(P::kAppearance, L"STATIC", L"Translucency Level", kLabel, kIdTranslucencyLabel,
      {48, 257, 110, 16});
  // The label, field and spinner are enabled only while the translucency box is checked.
  AddSpinner(P::kAppearance, kIdTranslucencyLevel, kIdTranslucencySpin, {162, 253, 56, 22},
             kTranslucencyRange, 3);
  Add(P::kAppearance, L"BUTTON", L"Default", BS_PUSHBUTTON | WS_TABSTOP, kIdDefaultAppearance,
      {356, 322, 75, 23});

  // Catalog
  Add(P::kCatalog, L"BUTTON", L" Windows Special Folders ", kGroup, -1, {16, 36, 420, 76});
  Add(P::kCatalog, L"BUTTON", L"Ignore Windows Hidden  Folders", kCheck, kIdIgnoreHidden,
      {30, 58, 380, 20});
  Add(P::kCatalog, L"BUTTON", L"Ignore Windows System  Folders", kCheck, kIdIgnoreSystem,
      {30, 82, 380, 20});
  Add(P::kCatalog, L"BUTTON", L" Windows  Recent Documents and Folders history size ", kGroup, -1,
      {16, 124, 420, 86});
  Add(P::kCatalog, L"BUTTON", L"Show Maintenance Wizard if history holds more than", kCheck,
      kIdWizard, {30, 148, 380, 20});
  // Four characters cover the range up to 9990.
  AddSpinner(P::kCatalog, kIdWizardThreshold, kIdWizardThresholdSpin, {48, 176, 64, 22},
             kWizardThresholdRange, 4);
  Add(P::kCatalog, L"STATIC", L"entries.", kLabel, kIdWizardThresholdLabel, {118, 180, 80, 16});
  Add(P::kCatalog, L"BUTTON", L"Default", BS_PUSHBUTTON | WS_TABSTOP, kIdDefaultCatalog,
      {356, 322, 75, 23});

  // Find Folder
  Add(P::kFindFolder, L"BUTTON", L" Search Options ", kGroup, -1, {16, 36, 420, 152});
  Add(P::kFindFolder, L"STATIC", L"Number of chars to start search ", kLabel, -1,
      {30, 60, 200, 16});
  // One character covers the range 2..6.
  AddSpinner(P::kFindFolder, kIdCharsToStart, kIdCharsToStartSpin, {236, 56, 40, 22},
             kCharsToStartRange, 1);
  Add(P::kFindFolder, L"STATIC", L"Max search results", kLabel, -1, {30, 88, 200, 16});
  // Five characters cover the range up to 10000.
  AddSpinner(P::kFindFolder, kIdMaxResults, kIdMaxResultsSpin, {236, 84, 64, 22}, kMaxResultsRange,
             5);
  Add(P::kFindFolder, L"STATIC", L"(0 = Show all results)", kLabel, -1, {308, 88, 124, 16});
  Add(P::kFindFolder, L"BUTTON", L"Ignore Uppercase/Lowercase", kCheck, kIdIgnoreCase,
      {30, 114, 380, 20});
  Add(P::kFindFolder, L"BUTTON", L"Ignore Accents", kCheck, kIdIgnoreAccents, {30, 136, 380, 20});
  Add(P::kFindFolder, L"BUTTON", L"Highlight Search Keywords", kCheck, kIdHighlight,
      {30, 158, 380, 20});
  Add(P::kFindFolder, L"BUTTON", L" Search History ", kGroup, -1, {16, 200, 420, 80});
  Add(P::kFindFolder, L"BUTTON", L"Remember Search History", kCheck, kIdSearchHistory,
      {30, 222, 380, 20});
  Add(P::kFindFolder, L"STATIC", L"History Count", kLabel, kIdHistoryCountLabel, {48, 252, 90, 16});
  AddSpinner(P::kFindFolder, kIdHistoryCount, kIdHistoryCountSpin, {142, 248, 48, 22},
             kHistoryCountRange, 2);
  Add(P::kFindFolder, L"BUTTON", L"Default", BS_PUSHBUTTON | WS_TABSTOP, kIdDefaultFindFolder,
      {356, 322, 75, 23});

  // Applications
  struct Application {
    const wchar_t* group;
    int top;
    int path, browse, runMax;
  };
  Add(P::kApplications, L"BUTTON", L" File Search application ", kGroup, -1, {16, 32, 420, 124});
  // The two search radios form one group, ended by the WS_GROUP on Run maximized.
  Add(P::kApplications, L"BUTTON", L"Windows\u00AE search",
      BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kIdWindowsSearch, {28, 50, 200, 20});
  Add(P::kApplications, L"BUTTON", L"Custom search application", BS_AUTORADIOBUTTON,
      kIdCustomSearch, {28, 72, 200, 20});
  Add(P::kApplications, L"STATIC", L"Application path and arguments ", kLabel, kIdSearchPathLabel,
      {44, 98, 240, 16});
  Add(P::kApplications, L"BUTTON", L"Run maximized", kCheck | WS_GROUP, kIdSearchRunMax,
      {300, 96, 120, 18});
  HWND searchPath = Add(P::kApplications, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, kIdSearchPath,
                        {44, 118, 340, 22}, WS_EX_CLIENTEDGE);
  // The path fields take at most 255 characters.
  SendMessageW(searchPath, EM_SETLIMITTEXT, 255, 0);
  Add(P::kApplications, L"BUTTON", L"...", BS_PUSHBUTTON | WS_TABSTOP, kIdSearchBrowse,
      {388, 118, 28, 22});
  // The file browser and command shell groups share one layout, at tops 164 and 242, each 70 units
  // high.
  for (const Application& app :
       {Application{L" File Browser application ", 164, kIdExplorerPath, kIdExplorerBrowse,
                    kIdExplorerRunMax},
        Application{L" Command Shell ", 242, kIdShellPath, kIdShellBrowse, kIdShellRunMax}}) {
    Add(P::kApplications, L"BUTTON", app.group, kGroup, -1, {16, app.top, 420, 70});
    Add(P::kApplications, L"STATIC", L"Application path and arguments ", kLabel, -1,
        {28, app.top + 20, 240, 16});
    Add(P::kApplications, L"BUTTON", L"Run maximized", kCheck | WS_GROUP, app.runMax,
        {300, app.top + 18, 120, 18});
    HWND path = Add(P::kApplications, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, app.path,
                    {28, app.top + 38, 356, 22}, WS_EX_CLIENTEDGE);
    SendMessageW(path, EM_SETLIMITTEXT, 255, 0);
    Add(P::kApplications, L"BUTTON", L"...", BS_PUSHBUTTON | WS_TABSTOP, app.browse,
        {388, app.top + 38, 28, 22});
  }
  Add(P::kApplications, L"BUTTON", L"Default", BS_PUSHBUTTON | WS_TABSTOP, kIdDefaultApplications,
      {356, 322, 75, 23});

  // The bottom bar: on every page.
  for (const auto& [id, text, left] :
       {std::tuple{kIdAccept, L"Accept", 286}, std::tuple{kIdCancel, L"Cancel", 368}}) {
    HWND button = CreateWindowExW(
        0, L"BUTTON", text,
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == kIdAccept ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
        s(left), s(kBarTop + 4), s(75), s(23), Handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  }
}

// Selects the tab and shows only that page's window, without activating it; all other pages are
// hidden.
void OptionsDialog::ShowPage(OptionsPage page) {
  page_ = page;
  SendMessageW(Item(kIdOptionsTabs), TCM_SETCURSEL, static_cast<WPARAM>(PageIndex(page)), 0);
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (!pages_[i]) continue;
    ShowWindow(pages_[i]->Handle(), static_cast<int>(i) == PageIndex(page) ? SW_SHOWNA : SW_HIDE);
  }
}

// filling_ keeps the EN_CHANGE sent while the translucency field is filled from previewing; a
// single preview follows at the end instead.
void OptionsDialog::Write(const OptionsForm& form) {
  filling_ = true;
  Check(Item(kIdRunOnWindowsStart), form.runOnWindowsStart);
  Check(Item(kIdTrayIconAlwaysVisible), form.trayIconAlwaysVisible);
  Check(Item(kIdShowWelcomeWindow), form.showWelcomeWindow);
  Check(Item(kIdAutoHide), form.autoHide);
  Check(Item(kIdKeepOpen), !form.autoHide);
  Check(Item(kIdHotKeyCtrl), form.hotKeyCtrl);
  Check(Item(kIdHotKeyShift), form.hotKeyShift);
  Check(Item(kIdHotKeyAlt), form.hotKeyAlt);
  // CB_FINDSTRINGEXACT returns CB_ERR (-1) for an unknown name, and selecting -1 clears the box,
  // so an unknown key selects no key.
  SendMessageW(Item(kIdHotKeyKey), CB_SETCURSEL,
               static_cast<WPARAM>(
                   SendMessageW(Item(kIdHotKeyKey), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(Wide(form.hotKeyName).c_str()))),
               0);
  // An empty name clears the selection here rather than rely on the search.
  if (form.hotKeyName.empty()) SendMessageW(Item(kIdHotKeyKey), CB_SETCURSEL, WPARAM(-1), 0);
  // An index outside 0..3 leaves all four radios unchecked.
  for (int i = 0; i < 4; ++i) Check(Item(kIdSchemeBlue + i), form.colorSchemeIndex == i);
  Check(Item(kIdRememberBounds), form.rememberBounds);
  Check(Item(kIdTranslucency), form.translucency);
  SendMessageW(Item(kIdTranslucencySpin), UDM_SETPOS32, 0, form.translucencyLevel);
  Check(Item(kIdIgnoreHidden), form.ignoreHiddenFolders);
  Check(Item(kIdIgnoreSystem), form.ignoreSystemFolders);
  Check(Item(kIdWizard), form.recentDocsWizard);
  SendMessageW(Item(kIdWizardThresholdSpin), UDM_SETPOS32, 0, form.wizardThreshold);
  // The two Find Folder number fields are written as the text the form holds, not through their
  // spinners.
  SetWindowTextW(Item(kIdCharsToStart), Wide(form.charsToStartSearch).c_str());
  SetWindowTextW(Item(kIdMaxResults), Wide(form.maxSearchResults).c_str());
  Check(Item(kIdIgnoreCase), form.ignoreCase);
  Check(Item(kIdIgnoreAccents), form.ignoreAccents);
  Check(Item(kIdHighlight), form.highlightKeywords);
  Check(Item(kIdSearchHistory), form.searchHistory);
  SendMessageW(Item(kIdHistoryCountSpin), UDM_SETPOS32, 0, form.historyCount);
  Check(Item(kIdWindowsSearch), !form.customSearchApp);
  Check(Item(kIdCustomSearch), form.customSearchApp);
  SetWindowTextW(Item(kIdSearchPath), Wide(form.fileSearch.path).c_str());
  Check(Item(kIdSearchRunMax), form.fileSearch.runMaximized);
  SetWindowTextW(Item(kIdExplorerPath), Wide(form.fileExplorer.path).c_str());
  Check(Item(kIdExplorerRunMax), form.fileExplorer.runMaximized);
  SetWindowTextW(Item(kIdShellPath), Wide(form.commandShell.path).c_str());
  Check(Item(kIdShellRunMax), form.commandShell.runMaximized);
  filling_ = false;
  // Enables and disables the dependent controls only after every box holds its new value.
  FollowSwitches();
  InvalidateRect(Item(kIdSchemeSample), nullptr, TRUE);
  // A checked translucency box previews at once, also while filling.
  PreviewTranslucency();
}

// Builds a form from the controls' current state; nothing is checked or clamped here beyond what
// the controls themselves do.
OptionsForm OptionsDialog::Read() const {
  OptionsForm form;
  form.runOnWindowsStart = Checked(Item(kIdRunOnWindowsStart));
  form.trayIconAlwaysVisible = Checked(Item(kIdTrayIconAlwaysVisible));
  form.showWelcomeWindow = Checked(Item(kIdShowWelcomeWindow));
  // Derived from the Keep open radio, so with neither radio checked autoHide reads as true.
  form.autoHide = !Checked(Item(kIdKeepOpen));
  form.hotKeyCtrl = Checked(Item(kIdHotKeyCtrl));
  form.hotKeyShift = Checked(Item(kIdHotKeyShift));
  form.hotKeyAlt = Checked(Item(kIdHotKeyAlt));
  // CB_ERR (-1) for no selection fails the test, leaving hotKeyName empty.
  const LRESULT key = SendMessageW(Item(kIdHotKeyKey), CB_GETCURSEL, 0, 0);
  if (key >= 0 && static_cast<size_t>(key) < HotKeyNames().size()) {
    form.hotKeyName = HotKeyNames()[static_cast<size_t>(key)];
  }
  // Blue when no scheme radio is checked; otherwise the last checked one wins.
  form.colorSchemeIndex = 0;
  for (int i = 0; i < 4; ++i) {
    if (Checked(Item(kIdSchemeBlue + i))) form.colorSchemeIndex = i;
  }
  form.rememberBounds = Checked(Item(kIdRememberBounds));
  form.translucency = Checked(Item(kIdTranslucency));
  // The spinners' positions: within their ranges whatever the field holds.
  form.translucencyLevel =
      static_cast<int>(SendMessageW(Item(kIdTranslucencySpin), UDM_GETPOS32, 0, 0));
  form.ignoreHiddenFolders = Checked(Item(kIdIgnoreHidden));
  form.ignoreSystemFolders = Checked(Item(kIdIgnoreSystem));
  form.recentDocsWizard = Checked(Item(kIdWizard));
  form.wizardThreshold =
      static_cast<int>(SendMessageW(Item(kIdWizardThresholdSpin), UDM_GETPOS32, 0, 0));
  form.charsToStartSearch = TextOf(Item(kIdCharsToStart));
  form.maxSearchResults = TextOf(Item(kIdMaxResults));
  form.ignoreCase = Checked(Item(kIdIgnoreCase));
  form.ignoreAccents = Checked(Item(kIdIgnoreAccents));
  form.highlightKeywords = Checked(Item(kIdHighlight));
  form.searchHistory = Checked(Item(kIdSearchHistory));
  form.historyCount = static_cast<int>(SendMessageW(Item(kIdHistoryCountSpin), UDM_GETPOS32, 0, 0));
  form.customSearchApp = Checked(Item(kIdCustomSearch));
  form.fileSearch = {TextOf(Item(kIdSearchPath)), Checked(Item(kIdSearchRunMax))};
  form.fileExplorer = {TextOf(Item(kIdExplorerPath)), Checked(Item(kIdExplorerRunMax))};
  form.commandShell = {TextOf(Item(kIdShellPath)), Checked(Item(kIdShellRunMax))};
  return form;
}

// Enables each group of dependent controls only while its box or radio is checked; choosing
// Windows search disables the custom search path, browse button and Run maximized.
void OptionsDialog::FollowSwitches() {
  const auto enable = [this](std::initializer_list<int> ids, bool on) {
    for (int id : ids) EnableWindow(Item(id), on ? TRUE : FALSE);
  };
  enable({kIdTranslucencyLabel, kIdTranslucencyLevel, kIdTranslucencySpin},
         Checked(Item(kIdTranslucency)));
  enable({kIdWizardThreshold, kIdWizardThresholdSpin, kIdWizardThresholdLabel},
         Checked(Item(kIdWizard)));
  enable({kIdHistoryCount, kIdHistoryCountSpin, kIdHistoryCountLabel},
         Checked(Item(kIdSearchHistory)));
  enable({kIdSearchPathLabel, kIdSearchPath, kIdSearchBrowse, kIdSearchRunMax},
         Checked(Item(kIdCustomSearch)));
}

// Shows the translucency level on this dialog at once and passes it to the preview hook. Checked
// adds WS_EX_LAYERED with an alpha of the spinner's position, 155..255.
void OptionsDialog::PreviewTranslucency() {
  const bool on = Checked(Item(kIdTranslucency));
  const int level = static_cast<int>(SendMessageW(Item(kIdTranslucencySpin), UDM_GETPOS32, 0, 0));
  const LONG_PTR ex = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
  if (on) {
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ex | WS_EX_LAYERED);
    SetLayeredWindowAttributes(Handle(), 0, static_cast<BYTE>(level), LWA_ALPHA);
  } else if (ex & WS_EX_LAYERED) {
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ex & ~WS_EX_LAYERED);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  if (hooks_.previewTranslucency) hooks_.previewTranslucency(on, level);
}

// Fills the given path field with a program chosen through the pickProgram hook when one is set,
// otherwise through the standard open-file dialog; a cancelled or empty choice leaves the field
// unchanged.
void OptionsDialog::BrowseProgram(int fieldId) {
  std::string chosen;
  if (hooks_.pickProgram) {
    chosen = hooks_.pickProgram();
  } else {
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = Handle();
    // Filter pairs end with a double terminator; the literal's own trailing null supplies the
    // second one.
    open.lpstrFilter = L"Exe files (*.exe)\0*.EXE\0";
    open.lpstrFile = file;
    open.nMaxFile = MAX_PATH;
    open.lpstrInitialDir = L"C:\\";
    open.lpstrDefExt = L"EXE";
    open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // The file dialog comes above this window meanwhile.
    SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (GetOpenFileNameW(&open)) chosen = Narrow(file);
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  if (!chosen.empty()) SetWindowTextW(Item(fieldId), Wide(chosen).c_str());
}

// The open help window, or nullptr when there is none or it has been closed.
HWND OptionsDialog::HelpWindow() const {
  return help_ && !help_->Closed() ? help_->Handle() : nullptr;
}

// Replaces any earlier help window, which is destroyed; the window is dropped again when it fails
// to open.
void OptionsDialog::OpenHelp(bool autoHide) {
  help_ = std::make_unique<OptionsHelpWindow>();
  if (!help_->Open(Handle(), autoHide ? kAutoHideHelp : kKeepOpenHelp, font_.get(),
                   boldFont_.get())) {
    help_.reset();
  }
}

// Closes the help window, reads the form and asks the accept hook; without a hook the form counts
// as accepted. A refused form leaves the dialog open with the controls as they were.
void OptionsDialog::Accept() {
  help_.reset();
  // The checks may warn or ask: their boxes come above this window meanwhile.
  SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const AcceptResult result = hooks_.accept ? hooks_.accept(Read()) : AcceptResult{true, false};
  // When the window has no handle after the hook, nothing more is done to it.
  if (!Handle()) return;
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (result.accepted) Close(IDOK);
}

// Runs once: result_ stays 0 until the first close, and IDOK and IDCANCEL are both nonzero. The
// window is hidden, not destroyed, and the closed hook learns whether it was accepted.
void OptionsDialog::Close(int result) {
  if (result_ != 0) return;
  help_.reset();
  result_ = result;
  ShowWindow(Handle(), SW_HIDE);
  if (hooks_.closed) hooks_.closed(result == IDOK);
}

// Handles BN_CLICKED for the dialog's buttons; ids not listed do nothing.
void OptionsDialog::Clicked(int id) {
  switch (id) {
    case kIdAccept:
      Accept();
      return;
    case kIdCancel:
      Close(IDCANCEL);
      return;
    case kIdTranslucency:
      FollowSwitches();
      PreviewTranslucency();
      return;
    case kIdWizard:
    case kIdSearchHistory:
    case kIdWindowsSearch:
    case kIdCustomSearch:
      FollowSwitches();
      return;
    case kIdSchemeBlue:
    case kIdSchemeOrange:
    case kIdSchemeGreen:
    case kIdSchemeSilver:
      InvalidateRect(Item(kIdSchemeSample), nullptr, TRUE);
      return;
    case kIdSearchBrowse:
      BrowseProgram(kIdSearchPath);
      return;
    case kIdExplorerBrowse:
      BrowseProgram(kIdExplorerPath);
      return;
    case kIdShellBrowse:
      BrowseProgram(kIdShellPath);
      return;
    case kIdHelpAutoHide:
    case kIdHelpKeepOpen:
      OpenHelp(id == kIdHelpAutoHide);
      return;
    case kIdDefaultGeneral:
    case kIdDefaultAppearance:
    case kIdDefaultCatalog:
    case kIdDefaultFindFolder:
    case kIdDefaultApplications: {
      OptionsForm form = Read();
      // id - kIdDefaultGeneral maps the Default buttons onto OptionsPage in order. The whole form
      // is read first, so unsaved edits on other pages survive the reset.
      ResetPage(form, static_cast<OptionsPage>(id - kIdDefaultGeneral), defaults_);
      Write(form);
      return;
    }
  }
}

// Paints from kBarTop, scaled, down to the client bottom.
void OptionsDialog::PaintBar(HDC dc) const {
  // The bar of the scheme in force; the sample shows the chosen one.
  RECT bar;
  GetClientRect(Handle(), &bar);
  bar.top = ScaleForWindow(Handle(), kBarTop);
  PaintSchemeBar(dc, bar, scheme_.Scheme());
}

// Uses the radio checked now, falling back to Blue. With a sample 110 pixels high, third is 36:
// the logo band takes the top 36 and the bar the bottom 18 pixels.
void OptionsDialog::DrawSample(const DRAWITEMSTRUCT& item) const {
  // A small picture of the main window in the chosen scheme: its logo band,
  // a few tree lines on its window colour, and its bar.
  const ColorScheme& scheme =
      SchemeOf(SchemeFromIndex(Read().colorSchemeIndex).value_or(SchemeId::kBlue));
  const RECT& r = item.rcItem;
  const UniqueBrush window(CreateSolidBrush(ToColorRef(scheme.windowBackground)));
  FillRect(item.hDC, &r, window.get());
  const int third = (r.bottom - r.top) / 3;
  PaintSchemeLogoBand(item.hDC, RECT{r.left, r.top, r.right, r.top + third}, scheme);
  PaintSchemeBar(item.hDC, RECT{r.left, r.bottom - third / 2, r.right, r.bottom}, scheme);
  const SelectedObject font(item.hDC, font_.get());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, ToColorRef(scheme.lightLabelText));
  RECT title{r.left + 8, r.top, r.right, r.top + third};
  // The title is the checked scheme's name, through its index into kSchemeNames.
  DrawTextW(item.hDC, kSchemeNames[static_cast<size_t>(IndexOf(scheme.id))], -1, &title,
            DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  SetTextColor(item.hDC, ToColorRef(scheme.labelText));
  RECT body{r.left + 8, r.top + third + 4, r.right, r.bottom - third / 2};
  DrawTextW(item.hDC, L"My PC\n   [C:] - System\n   [D:] - Data", -1, &body, DT_LEFT);
  FrameRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNSHADOW));
}

// Erasing fills the client area with the scheme's brush and paints the bar, returning 1 so the
// default erase does not paint over it. The scheme follower then gets the first chance at every
// other message.
LRESULT OptionsDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(Handle(), &r);
    FillRect(reinterpret_cast<HDC>(wParam), &r, scheme_.WindowBrush());
    PaintBar(reinterpret_cast<HDC>(wParam));
    return 1;
  }
  LRESULT answer = 0;
  if (scheme_.HandleMessage(Handle(), message, wParam, lParam, answer)) {
    // The buttons on the bottom bar let the bar show around them.
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
    }
    return answer;
  }
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      // Checked before BN_CLICKED, so the ids sent for Escape and Enter close or accept even
      // though they carry no button of their own.
      if (id == IDCANCEL) {  // Escape
        Close(IDCANCEL);
        return 0;
      }
      if (id == IDOK) {  // Enter
        Accept();
        return 0;
      }
      if (code == BN_CLICKED) {
        Clicked(id);
        return 0;
      }
      // Typing in the translucency field previews at once, except while Write is filling the
      // controls.
      if (code == EN_CHANGE && id == kIdTranslucencyLevel && !filling_) {
        PreviewTranslucency();
        return 0;
      }
      break;
    }
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      // The new tab index is taken as the OptionsPage to show.
      if (header.idFrom == kIdOptionsTabs && header.code == TCN_SELCHANGE) {
        const auto index = SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0);
        ShowPage(static_cast<OptionsPage>(index));
        return 0;
      }
      break;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Only the colour scheme sample is owner-drawn; the others fall to the default handling.
      if (item.CtlID == kIdSchemeSample) {
        DrawSample(item);
        return TRUE;
      }
      break;
    }
    // The close box cancels: the dialog is hidden through Close, not destroyed here.
    case WM_CLOSE:
      Close(IDCANCEL);
      return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
