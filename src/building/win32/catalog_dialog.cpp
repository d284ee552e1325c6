/*
 * A modeless, topmost dialog that lets the user tick drives to add to the catalog or catalogs to
 * remove. Open creates the window and its controls once, then Fill rebuilds rows_ from the host's
 * data and mirrors it into a tree view with tick state images. rowItems_ maps a row to its tree
 * item, and each item's lParam maps back to the row. Clicks, Space and the quick buttons flip
 * rows_[].ticked, and SyncTicks repaints the ticks. Ok hands rows_ to ConfirmAdd or ConfirmRemove
 * and, unless the decision keeps the dialog open, hides it, runs the host's scan or remove, and
 * closes. Closed resets all state, whichever way the dialog ends.
 */
#include "building/win32/catalog_dialog.h"

#include <array>

#include "building/win32/catalog_dialog_images.h"
#include "platform/win32/modeless_dialogs.h"
#include "platform/win32/wide.h"

namespace dv {
namespace {

// Designed at 96 dots per inch.
constexpr int kClientWidth = 555;
// Sizes are in 96-dpi units; each goes through ScaleForWindow before use.
constexpr int kClientHeight = 533;
constexpr int kBarHeight = 24;
constexpr int kInfoPanelHeight = 160;
constexpr int kQuickRowHeight = 36;
constexpr int kButtonRowHeight = 40;
constexpr int kGap = 6;
constexpr int kArrowWidth = 24;

// kIdQuickAll to kIdQuickNetwork must stay consecutive and in kQuickButtons order: OnCommand turns
// id - kIdQuickAll into an index into kQuickButtons.
enum ControlId : int {
  kIdTree = 100,
  kIdArrow,
  kIdInfoBar,
  kIdCheck,
  kIdQuickAll,
  kIdQuickFixed,
  kIdQuickRemovable,
  kIdQuickNetwork,
};

// lParam of the root and group items; RowOfItem rejects negatives, so these map to -1.
constexpr LPARAM kNotARow = -1;

constexpr wchar_t kHideInfoHint[] = L"Hide Drive Info and  Advanced Options";
constexpr wchar_t kShowInfoHint[] = L"Show Drive Info and  Advanced Options";
constexpr wchar_t kCheckHint[] = L"Check access to remote folder catalog";

// kQuickButtons and kQuickCaptions share indexes; creation, layout and SyncQuickButtons walk them
// together with quickButtons_.
constexpr std::array<QuickButton, 4> kQuickButtons = {
    QuickButton::kAll, QuickButton::kFixed, QuickButton::kRemovable, QuickButton::kNetwork};
constexpr std::array<const wchar_t*, 4> kQuickCaptions = {L"All", L"Fixed", L"Removable",
                                                          L"Network"};

struct InfoField {
  int id;
  const wchar_t* label;
};
// Order matters. infoControls_ gets a label and a field per entry at 2i and 2i+1. Layout puts the
// first six entries in two columns and spreads the last entry, the catalog path, across the panel,
// so the path must stay last.
constexpr std::array<InfoField, 7> kInfoFields = {{
    {CatalogDialog::kFieldLetter, L"Drive Letter"},
    {CatalogDialog::kFieldName, L"Drive Name"},
    {CatalogDialog::kFieldType, L"Drive Type"},
    {CatalogDialog::kFieldSerial, L"Drive Serial"},
    {CatalogDialog::kFieldCataloged, L"Drive Cataloged"},
    {CatalogDialog::kFieldCatalogType, L"Catalog Type"},
    {CatalogDialog::kFieldCatalogPath, L"Catalog Path"},
}};

// The selected image equals the normal image, so selecting a row does not change its icon. A
// stateImage of 0 shows no tick box, which is how the root and groups appear.
HTREEITEM InsertItem(HWND tree, HTREEITEM parent, const std::string& text, int image, LPARAM param,
                     UINT stateImage) {
  const std::wstring wide = Wide(text);
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
  // The tree control copies the text during TVM_INSERTITEMW, so wide only has to live until
  // SendMessageW returns.
  insert.item.pszText = const_cast<wchar_t*>(wide.c_str());
  insert.item.iImage = image;
  insert.item.iSelectedImage = image;
  insert.item.lParam = param;
  insert.item.stateMask = TVIS_STATEIMAGEMASK;
  insert.item.state = INDEXTOSTATEIMAGEMASK(stateImage);
  return reinterpret_cast<HTREEITEM>(
      SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

UINT TickImage(bool ticked) {
  return ticked ? kTickImageTicked : kTickImageUnticked;
}

}  // namespace

// Positional: the five colours fill CatalogDialogColours in member order, which is read back as
// window, label, bar, barText and field.
CatalogDialogColours CatalogDialogColoursOf(const ColorScheme& scheme) {
  return {ToColorRef(scheme.windowBackground), ToColorRef(scheme.labelText),
          ToColorRef(scheme.barBottom), ToColorRef(scheme.lightLabelText),
          ToColorRef(scheme.listBackground)};
}

// Close also unlocks the toolbar if this dialog locked it.
CatalogDialog::~CatalogDialog() {
  Close();
}

// Opening an open dialog reuses its window and refills it for the new mode. toolbarLocked_ makes
// sure lockToolbar(true) runs once per open span, however many times Open is called.
bool CatalogDialog::Open(CatalogDialogMode mode) {
  mode_ = mode;
  if (!IsOpen() && !CreateWindowAndControls()) return false;
  Fill();
  if (!toolbarLocked_ && host_.lockToolbar) host_.lockToolbar(true);
  toolbarLocked_ = true;
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  SetFocus(tree_);
  return true;
}

void CatalogDialog::Close() {
  // Closed runs even when no window exists, so repeated Close calls are harmless and always unlock
  // the toolbar.
  if (IsOpen()) DestroyOwnWindow();
  Closed();
}

void CatalogDialog::Closed() {
  // Every way of closing comes here (Exit, the close box, OK, the owner's end).
  if (toolbarLocked_ && host_.lockToolbar) host_.lockToolbar(false);
  toolbarLocked_ = false;
  rows_.clear();
  rowItems_.clear();
  quick_ = QuickSelection();
  infoControls_.clear();
  // The children die with the window, so their handles are cleared. After this, RowOfItem returns
  // -1 and ItemOfRow returns nullptr for every row.
  tree_ = comment_ = infoBar_ = arrow_ = quickBar_ = ok_ = exit_ = status_ = check_ = tips_ =
      nullptr;
  for (HWND& b : quickButtons_) b = nullptr;
}

bool CatalogDialog::CreateWindowAndControls() {
  WindowPlacement placement;
  placement.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  placement.exStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  const int width = ScaleForWindow(nullptr, kClientWidth);
  const int height = ScaleForWindow(nullptr, kClientHeight);
  RECT frame{0, 0, width, height};
  // Grows the client rectangle to the frame size, so the client area comes out exactly at the
  // scaled 555 by 533.
  AdjustWindowRectEx(&frame, placement.style, FALSE, placement.exStyle);
  placement.width = frame.right - frame.left;
  placement.height = frame.bottom - frame.top;
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // Centres the frame on the primary screen: a 571 by 572 frame on 1920 by 1080 gives x = 674 and
  // y = 254.
  placement.x = (work.left + work.right - placement.width) / 2;
  placement.y = (work.top + work.bottom - placement.height) / 2;
  const std::wstring caption = Wide(CatalogDialogCaption(mode_));
  placement.caption = caption.c_str();
  if (!Create(WindowClass{.name = kCatalogDialogClass}, placement)) return false;
  // A menu-less dialog frame keeps only the close box.
  if (HMENU system = GetSystemMenu(Handle(), FALSE)) {
    DeleteMenu(system, SC_MAXIMIZE, MF_BYCOMMAND);
    DeleteMenu(system, SC_MINIMIZE, MF_BYCOMMAND);
    DeleteMenu(system, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(system, SC_RESTORE, MF_BYCOMMAND);
  }
  // Paired with UnregisterModelessDialog in WM_DESTROY.
  RegisterModelessDialog(Handle());

  font_ = PointSizeFont(Handle(), L"Tahoma", 8);
  boldFont_ = PointSizeFont(Handle(), L"Tahoma", 8, FW_BOLD);
  treeFont_ = PointSizeFont(Handle(), L"Verdana", 8);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // Children are created with zero size and positioned later by Layout; WM_SETFONT with FALSE sets
  // the font without redrawing.
  const auto child = [&](const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle,
                         int id, HFONT font) {
    HWND c = CreateWindowExW(exStyle, cls, text, WS_CHILD | style, 0, 0, 0, 0, Handle(),
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (c && font) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return c;
  };
  // An id of -1 marks controls that are never looked up by id.
  comment_ =
      child(L"STATIC", L"", WS_VISIBLE | SS_NOPREFIX | SS_CENTERIMAGE, 0, -1, boldFont_.get());
  tree_ = child(WC_TREEVIEWW, L"",
                WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT |
                    TVS_DISABLEDRAGDROP,
                WS_EX_CLIENTEDGE, kIdTree, treeFont_.get());
  // Each image list is attached only if it was made. The state list supplies the tick boxes that
  // TickImage indexes.
  images_ = MakeCatalogDialogImages(tree_, host_.driveImages);
  ticks_ = MakeTickImages(tree_);
  if (images_) TreeView_SetImageList(tree_, images_.get(), TVSIL_NORMAL);
  if (ticks_) TreeView_SetImageList(tree_, ticks_.get(), TVSIL_STATE);

  // Created hidden; Layout shows this bar and the arrow only in add mode. SS_NOTIFY makes both
  // send STN_CLICKED to OnCommand.
  infoBar_ = child(L"STATIC", L"  Advanced Drive Info", SS_NOPREFIX | SS_CENTERIMAGE | SS_NOTIFY, 0,
                   kIdInfoBar, boldFont_.get());
  arrow_ = child(L"STATIC", L"", SS_OWNERDRAW | SS_NOTIFY, 0, kIdArrow, nullptr);
  for (const InfoField& field : kInfoFields) {
    infoControls_.push_back(
        child(L"STATIC", field.label, SS_NOPREFIX | SS_CENTERIMAGE, 0, -1, font_.get()));
    // Only the catalog path field wraps and scrolls vertically; the others are single-line.
    const DWORD style = field.id == kFieldCatalogPath
                            ? ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_TABSTOP
                            : ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP;
    infoControls_.push_back(child(L"EDIT", L"", style, WS_EX_CLIENTEDGE, field.id, font_.get()));
  }
  check_ = child(L"BUTTON", L"Check", BS_PUSHBUTTON | WS_TABSTOP, 0, kIdCheck, font_.get());
  // Check is appended after the 14 label and field handles, so it shows and hides with the panel
  // while the index loops in Layout never reach it.
  infoControls_.push_back(check_);

  quickBar_ = child(L"STATIC", L"  Quick Drive Selection",
                    WS_VISIBLE | SS_NOPREFIX | SS_CENTERIMAGE, 0, -1, boldFont_.get());
  for (size_t i = 0; i < kQuickButtons.size(); ++i) {
    // BS_CHECKBOX, unlike the auto style, never toggles itself; the pressed look changes only
    // through SyncQuickButtons.
    quickButtons_[i] =
        child(L"BUTTON", kQuickCaptions[i], WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX | BS_PUSHLIKE, 0,
              kIdQuickAll + static_cast<int>(i), font_.get());
  }
  // The standard ids route these buttons into OnCommand's IDOK and IDCANCEL cases.
  ok_ = child(L"BUTTON", L"OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, font_.get());
  exit_ =
      child(L"BUTTON", L"Exit", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL, font_.get());
  // The kFieldStatus id lets FieldText find the status bar through GetDlgItem.
  status_ = child(STATUSCLASSNAMEW, L"", WS_VISIBLE, 0, kFieldStatus, font_.get());

  // The three bars' captions are light labels.
  for (HWND bar : {comment_, infoBar_, quickBar_}) MarkLightLabel(bar);

  // TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tooltip watch that
  // control's mouse messages itself. The arrow starts with the show hint, and ShowInfoPanel
  // switches it.
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                          0, 0, Handle(), nullptr, instance, nullptr);
  for (HWND tool : {arrow_, check_}) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = Handle();
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = const_cast<wchar_t*>(tool == check_ ? kCheckHint : kShowInfoHint);
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
  // Recolouring rebuilds colours_ and the brushes that OnControlColour hands out.
  scheme_.onRecolour = [this] {
    colours_ = CatalogDialogColoursOf(scheme_.Scheme());
    ApplyColours();
  };
  scheme_.Take(Handle());
  return true;
}

void CatalogDialog::Fill() {
  // The caption is set again because Open may change the mode of a window that already exists.
  SetWindowTextW(Handle(), Wide(CatalogDialogCaption(mode_)).c_str());
  SetWindowTextW(comment_, Wide("  " + CatalogDialogComment(mode_)).c_str());
  const size_t nodes = host_.treeNodeCount ? host_.treeNodeCount() : 0;
  SendMessageW(status_, SB_SETTEXTW, 0,
               reinterpret_cast<LPARAM>(Wide(CatalogDialogStatus(mode_, nodes)).c_str()));

  // Every quick button starts up on each fill.
  quick_ = QuickSelection();
  if (mode_ == CatalogDialogMode::kAdd) {
    // Add mode needs both drives and facts, otherwise the list is empty. Remove mode works from an
    // empty table when no drives are given.
    rows_ = host_.drives && host_.facts ? AddModeRows(*host_.drives, *host_.facts)
                                        : std::vector<CatalogDialogRow>{};
  } else {
    rows_ = RemoveModeRows(
        host_.drives ? *host_.drives : DriveTable{},
        host_.listCatalogFiles ? host_.listCatalogFiles() : std::vector<std::string>{});
  }

  // Redraw is off during the rebuild, then the tree is invalidated once.
  SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
  TreeView_DeleteAllItems(tree_);
  // rowItems_ is indexed like rows_. A row whose group is none of the three keeps nullptr, which
  // SyncTicks and ItemOfRow tolerate.
  rowItems_.assign(rows_.size(), nullptr);
  const HTREEITEM root =
      InsertItem(tree_, TVI_ROOT, std::string(kDialogRootText), kDialogImageRoot, kNotARow, 0);
  HTREEITEM firstFixed = nullptr;
  // Groups appear in this fixed order, and rows keep their rows_ order inside each group. The
  // item's lParam is the row index: with rows_ = [network, fixed], the Fixed group's item carries
  // lParam 1.
  for (DriveGroup group : {DriveGroup::kFixed, DriveGroup::kNetwork, DriveGroup::kRemovable}) {
    const HTREEITEM groupItem =
        InsertItem(tree_, root, std::string(GroupText(group)), GroupImage(group), kNotARow, 0);
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (rows_[i].group != group) continue;
      rowItems_[i] = InsertItem(tree_, groupItem, rows_[i].text, rows_[i].image,
                                static_cast<LPARAM>(i), TickImage(rows_[i].ticked));
      if (group == DriveGroup::kFixed && !firstFixed) firstFixed = rowItems_[i];
    }
    TreeView_Expand(tree_, groupItem, TVE_EXPAND);
  }
  TreeView_Expand(tree_, root, TVE_EXPAND);
  SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(tree_, nullptr, TRUE);

  ClearInfo();
  ShowInfoPanel(false);
  // The panel stays hidden, but its fields already describe the first fixed drive; the tree
  // selection is left unchanged.
  if (mode_ == CatalogDialogMode::kAdd && firstFixed) ShowRowInfo(RowOfItem(firstFixed));
  SyncQuickButtons();
  Layout();
}

// Stacks the controls from the bottom up: status bar, OK and Exit, quick buttons, quick bar, an
// optional info panel and info bar, with the tree taking what remains below the comment bar.
void CatalogDialog::Layout() {
  if (!IsOpen()) return;
  const auto s = [this](int v) { return ScaleForWindow(Handle(), v); };
  RECT client;
  GetClientRect(Handle(), &client);
  const int width = client.right;
  // A zero WM_SIZE makes the status bar re-dock itself to the parent's bottom before its height is
  // read.
  SendMessageW(status_, WM_SIZE, 0, 0);
  RECT statusRect{};
  GetWindowRect(status_, &statusRect);
  const int statusHeight = statusRect.bottom - statusRect.top;
  const bool add = mode_ == CatalogDialogMode::kAdd;

  int bottom = client.bottom - statusHeight;
  // At 96 dpi, with a 533-high client and a 22-high status bar, bottom is 511 and buttonTop is 511
  // - 40 + 6 = 477.
  const int buttonTop = bottom - s(kButtonRowHeight) + s(kGap);
  // With width 555, Exit sits at x = 464 and OK at x = 373, leaving a 6-pixel gap between them.
  MoveWindow(exit_, width - s(kGap + 85), buttonTop, s(85), s(26), TRUE);
  MoveWindow(ok_, width - s(2 * kGap + 170), buttonTop, s(85), s(26), TRUE);
  bottom -= s(kButtonRowHeight);

  const int quickTop = bottom - s(kQuickRowHeight);
  for (size_t i = 0; i < kQuickButtons.size(); ++i) {
    // Buttons at x = 12, 108, 204 and 300, each 90 wide.
    MoveWindow(quickButtons_[i], s(12) + static_cast<int>(i) * s(96), quickTop + s(5), s(90), s(26),
               TRUE);
  }
  // Continuing the example, quickTop is 435 and the quick bar sits at 411.
  bottom = quickTop - s(kBarHeight);
  MoveWindow(quickBar_, 0, bottom, width, s(kBarHeight), TRUE);

  ShowWindow(infoBar_, add ? SW_SHOW : SW_HIDE);
  ShowWindow(arrow_, add ? SW_SHOW : SW_HIDE);
  const bool panel = add && infoShown_;
  for (HWND c : infoControls_) ShowWindow(c, panel ? SW_SHOW : SW_HIDE);
  if (panel) {
    const int top = bottom - s(kInfoPanelHeight);
    // Two columns of label and field, then the path across the panel.
    for (size_t i = 0; i + 1 < kInfoFields.size(); ++i) {
      const int column = static_cast<int>(i) / 4, line = static_cast<int>(i) % 4;
      const int x = s(12) + column * s(275), y = top + s(8) + line * s(28);
      MoveWindow(infoControls_[2 * i], x, y, s(100), s(22), TRUE);
      MoveWindow(infoControls_[2 * i + 1], x + s(104), y, s(150), s(22), TRUE);
    }
    const size_t path = kInfoFields.size() - 1;
    // The path goes on a fifth line, below both columns.
    const int y = top + s(8) + 4 * s(28);
    MoveWindow(infoControls_[2 * path], s(12), y, s(100), s(22), TRUE);
    // The path field stops 100 scaled pixels short of the edge to leave room for Check at width -
    // 90.
    MoveWindow(infoControls_[2 * path + 1], s(116), y, width - s(116 + 100), s(38), TRUE);
    MoveWindow(check_, width - s(90), y + s(6), s(78), s(26), TRUE);
    bottom = top;
  }
  if (add) {
    bottom -= s(kBarHeight);
    MoveWindow(infoBar_, 0, bottom, width - s(kArrowWidth), s(kBarHeight), TRUE);
    MoveWindow(arrow_, width - s(kArrowWidth), bottom, s(kArrowWidth), s(kBarHeight), TRUE);
  }
  MoveWindow(comment_, 0, 0, width, s(kBarHeight), TRUE);
  const int treeTop = s(kBarHeight) + s(4);
  // In the example with the panel hidden, the info bar sits at 387, and the tree runs from 28 with
  // a height of 387 - 4 - 28 = 355.
  MoveWindow(tree_, s(kGap), treeTop, width - 2 * s(kGap), bottom - s(4) - treeTop, TRUE);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void CatalogDialog::ShowInfoPanel(bool shown) {
  // Remove mode can never show the panel.
  infoShown_ = shown && mode_ == CatalogDialogMode::kAdd;
  if (tips_) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = Handle();
    info.uId = reinterpret_cast<UINT_PTR>(arrow_);
    info.lpszText = const_cast<wchar_t*>(infoShown_ ? kHideInfoHint : kShowInfoHint);
    SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  }
  // The arrow is repainted because its direction follows infoShown_.
  if (arrow_) InvalidateRect(arrow_, nullptr, TRUE);
  Layout();
}

// Reads the item's lParam back. The root, groups, a null item or a stale index out of rows_ all
// give -1.
int CatalogDialog::RowOfItem(HTREEITEM item) const {
  if (!item) return -1;
  TVITEMW data{};
  data.mask = TVIF_PARAM | TVIF_HANDLE;
  data.hItem = item;
  if (!TreeView_GetItem(tree_, &data) || data.lParam < 0 ||
      static_cast<size_t>(data.lParam) >= rows_.size()) {
    return -1;
  }
  return static_cast<int>(data.lParam);
}

HTREEITEM CatalogDialog::ItemOfRow(int row) const {
  return row >= 0 && static_cast<size_t>(row) < rowItems_.size() ? rowItems_[row] : nullptr;
}

std::string CatalogDialog::FieldText(int id) const {
  HWND field = GetDlgItem(Handle(), id);
  if (!field) return {};
  if (id == kFieldStatus) {
    // The status bar's text is read from part 0 into a fixed 256-character buffer.
    wchar_t buffer[256] = {};
    SendMessageW(field, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(buffer));
    return Narrow(buffer);
  }
  const int length = GetWindowTextLengthW(field);
  // One extra character for the terminator that GetWindowTextW writes, removed again by the
  // resize.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(field, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return Narrow(text);
}

void CatalogDialog::ClearInfo() {
  for (const InfoField& field : kInfoFields) SetDlgItemTextW(Handle(), field.id, L"");
  // Check stays disabled until a drive row whose info allows it is shown.
  EnableWindow(check_, FALSE);
}

void CatalogDialog::ShowRowInfo(int row) {
  // Only a drive row names a drive; the root and the groups leave the panel as it is.
  if (mode_ != CatalogDialogMode::kAdd || row < 0 || static_cast<size_t>(row) >= rows_.size() ||
      !host_.drives || !host_.facts) {
    return;
  }
  // The row's driveIndex, not the row index, names the drive in the table.
  const DriveInfo info =
      DescribeDrive(*host_.drives, rows_[row].driveIndex, *host_.facts, host_.commonDataFolder);
  const std::pair<int, const std::string*> texts[] = {{kFieldLetter, &info.letter},
                                                      {kFieldName, &info.name},
                                                      {kFieldType, &info.type},
                                                      {kFieldSerial, &info.serial},
                                                      {kFieldCataloged, &info.cataloged},
                                                      {kFieldCatalogType, &info.catalogType},
                                                      {kFieldCatalogPath, &info.catalogPath}};
  for (const auto& [id, text] : texts) SetDlgItemTextW(Handle(), id, Wide(*text).c_str());
  // Scrolling up 1000 lines brings a long catalog path back to its first line.
  SendDlgItemMessageW(Handle(), kFieldCatalogPath, EM_LINESCROLL, 0, -1000);
  EnableWindow(check_, info.checkEnabled ? TRUE : FALSE);
}

void CatalogDialog::ToggleRow(int row) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
  // The model changes first; SyncTicks then rewrites every item's tick from rows_.
  rows_[row].ticked = !rows_[row].ticked;
  SyncTicks();
}

void CatalogDialog::SyncTicks() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rowItems_[i]) {
      TreeView_SetItemState(tree_, rowItems_[i], INDEXTOSTATEIMAGEMASK(TickImage(rows_[i].ticked)),
                            TVIS_STATEIMAGEMASK);
    }
  }
}

