/*
 * Builds and runs the Find Folder panel: the search box with its history, the whole-words switch,
 * the result list, the drive strip and the bottom filter bar. Create makes the window first, then
 * CreateControls, then Layout, because Layout measures the combo box and places controls that must
 * already exist. HandleMessage stops dispatching from WM_DESTROY on, and routes every other
 * message through ReportingErrors so no exception leaves the window procedure. Typing, history
 * picks, the whole-words switch and filter clicks all end in RunSearchWith, which passes the
 * outcome to the list, the lamps and tips, and the hooks. Layout stores the rectangles that Paint,
 * the click tests and the tooltip tools share.
 */
#include "search/win32/search_panel.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "platform/win32/tooltip_delays.h"
#include "platform/win32/wide.h"
#include "search/win32/panel_pictures.h"
#include "search/win32/search_panel_ids.h"
#include "settings/options.h"

namespace dv {
namespace {

using namespace search_panel;

// Window class name that Create passes to Window::Create.
constexpr wchar_t kClassName[] = L"DvSearchPanel";

// Type-button tooltip texts, indexed by the TypeButton value 0 to 3 in CreateControls.
constexpr const char* kTypeHints[4] = {"All Drives", "Fixed Drives", "Removable Drives",
                                       "Network Drives"};

// Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double v) {
  return static_cast<int>(std::lround(v));
}

// Width and height of one line of text in the given font; Layout uses the widths to size its
// painted label rectangles.
SIZE TextSize(HWND window, HFONT font, std::wstring_view text) {
  SIZE size{};
  const WindowDc dc(window);
  SelectedObject f(dc.get(), font);
  GetTextExtentPoint32W(dc.get(), text.data(), static_cast<int>(text.size()), &size);
  return size;
}

// Converts a width and height to an exclusive right and bottom: Box(10, 5, 20, 8) is {10, 5, 30,
// 13}.
RECT Box(int left, int top, int width, int height) {
  return RECT{left, top, left + width, top + height};
}

// Transparent background so the panel's fill shows through; DT_NOPREFIX keeps '&' literal instead
// of making it an underline.
void DrawLabel(HDC dc, HFONT font, const RECT& box, std::wstring_view text, COLORREF colour) {
  SelectedObject f(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  RECT r = box;
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

SearchPanel::SearchPanel(const SearchPanelContext& context)
    : tree_(context.tree),
      drives_(context.drives),
      filter_(context.filter),
      images_(context.images),
      hooks_(context.hooks),
      search_(context.search) {
  // Without a shared engine the panel makes and owns one on the same tree, so search_ is never
  // null after construction.
  if (!search_) {
    ownSearch_ = std::make_unique<FolderSearch>(tree_);
    search_ = ownSearch_.get();
  }
}

// The constructor is private, so every panel comes from here; a failed window creation gives null.
// The 400 by 300 size holds only until the parent calls Move.
std::unique_ptr<SearchPanel> SearchPanel::Create(HWND parent, const SearchPanelContext& context) {
  std::unique_ptr<SearchPanel> panel(new SearchPanel(context));
  WindowPlacement placement;
  placement.exStyle = WS_EX_CONTROLPARENT;
  placement.caption = L"Find Folder";
  placement.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  placement.width = 400;
  placement.height = 300;
  placement.parent = parent;
  if (!panel->Window::Create(WindowClass{.name = kClassName}, placement)) return nullptr;
  panel->CreateControls();
  panel->Layout();
  return panel;
}

SearchPanel::~SearchPanel() {
  // The controls go before the fonts and the engine they use.
  DestroyOwnWindow();
}

int SearchPanel::S(int pixels) const {
  return ScaleForWindow(Handle(), pixels);
}

// WM_DESTROY itself answers 0 without reaching Dispatch; a failing Dispatch is reported through
// the hooks and answers 0.
LRESULT SearchPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (destroying_) return DefaultHandling(message, wParam, lParam);
  if (message == WM_DESTROY) {
    destroying_ = true;
    return 0;
  }
  LRESULT result = 0;
  ReportingErrors(hooks_, [&] { result = Dispatch(message, wParam, lParam); });
  return result;
}

void SearchPanel::CreateControls() {
  const HWND w = Handle();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // Every control starts at 10 by 10 at the origin; Layout gives it its real place. The id travels
  // in the HMENU argument, as Win32 expects for child windows.
  const auto control = [&](DWORD exStyle, const wchar_t* cls, const wchar_t* text, DWORD style,
                           UINT id) {
    const HWND h =
        CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, w,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
    return h;
  };

  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  // The ui font is the system message font, and the title font is the same font made bold.
  LOGFONTW ui = metrics.lfMessageFont;
  uiFont_.reset(CreateFontIndirectW(&ui));
  ui.lfWeight = FW_BOLD;
  titleFont_.reset(CreateFontIndirectW(&ui));
  const auto setFont = [](HWND h, HFONT f) {
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
  };

  combo_ = control(0, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                   kIdCombo);
  setFont(combo_, uiFont_.get());
  // The drop-down list shows at most kHistoryRows (12) history entries before it scrolls.
  SendMessageW(combo_, CB_SETMINVISIBLE, kHistoryRows, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // edit_ stays null when GetComboBoxInfo fails, which is why every later use checks it first.
  if (GetComboBoxInfo(combo_, &info)) edit_ = info.hwndItem;
  // The panel pointer rides along as subclass data, so the static EditProc can reach this panel's
  // members.
  if (edit_) SetWindowSubclass(edit_, EditProc, 1, reinterpret_cast<DWORD_PTR>(this));

  // The check box has no text of its own: Paint draws "Whole words only" in wwoLabelRect_, and
  // OnLeftButton forwards clicks on that label.
  wholeWordsBox_ = control(0, WC_BUTTONW, L"", WS_TABSTOP | BS_AUTOCHECKBOX, kIdWholeWords);

  list_.Create(w, kIdList, images_);

  exploreButton_ = control(0, WC_BUTTONW, L"Explore", WS_TABSTOP | BS_PUSHBUTTON, kIdExplore);
  searchButton_ = control(0, WC_BUTTONW, L"Search ...", WS_TABSTOP | BS_PUSHBUTTON, kIdSearch);
  setFont(exploreButton_, uiFont_.get());
  setFont(searchButton_, uiFont_.get());
  strip_.Create(w, uiFont_.get());

  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, w, nullptr, instance, nullptr);
  SetTooltipDelays(tips_);
  // These tools cover painted areas with no window of their own, so they are known by id; Layout
  // gives them their rectangles, and SetTip or RefreshIndicators their text.
  for (UINT_PTR id : {kTipDriveLamp, kTipDriveLabel, kTipArrow, kTipTypeLamp, kTipTypeLabel}) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = w;
    tool.uId = id;
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  for (int i = 0; i < 4; ++i) {
    const std::wstring hint = Wide(kTypeHints[i]);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The type buttons are windows, so TTF_IDISHWND lets the tooltip track each button's whole
    // window without a rectangle.
    tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    tool.hwnd = w;
    tool.uId = reinterpret_cast<UINT_PTR>(strip_.TypeButtonWindow(static_cast<TypeButton>(i)));
    tool.lpszText = const_cast<wchar_t*>(hint.c_str());
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  SetTip(kTipArrow, "Show Drives Filter");
  // With tipsEmpty_ still true, this first call fills all four filter tips whatever their text is.
  RefreshIndicators();
}

LRESULT CALLBACK SearchPanel::EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR data) {
  // Enter opens the Disk Tree's selected folder only while the history list is closed; with it
  // dropped, Enter goes on to the combo box to pick the entry.
  auto* self = reinterpret_cast<SearchPanel*>(data);
  const bool dropped = SendMessageW(self->combo_, CB_GETDROPPEDSTATE, 0, 0) != 0;
  if (!dropped && self->Listening()) {
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
      ReportingErrors(self->hooks_, [self] { self->hooks_.OpenSelectedDiskTreeFolder(); });
      return 0;
    }
    if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\n')) return 0;  // no beep
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// Changes the text of a tool added by id; the window-handle tools of the type buttons keep their
// text from CreateControls.
void SearchPanel::SetTip(UINT_PTR id, std::string_view text) {
  const std::wstring wide = Wide(text);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = Handle();
  tool.uId = id;
  tool.lpszText = const_cast<wchar_t*>(wide.c_str());
  SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void SearchPanel::Move(int x, int y, int width, int height) {
  SetWindowPos(Handle(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Computes every position from the client size: the title bar at the top, the bottom bar at the
// bottom, the drive strip just above it and the list in between. Each result scales by S, for
// example boxLeft at width 400 and 96 dpi is 400/2 - 200/2 + 10 = 110.
void SearchPanel::Layout() {
  const HWND w = Handle();
  RECT client{};
  GetClientRect(w, &client);
  const int width = client.right, height = client.bottom;
  const auto place = [](HWND h, const RECT& r) {
    SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };

  // Title bar: centred on the box as the main window's layout asks.
  titleHeight_ = S(kTitleHeight);
  RECT comboRect{};
  GetWindowRect(combo_, &comboRect);
  const int comboHeight = comboRect.bottom - comboRect.top;
  const int boxWidth = S(kBoxWidth);
  const int boxLeft = Round(width / 2.0 - boxWidth / 2.0 + S(10));
  // Centres the box in the title bar, clamped at 0: a 28-pixel title and a 23-pixel box give a top
  // of 2.
  const int boxTop = std::max(0, (titleHeight_ - comboHeight) / 2);
  const int itemHeight = static_cast<int>(SendMessageW(combo_, CB_GETITEMHEIGHT, 0, 0));
  // For a CBS_DROPDOWN combo box the window height also sizes the dropped list, so it is given
  // room for kHistoryRows items plus 2 pixels.
  SetWindowPos(combo_, nullptr, boxLeft, boxTop, boxWidth,
               comboHeight + itemHeight * kHistoryRows + 2, SWP_NOZORDER | SWP_NOACTIVATE);
  const SIZE findText = TextSize(w, titleFont_.get(), L"Find Folder");
  // The label sits 5 pixels left of the box, and the find picture another 5 pixels left of the
  // label, centred vertically.
  const int labelLeft = boxLeft - findText.cx - S(5);
  findLabelRect_ = Box(labelLeft, 0, findText.cx, titleHeight_);
  const int picture = S(kPictureSize);
  findRect_ = Box(labelLeft - picture - S(5), (titleHeight_ - picture) / 2, picture, picture);
  const int check = S(kCheckWidth);
  place(wholeWordsBox_, Box(boxLeft + boxWidth + S(5), (titleHeight_ - check) / 2, check, check));
  const SIZE wwoText = TextSize(w, uiFont_.get(), L"Whole words only");
  // The label starts 2 scaled pixels past the check box, which itself sits 5 pixels right of the
  // box.
  wwoLabelRect_ = Box(boxLeft + boxWidth + check + S(7), 0, wwoText.cx, titleHeight_);

  // Bottom bar.
  const int bottom = S(kBottomHeight);
  // At height 300 and 96 dpi the bottom bar starts at 300 - 31 = 269.
  const int barTop = height - bottom;
  const int lampBox = S(kLampBox);
  const int lampTop = barTop + (bottom - lampBox) / 2;
  driveLampRect_ = Box(S(kMargin), lampTop, lampBox, lampBox);
  const SIZE driveText = TextSize(w, uiFont_.get(), L"Drive Filter");
  driveLabelRect_ = Box(driveLampRect_.right + S(3), barTop, driveText.cx, bottom);
  strip_.PlaceArrow(Box(driveLabelRect_.right + S(3), lampTop, lampBox, lampBox));

  const int typeWidth = S(kTypeButtonWidth), typeHeight = S(kTypeButtonHeight);
  // Centres the four type buttons and shifts them 18 pixels right: at width 400, 400/2 - 4*47/2 +
  // 18 = 124.
  const int typesLeft = Round(width / 2.0 - 4 * typeWidth / 2.0 + S(18));
  const int buttonTop = barTop + (bottom - typeHeight) / 2;
  strip_.PlaceTypeButtons(typesLeft, buttonTop, typeWidth, typeHeight);
  const SIZE typeText = TextSize(w, uiFont_.get(), L"Type Filter");
  // The "Type Filter" label sits 6 pixels left of the buttons, and its lamp 2 pixels left of the
  // label.
  typeLabelRect_ = Box(typesLeft - typeText.cx - S(6), barTop, typeText.cx, bottom);
  typeLampRect_ = Box(typeLabelRect_.left - lampBox - S(2), lampTop, lampBox, lampBox);

  const int action = S(kActionButtonWidth);
  // At width 400 the Search button starts at 400 - 4 - 75 = 321 and Explore at 400 - 2*(4 + 75) =
  // 242.
  place(searchButton_, Box(width - S(kMargin) - action, buttonTop, action, typeHeight));
  place(exploreButton_, Box(width - 2 * (S(kMargin) + action), buttonTop, action, typeHeight));

  // The drive strip over the bottom bar, then the list fills the rest.
  const int stripHeight = strip_.HeightFor(width);
  const RECT strip = Box(0, barTop - stripHeight, width, stripHeight);
  // The list runs from under the title bar to 2 pixels above the strip, inset by the margin on
  // both sides.
  place(list_.Handle(), RECT{S(kMargin), titleHeight_, width - S(kMargin), strip.top - S(2)});
  strip_.Place(strip);

  // Tooltip hit areas must follow the painted rectangles, so they are renewed on every layout.
  const auto tipRect = [&](UINT_PTR id, const RECT& r) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = w;
    tool.uId = id;
    tool.rect = r;
    SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  };
  tipRect(kTipDriveLamp, driveLampRect_);
  tipRect(kTipDriveLabel, driveLabelRect_);
  tipRect(kTipArrow, strip_.ArrowRect());
  tipRect(kTipTypeLamp, typeLampRect_);
  tipRect(kTipTypeLabel, typeLabelRect_);
  // The painted labels and lamps may have moved, so the whole client area repaints.
  InvalidateRect(w, nullptr, TRUE);
}

void SearchPanel::Paint() {
  const PaintDc paint(Handle());
  const HDC dc = paint.get();
  RECT client{};
  GetClientRect(Handle(), &client);
  // Without a scheme the panel falls back to the system button face and button text colours.
  FillRect(dc, &client, scheme_ ? scheme_->WindowBrush() : GetSysColorBrush(COLOR_BTNFACE));
  RECT title = Box(0, 0, client.right, titleHeight_);
  DrawEdge(dc, &title, BDR_RAISEDINNER, BF_BOTTOM);
  DrawFindPicture(dc, findRect_);
  const COLORREF label = scheme_ ? scheme_->LabelText() : GetSysColor(COLOR_BTNTEXT);
  DrawLabel(dc, titleFont_.get(), findLabelRect_, L"Find Folder", label);
  DrawLabel(dc, uiFont_.get(), wwoLabelRect_, L"Whole words only", label);
  strip_.Paint(dc);
  // The two filter labels keep their colour in every scheme.
  const COLORREF filterLabel = GetSysColor(COLOR_BTNTEXT);
  DrawLamp(dc, driveLampRect_, indicators_.driveLamp);
  DrawLabel(dc, uiFont_.get(), driveLabelRect_, L"Drive Filter", filterLabel);
  DrawLamp(dc, typeLampRect_, indicators_.typeLamp);
  DrawLabel(dc, uiFont_.get(), typeLabelRect_, L"Type Filter", filterLabel);
}

LRESULT SearchPanel::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  // The box, the switch and the buttons ask the scheme; the panel paints
  // its own background.
  LRESULT answer = 0;
  if (scheme_ && message != WM_ERASEBKGND &&
      scheme_->Answer(Handle(), message, wParam, lParam, answer)) {
    return answer;
  }
  switch (message) {
    case WM_SIZE:
      // WM_SIZE can come during window creation before the controls exist; the combo_ check skips
      // Layout then, and Create lays out afterwards.
      if (combo_) Layout();
      return 0;
    case WM_ERASEBKGND:
      // Reporting the background as erased avoids a separate erase; Paint fills the whole client
      // area itself.
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_SETFOCUS:
      // Focus given to the panel passes straight to the edit box, so typing goes into the search.
      if (edit_) SetFocus(edit_);
      return 0;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      // Notifications from other senders, such as the tooltip control, fall through to default
      // handling.
      if (header->hwndFrom == list_.Handle()) return list_.OnNotify(header);
      break;
    }
    case WM_DRAWITEM:
      strip_.OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) == list_.Handle()) {
        list_.OnContextMenu(lParam);
        return 0;
      }
      break;
    case WM_VSCROLL:
      // The strip reports whether the scroll bar is its own; any other scroll goes to default
      // handling.
      if (strip_.OnScroll(reinterpret_cast<HWND>(lParam), wParam)) return 0;
      break;
    case WM_LBUTTONDOWN:
      OnLeftButton(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

void SearchPanel::OnLeftButton(POINT point) {
  if (strip_.ArrowHit(point)) {
    ShowDriveStrip(!strip_.Shown());
  } else if (PtInRect(&wwoLabelRect_, point)) {
    // BM_CLICK toggles the box and sends BN_CLICKED, so OnCommand reads the new state and searches
    // again.
    SendMessageW(wholeWordsBox_, BM_CLICK, 0, 0);
  }
}

void SearchPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // Without a sender window the command comes from a menu or an accelerator, and all of these go
  // to the result list.
  if (lParam == 0) {  // menu or accelerator
    list_.RunMenuCommand(id);
    return;
  }
  if (id == kIdCombo) {
    // Every change to the edit text runs a new search with the current text.
    if (code == CBN_EDITCHANGE) {
      RunSearch();
    } else if (code == CBN_SELCHANGE) {
      // The edit box takes the picked entry only after this notification.
      const LRESULT index = SendMessageW(combo_, CB_GETCURSEL, 0, 0);
      if (index == CB_ERR) return;
      const LRESULT length = SendMessageW(combo_, CB_GETLBTEXTLEN, index, 0);
      if (length == CB_ERR) return;
      // The buffer holds length + 1 characters for the terminator that CB_GETLBTEXT writes; the
      // resize drops it again.
      std::wstring text(static_cast<size_t>(length) + 1, L'\0');
      SendMessageW(combo_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<size_t>(length));
      RunSearchWith(Narrow(text));
    }
  } else if (id == kIdWholeWords && code == BN_CLICKED) {
    wholeWords_ = SendMessageW(wholeWordsBox_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    RunSearch();
  } else if (id == kIdExplore && code == BN_CLICKED) {
    list_.ExploreOrSearch(true);
  } else if (id == kIdSearch && code == BN_CLICKED) {
    list_.ExploreOrSearch(false);
  } else {
    // Any other id belongs to the strip (type buttons, drive buttons, strip scroll); it reports
    // which filter changed, if any.
    switch (strip_.OnCommand(id, code)) {
      case FilterChange::kDrives:
        RefreshIndicators(true);
        RunSearch();
        break;
      case FilterChange::kTypes:
        // Released types disable their drives' buttons.
        RebuildDriveButtons(false);
        RunSearch();
        break;
      case FilterChange::kNone:
        break;
    }
  }
}

// --- Settings ---

void SearchPanel::SetOptions(const SearchSettings& search, const SearchHistorySettings& history) {
  // The new settings take effect with the next search; no search runs here.
  settings_ = search;
  historySettings_ = history;
  list_.SetHighlightKeywords(search.HighlightSearchKeywords);
}

void SearchPanel::SetOptions(const Options& o) {
  // Copies only the search fields out of the full Options and passes the history pair to the other
  // overload.
  SearchSettings s;
  s.IgnoreCharCase = o.IgnoreCharCase;
  s.IgnoreCharAccents = o.IgnoreCharAccents;
  s.CharsToStartSearch = o.CharsToStartSearch;
  s.MaxSearchResults = o.MaxSearchResults;
  s.HighlightSearchKeywords = o.HighlightSearchKeywords;
  SetOptions(s, SearchHistorySettings{o.SearchHistory, o.SearchHistoryMax});
}

void SearchPanel::FollowScheme(const SchemeFollower& scheme) {
  // The panel keeps only a pointer, so the follower must outlive the panel or be replaced before
  // it goes.
  scheme_ = &scheme;
  strip_.SetBackground(scheme.WindowBackground());
  scheme.ColourDataControl(list_.Handle());
  list_.SetHighlightColour(ToColorRef(scheme.Scheme().highlightFrame));
  // RDW_ALLCHILDREN makes the child controls repaint in the new colours as well.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// --- Operations ---

void SearchPanel::RunSearch() {
  RunSearchWith(SearchText());
}

void SearchPanel::SetSearchText(std::string_view text) {
  SetWindowTextW(combo_, Wide(text).c_str());
  // Typing goes on after the text, as after the user's own typing.
  const int end = GetWindowTextLengthW(combo_);
  // Puts the caret after the text with nothing selected: for "abc" the selection is 3 to 3.
  if (edit_) SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(end), end);
  RunSearch();
}

std::string SearchPanel::SearchText() const {
  const int length = GetWindowTextLengthW(combo_);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(combo_, text.data(), length + 1);
  // A failing GetWindowTextW gives 0, so the result is then empty; the resize also drops the
  // terminator.
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return Narrow(text);
}

void SearchPanel::RunSearchWith(std::string_view text) {
  const SearchInput input{text, settings_, wholeWords_, filter_, drives_, loadedAtStart_};
  // The callback lets the engine set the "searching" status while it works.
  SearchOutcome out = search_->RunSearch(
      input, [this] { hooks_.SetSearchStatus(std::string(kSearchingText), false); });
  list_.AttachOutlines(out.highlightAttached);
  // While the search waits for more characters, the list keeps the keywords of the last full
  // search.
  if (!out.waiting) list_.SetOutlineKeywords(out.keywords.keywords);
  list_.ShowRows(std::move(out.rows), out.selectedRow);
  // Called without listMessage, so the rows just shown are not replaced by the no-drive message.
  RefreshIndicators();
  // Kept for ResultCounterText.
  statusText_ = out.statusText;
  hooks_.SetSearchStatus(statusText_, out.waiting);
  if (out.collapseToDrives) hooks_.CollapseToDrives();
  if (out.locatePath) hooks_.LocatePath(*out.locatePath);
  if (!out.errorMessage.empty()) hooks_.ShowInternalError(out.errorMessage);
}

void SearchPanel::Clear() {
  list_.AttachOutlines(false);
  // No rows and no selection (-1).
  list_.ShowRows({}, -1);
}

void SearchPanel::AddToSearchHistory(std::string_view text) {
  const HWND focus = GetFocus();
  const bool boxHasFocus = focus && (focus == combo_ || focus == edit_);
  // The history decides from the focus, the row count and the settings; the combo box then mirrors
  // it: drop that many oldest entries at index 0, then insert at the given index, or nowhere when
  // it is negative.
  const HistoryChange change =
      history_.Add(text, boxHasFocus, list_.Rows().size(), historySettings_);
  for (size_t i = 0; i < change.removedFromFront; ++i) SendMessageW(combo_, CB_DELETESTRING, 0, 0);
  if (change.inserted >= 0) {
    SendMessageW(combo_, CB_INSERTSTRING, static_cast<WPARAM>(change.inserted),
                 reinterpret_cast<LPARAM>(Wide(text).c_str()));
  }
}

void SearchPanel::FocusSearchBox() {
  SetFocus(combo_);
  // Selects the whole edit text: start 0, end -1 meaning the end.
  SendMessageW(combo_, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void SearchPanel::ShowDriveStrip(bool shown) {
  strip_.Show(shown);
  SetTip(kTipArrow, shown ? "Hide Drives Filter" : "Show Drives Filter");
  // The strip's height changes the list's space, so the panel lays out again.
  Layout();
}

// --- Filters ---

void SearchPanel::RebuildDriveButtons(bool allDown) {
  strip_.Rebuild(allDown);
  // The rebuilt strip may need another height, so Layout follows; the indicators refresh only when
  // some drive button exists.
  Layout();
  if (!strip_.Buttons().empty()) RefreshIndicators(true);
}

void SearchPanel::RefreshIndicators(bool listMessage) {
  const FilterIndicators before = indicators_;
  indicators_ = strip_.Indicators();
  // Every keystroke comes here: the tips and lamps change only with the filters.
  if (indicators_.driveHint != before.driveHint || tipsEmpty_) {
    SetTip(kTipDriveLamp, indicators_.driveHint);
    SetTip(kTipDriveLabel, indicators_.driveHint);
  }
  if (indicators_.typeHint != before.typeHint || tipsEmpty_) {
    SetTip(kTipTypeLamp, indicators_.typeHint);
    SetTip(kTipTypeLabel, indicators_.typeHint);
  }
  tipsEmpty_ = false;
  // Only the lamp that changed is invalidated, not the whole panel.
  if (indicators_.driveLamp != before.driveLamp) {
    InvalidateRect(Handle(), &driveLampRect_, TRUE);
  }
  if (indicators_.typeLamp != before.typeLamp) InvalidateRect(Handle(), &typeLampRect_, TRUE);
  if (listMessage && indicators_.showNoDriveMessage) {
    // One message row with its picture and no selection.
    list_.ShowRows({{std::string(kNoDriveSelectedText), kNoDriveSelectedImage}}, -1);
  }
}

}  // namespace dv