void CatalogDialog::PressQuick(QuickButton button) {
  // One press may change the ticks of many rows, so both the tree and all four buttons are
  // re-synced.
  quick_.Toggle(button, rows_);
  SyncTicks();
  SyncQuickButtons();
}

void CatalogDialog::SyncQuickButtons() {
  for (size_t i = 0; i < kQuickButtons.size(); ++i) {
    SendMessageW(quickButtons_[i], BM_SETCHECK,
                 quick_.Down(kQuickButtons[i]) ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void CatalogDialog::Ok() {
  // Without dialogs or drives, OK does nothing and the dialog stays open.
  if (!host_.dialogs || !host_.drives) return;
  CatalogDialogDecision decision;
  if (mode_ == CatalogDialogMode::kAdd) {
    // With no rootExists callback, every root counts as absent.
    const auto rootExists =
        host_.rootExists ? host_.rootExists : [](const std::string&) { return false; };
    decision = ConfirmAdd(rows_, *host_.drives, rootExists, *host_.dialogs);
    // Re-synced so the tree shows rows_ as ConfirmAdd leaves it, including when the dialog stays
    // open.
    SyncTicks();
  } else {
    decision = ConfirmRemove(rows_, *host_.dialogs);
  }
  if (decision.stayOpen) return;
  // Hidden before the host's work runs. WaitCursor lives only in the inner scope, so the cursor is
  // restored before Close.
  ShowWindow(Handle(), SW_HIDE);
  {
    const WaitCursor busy;
    if (mode_ == CatalogDialogMode::kAdd) {
      if (host_.scan) host_.scan(decision.scanList);
    } else if (host_.remove) {
      host_.remove(decision.removals);
    }
  }
  Close();
}

void CatalogDialog::ApplyColours() {
  // OnControlColour and WM_ERASEBKGND hand out these brushes, so they are rebuilt before the
  // invalidation repaints with them.
  windowBrush_.reset(CreateSolidBrush(colours_.window));
  barBrush_.reset(CreateSolidBrush(colours_.bar));
  fieldBrush_.reset(CreateSolidBrush(colours_.field));
  TreeView_SetBkColor(tree_, colours_.window);
  TreeView_SetTextColor(tree_, colours_.label);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void CatalogDialog::DrawArrow(const DRAWITEMSTRUCT& item) {
  FillRect(item.hDC, &item.rcItem, barBrush_.get());
  const int cx = (item.rcItem.left + item.rcItem.right) / 2;
  const int cy = (item.rcItem.top + item.rcItem.bottom) / 2;
  const int d = ScaleForWindow(Handle(), 4);
  // Down while the panel shows, up while it is hidden.
  const POINT down[] = {{cx - d, cy - d / 2}, {cx + d, cy - d / 2}, {cx, cy + d / 2 + 1}};
  const POINT up[] = {{cx - d, cy + d / 2}, {cx + d, cy + d / 2}, {cx, cy - d / 2 - 1}};
  const UniqueBrush brush(CreateSolidBrush(colours_.barText));
  const UniquePen pen(CreatePen(PS_SOLID, 1, colours_.barText));
  // Locals are destroyed in reverse order, so the pen and brush are deselected before they are
  // deleted.
  const SelectedObject selectedBrush(item.hDC, brush.get());
  const SelectedObject selectedPen(item.hDC, pen.get());
  Polygon(item.hDC, infoShown_ ? down : up, 3);
}

void CatalogDialog::OnCommand(int id, int code) {
  switch (id) {
    case IDOK:
      Ok();
      return;
    case IDCANCEL:
      Close();
      return;
    case kIdArrow:
    case kIdInfoBar:
      // Clicking either the bar or its arrow toggles the panel.
      if (code == STN_CLICKED) ShowInfoPanel(!infoShown_);
      return;
    case kIdCheck:
      if (code == BN_CLICKED && host_.dialogs) {
        const auto exists =
            host_.fileExists ? host_.fileExists : [](const std::string&) { return false; };
        // Checks whatever path the field shows, that is, the path of the last drive row displayed.
        CheckRemoteCatalogAccess(FieldText(kFieldCatalogPath), exists, *host_.dialogs);
      }
      return;
    default:
      // Only the four quick ids reach this mapping, so the index stays within 0 to 3.
      if (id >= kIdQuickAll && id <= kIdQuickNetwork && code == BN_CLICKED) {
        PressQuick(kQuickButtons[static_cast<size_t>(id - kIdQuickAll)]);
      }
  }
}

LRESULT CatalogDialog::OnNotify(const NMHDR& header) {
  // Only the tree's notifications are handled; everything else returns 0.
  if (header.hwndFrom != tree_) return 0;
  switch (header.code) {
    case TVN_SELCHANGEDW: {
      const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
      ShowRowInfo(RowOfItem(change.itemNew.hItem));
      return 0;
    }
    case TVN_KEYDOWN: {
      const auto& key = reinterpret_cast<const NMTVKEYDOWN&>(header);
      if (key.wVKey != VK_SPACE) return 0;
      ToggleRow(RowOfItem(TreeView_GetSelection(tree_)));
      return 1;  // no incremental search for the blank
    }
    case NM_CLICK:
    case NM_RCLICK: {
      const DWORD pos = GetMessagePos();
      TVHITTESTINFO hit{};
      // GetMessagePos gives screen coordinates. The casts to short keep negative positions on
      // monitors left of or above the primary one.
      hit.pt = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
      ScreenToClient(tree_, &hit.pt);
      TreeView_HitTest(tree_, &hit);
      if (!hit.hItem) return 0;
      if (header.code == NM_RCLICK) {
        // A right click selects the item, which fills the panel through TVN_SELCHANGEDW. Returning
        // 1 suppresses the default right-click handling.
        TreeView_SelectItem(tree_, hit.hItem);
        return 1;
      }
      // Only a click on the tick box toggles; a click on the text just selects.
      if (hit.flags & TVHT_ONITEMSTATEICON) ToggleRow(RowOfItem(hit.hItem));
      return 0;
    }
  }
  return 0;
}

LRESULT CatalogDialog::OnControlColour(HDC dc, HWND control) {
  SetBkMode(dc, TRANSPARENT);
  if (IsLightLabel(control)) {  // a bar
    SetTextColor(dc, colours_.barText);
    return reinterpret_cast<LRESULT>(barBrush_.get());
  }
  const int id = GetDlgCtrlID(control);
  // Relies on the field ids forming one contiguous range from letter to catalog path.
  if (id >= kFieldLetter && id <= kFieldCatalogPath) {
    // Read-only edits paint opaque in the field colour rather than transparent.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, colours_.field);
    SetTextColor(dc, colours_.label);
    return reinterpret_cast<LRESULT>(fieldBrush_.get());
  }
  SetTextColor(dc, colours_.label);
  return reinterpret_cast<LRESULT>(windowBrush_.get());
}

LRESULT CatalogDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.hwndItem == arrow_) {
        DrawArrow(item);
        return TRUE;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(Handle(), &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, windowBrush_.get());
      // Returning 1 tells Windows the background is already erased.
      return 1;
    }
    case WM_ACTIVATE:
      // The dialog answers its own colour questions: bars, fields, labels.
      if (LOWORD(wParam) != WA_INACTIVE) scheme_.Apply(Handle());
      break;
    case WM_CLOSE:
      Close();
      // Close destroys the window itself, so the default close handling is skipped.
      return 0;
    case WM_DESTROY:
      UnregisterModelessDialog(Handle());
      // The default handling still runs after unregistering.
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
