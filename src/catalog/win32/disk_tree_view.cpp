/*
 * Shows the catalog tree the way a tree control would, but on an owner-data, owner-drawn report
 * list with a single column. rows_ decides which nodes show and in what order. DrawRow paints each
 * row's lines, button, picture and label, and the pane paints its own title bar with the collapse
 * and expand buttons. The selection lives in selected_, and SyncSelection only moves the list's
 * focus mark onto its row. A subclass takes mouse and key input from the list and turns it into
 * SelectNode, SetOpen and commands for hooks_, while the tree observer methods update rows_ and
 * call ShowRows to hand the list its new count.
 */
#include "catalog/win32/disk_tree_view.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

#include "common/ascii.h"
#include "looks/win32/scheme_follower.h"
#include "looks/win32/scheme_pictures.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/tooltip_delays.h"
#include "platform/win32/wide.h"

namespace dv {
namespace {

// Design sizes at 96 DPI; Scale converts them for the window's DPI.
constexpr int kTitleHeight = 22;
constexpr int kButtonWidth = 22;
constexpr int kButtonHeight = 18;
constexpr int kTreeId = 100;
constexpr int kIndent = 19;  // one level of the tree, as a tree control draws it
// Side of a row's expand box at 96 DPI.
constexpr int kButtonBox = 9;
// DrawRow posts this message, so the column is widened after painting rather than in the middle of
// WM_DRAWITEM.
constexpr UINT kFitColumnMessage = WM_APP + 1;

// An entry with no text stands for a separator. Its command 0 is never enabled or run.
struct MenuItem {
  int command;
  const wchar_t* text;
};
// The Ctrl shortcuts written after the tabs must agree with CommandOfShortcut, which is what
// really handles them.
constexpr MenuItem kMenuItems[] = {
    {kCmdDiskTreeExplore, L"Explore this folder\tCtrl+E"},
    {kCmdDiskTreeSearchFiles, L"Search files in this folder ...\tCtrl+S"},
    {0, nullptr},
    {kCmdDiskTreeAddToFavorites, L"Add to Favorites\tCtrl+A"},
    {0, nullptr},
    {kCmdDiskTreeCommandPrompt, L"Open command prompt here\tCtrl+O"},
    {0, nullptr},
    {kCmdDiskTreeCopyPath, L"Copy path to clipboard\tCtrl+C"},
    {0, nullptr},
    {kCmdDiskTreeRefresh, L"Refresh this folder and childs\tCtrl+R"},
};

// Maps a virtual key to a command for Ctrl shortcuts. 0 means the key is not a shortcut, and
// OnKeyDown goes on to navigation.
int CommandOfShortcut(WORD key) {
  switch (key) {
    case 'E':
      return kCmdDiskTreeExplore;
    case 'S':
      return kCmdDiskTreeSearchFiles;
    case 'A':
      return kCmdDiskTreeAddToFavorites;
    case 'O':
      return kCmdDiskTreeCommandPrompt;
    case 'C':
      return kCmdDiskTreeCopyPath;
    case 'R':
      return kCmdDiskTreeRefresh;
    default:
      return 0;
  }
}

// Dotted like a tree control's lines: every other pixel, in step with the
// client area so lines of neighbouring rows join.
void DottedLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
  // The start moves by the parity of x + y, so every lit pixel has an even sum, and segments that
  // meet share one pattern. For example, a vertical line at x 9 starting at y 4 begins at y 5.
  if (x0 == x1) {
    for (int y = y0 + ((y0 + x0) & 1); y < y1; y += 2) SetPixelV(dc, x0, y, colour);
  } else {
    for (int x = x0 + ((x0 + y0) & 1); x < x1; x += 2) SetPixelV(dc, x, y0, colour);
  }
}

}  // namespace

// Create runs HandleMessage while created_ is still false, so early messages get default handling
// only. If creation fails, list_ stays null and nearly every method then returns at once.
DiskTreeView::DiskTreeView(HWND parent, CatalogTree& tree, const DriveTable& drives,
                           HIMAGELIST images, DiskTreeHooks& hooks)
    : tree_(tree), drives_(drives), images_(images), hooks_(hooks), rows_(tree) {
  WindowPlacement placement;
  placement.exStyle = WS_EX_CONTROLPARENT;
  placement.caption = L"Disk Tree";
  placement.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  placement.width = 100;
  placement.height = 100;
  placement.parent = parent;
  if (!Create(WindowClass{.name = L"DvDiskTreePane",
                          .style = CS_HREDRAW | CS_VREDRAW,
                          .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
              placement)) {
    return;
  }
  created_ = true;
  CreateControls();
  // The view registers with the tree only after the controls exist. Reset then fills rows_ and
  // hands the list its first count.
  tree_.AddObserver(this);
  Reset();
}

DiskTreeView::~DiskTreeView() {
  tree_.RemoveObserver(this);
  DestroyOwnWindow();
}

void DiskTreeView::CreateControls() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  font_ = PointSizeFont(Handle(), L"Verdana", 8, FW_NORMAL, CLEARTYPE_QUALITY);
  titleFont_ = PointSizeFont(Handle(), L"Verdana", 8, FW_BOLD, CLEARTYPE_QUALITY);
  int cx = 16, cy = 16;
  if (images_) ImageList_GetIconSize(images_, &cx, &cy);
  iconSize_ = cx;
  // The indent is at least the picture width plus 3. For example, 24-pixel pictures with a
  // 19-pixel indent give an indent of 27, so a picture does not run into the next level's lines.
  indent_ = std::max(Scale(kIndent), cx + 3);
  {
    // As a tree control measures its rows: the text or the picture, an even height.
    WindowDc dc(Handle());
    SelectedObject font(dc.get(), font_.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    // The height is the larger of the text line and the picture, rounded down to even. If rounding
    // dropped it below the picture, 2 is added back. Text 15 and picture 16 give 16, text 17 and
    // picture 16 give 16, and picture 17 with text 13 gives 16, then 18.
    rowHeight_ = std::max<int>(metrics.tmHeight + metrics.tmExternalLeading, cy) & ~1;
    if (rowHeight_ < cy) rowHeight_ += 2;
  }

  // The list asks for its row height (WM_MEASUREITEM) while it is created.
  list_ = CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"Disk Tree",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_OWNERDRAWFIXED |
          LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
      0, 0, 10, 10, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeId)), instance,
      nullptr);
  // The list draws its own rows in font_, the same font that DrawRow and LabelWidth measure with.
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  ListView_SetBkColor(list_, colours_.background);
  ListView_SetTextBkColor(list_, colours_.background);
  ListView_SetTextColor(list_, colours_.text);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH;
  column.cx = 100;
  // A single column holds the whole row. FitColumn later sizes it to the wider of the client area
  // and widestRow_.
  SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  // Subclass id 1 carries this view as its data. ListProc gets the view back from that data and
  // removes the subclass at WM_NCDESTROY.
  SetWindowSubclass(list_, ListProc, 1, reinterpret_cast<DWORD_PTR>(this));

  const auto makeButton = [&](int id, const wchar_t* name) {
    return CreateWindowExW(0, L"BUTTON", name, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0,
                           Scale(kButtonWidth), Scale(kButtonHeight), Handle(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  };
  // The button ids are the commands themselves, so a BN_CLICKED goes straight through RunCommand
  // to CollapseToDrives or ExpandAll.
  collapseButton_ = makeButton(kCmdDiskTreeCollapse, L"Collapse Disk Tree");
  expandButton_ = makeButton(kCmdDiskTreeExpand, L"Expand Disk Tree");

  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                             nullptr, instance, nullptr);
  SetTooltipDelays(tooltip_);
  const auto addTip = [&](HWND button, const wchar_t* text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND means uId holds the button's handle. TTF_SUBCLASS lets the tooltip watch that
    // button's mouse messages by itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  };
  addTip(collapseButton_, L"Collapse Disk Tree");
  addTip(expandButton_, L"Expand Disk Tree");

  // The menu is built once. PrepareContextMenu only changes the item states before each showing.
  menu_.reset(CreatePopupMenu());
  for (const MenuItem& item : kMenuItems) {
    if (item.text) {
      AppendMenuW(menu_.get(), MF_STRING, static_cast<UINT_PTR>(item.command), item.text);
    } else {
      AppendMenuW(menu_.get(), MF_SEPARATOR, 0, nullptr);
    }
  }
}

int DiskTreeView::Scale(int designed) const {
  return ScaleForWindow(Handle(), designed);
}

void DiskTreeView::Move(int x, int y, int width, int height) {
  if (Handle()) SetWindowPos(Handle(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DiskTreeView::Layout() {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int title = Scale(kTitleHeight);
  const int bw = Scale(kButtonWidth), bh = Scale(kButtonHeight);
  // The buttons are centred in the title bar's height and placed from the right edge with a gap:
  // expand is rightmost and collapse is to its left.
  const int top = (title - bh) / 2;
  const int gap = Scale(2);
  MoveWindow(expandButton_, client.right - gap - bw, top, bw, bh, TRUE);
  MoveWindow(collapseButton_, client.right - 2 * (gap + bw), top, bw, bh, TRUE);
  // The list takes everything below the title. Its height is clamped at 0 when the pane is shorter
  // than the title.
  MoveWindow(list_, 0, title, client.right, std::max<int>(0, client.bottom - title), TRUE);
  // The column follows the new client width, and never gets narrower than widestRow_.
  FitColumn();
}

void DiskTreeView::Paint() {
  const PaintDc paint(Handle());
  const HDC dc = paint.get();
  RECT client{};
  GetClientRect(Handle(), &client);
  RECT bar{0, 0, client.right, Scale(kTitleHeight)};
  PaintTitleBar(dc, bar);
  int cx = 16, cy = 16;
  ImageList_GetIconSize(images_, &cx, &cy);
  const int left = Scale(4);
  ImageList_Draw(images_, kImageComputer, dc, left, (bar.bottom - cy) / 2, ILD_TRANSPARENT);
  SelectedObject font(dc, titleFont_.get());
  SetBkMode(dc, TRANSPARENT);
  // The caption runs from just right of the computer picture to the room kept for the two buttons
  // and their gaps, with an ellipsis when it is too long.
  const RECT text{left + cx + Scale(4), 0, bar.right - 2 * Scale(kButtonWidth + 2), bar.bottom};
  constexpr UINT kFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
  // With a followed scheme, the scheme draws the caption. Otherwise the caption is drawn in the
  // system button text colour.
  if (barScheme_) {
    DrawBarCaption(dc, L"Disk Tree", text, kFormat, *barScheme_);
  } else {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT r = text;
    DrawTextW(dc, L"Disk Tree", -1, &r, kFormat);
  }
}

void DiskTreeView::PaintTitleBar(HDC dc, const RECT& bar) const {
  if (barScheme_) {
    PaintSchemeBar(dc, bar, *barScheme_);
  } else {
    FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
  }
}

// A flat button on the title bar with a small box holding "-" (collapse) or
// "+" (expand).
void DiskTreeView::DrawButton(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT rc = item.rcItem;
  {
    // The bar goes on under the button: painted whole, seen through it.
    RECT client{};
    GetClientRect(Handle(), &client);
    POINT origin{0, 0};
    // origin becomes the pane's client origin in button coordinates. The bar painted in the
    // button's DC then lines up with the one that Paint draws.
    MapWindowPoints(Handle(), item.hwndItem, &origin, 1);
    const RECT bar{origin.x, origin.y, origin.x + client.right, origin.y + Scale(kTitleHeight)};
    const SavedDcState saved(dc);
    // Clipped to the button, so only its share of the bar is painted. The saved DC state is scoped
    // to this block around the clip.
    IntersectClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
    PaintTitleBar(dc, bar);
  }
  if (item.itemState & ODS_SELECTED) DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
  // The box side is 9/16 of the button's shorter side, made odd with | 1 so the sign has a centre
  // pixel. For a 22 by 18 button: 18 * 9 / 16 = 10, then 11, so half is 5 and each arm is 3.
  const int side = (std::min(rc.right - rc.left, rc.bottom - rc.top) * 9 / 16) | 1;
  const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
  const int half = side / 2;
  UniquePen pen(CreatePen(PS_SOLID, 1, colours_.text));
  UniqueBrush fill(CreateSolidBrush(RGB(255, 255, 255)));
  SelectedObject p(dc, pen.get());
  SelectedObject b(dc, fill.get());
  // Right and bottom are exclusive, so the + 1 makes the box exactly side pixels wide, from cx -
  // half to cx + half.
  Rectangle(dc, cx - half, cy - half, cx + half + 1, cy + half + 1);
  const int arm = half - 2;
  MoveToEx(dc, cx - arm, cy, nullptr);
  // LineTo leaves out its end point, so + 1 gives a stroke that is symmetric around the centre.
  LineTo(dc, cx + arm + 1, cy);
  if (item.CtlID == static_cast<UINT>(kCmdDiskTreeExpand)) {
    MoveToEx(dc, cx, cy - arm, nullptr);
    LineTo(dc, cx, cy + arm + 1);
  }
  if (item.itemState & ODS_FOCUS) {
    RECT focus = rc;
    InflateRect(&focus, -2, -2);
    DrawFocusRect(dc, &focus);
  }
}

// Depth d's button is centred in column d, its picture starts one indent further, and the label
// follows right after the picture. With indent 19, picture 16 and depth 2: centre 47, picture 57,
// label 73.
DiskTreeView::RowLayout DiskTreeView::LayoutOf(int depth) const {
  const int column = depth * indent_;
  return {column + indent_ / 2, column + indent_, column + indent_ + iconSize_};
}

int DiskTreeView::LabelWidth(HDC dc, NodeId node) const {
  const std::wstring text = Wide(tree_.Text(node));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  // The 4 extra pixels give 2 pixels of margin on each side of the text; DrawRow starts the text 2
  // pixels into the label.
  return size.cx + 4;
}

// A row as a tree control draws it: the lines of its ancestors, its own
// connector and button, its picture and its label.
void DiskTreeView::DrawRow(const DRAWITEMSTRUCT& item) {
  const size_t row = item.itemID;
  const NodeId node = rows_.NodeAt(row);
  const HDC dc = item.hDC;
  // Lists differ in the margin they leave left of an owner-drawn row: the
  // row starts where the list says its bounds do.
  RECT rc = item.rcItem;
  const RECT bounds = RowRect(row);
  if (!IsRectEmpty(&bounds)) rc.left = bounds.left;
  UniqueBrush background(CreateSolidBrush(colours_.background));
  // The whole row is cleared first, so a row whose node has been freed is drawn blank.
  FillRect(dc, &rc, background.get());
  if (node == kNoNode || !tree_.IsLive(node)) return;
  const RowShape shape = rows_.ShapeAt(row);
  const RowLayout at = LayoutOf(shape.depth);
  // The vertical centre of the row; a row height of 16 gives top + 7.
  const int middle = rc.top + (rowHeight_ - 1) / 2;

  // For each level k that shape.passing marks, a vertical line runs through the row at the centre
  // of column k.
  for (int k = 0; k < shape.depth; ++k) {
    if (shape.passing[static_cast<size_t>(k)]) {
      const int x = rc.left + k * indent_ + indent_ / 2;
      DottedLine(dc, x, rc.top, x, rc.bottom, colours_.lines);
    }
  }
  const int x = rc.left + at.buttonCentre;
  // The node's own connector: above the middle when hasPrevious, below it when hasNext, and always
  // across to the picture.
  if (shape.hasPrevious) DottedLine(dc, x, rc.top, x, middle, colours_.lines);
  if (shape.hasNext) DottedLine(dc, x, middle, x, rc.bottom, colours_.lines);
  DottedLine(dc, x, middle, rc.left + at.iconLeft, middle, colours_.lines);
  if (shape.hasChildren) {
    // Uses the same geometry as DrawButton. A 9-pixel box gives half 4, a 9-pixel square, and arms
    // of 2.
    const int half = Scale(kButtonBox) / 2;
    UniquePen frame(CreatePen(PS_SOLID, 1, colours_.buttonFrame));
    UniqueBrush fill(CreateSolidBrush(colours_.buttonFill));
    {
      SelectedObject p(dc, frame.get());
      SelectedObject b(dc, fill.get());
      Rectangle(dc, x - half, middle - half, x + half + 1, middle + half + 1);
    }
    UniquePen sign(CreatePen(PS_SOLID, 1, colours_.buttonSign));
    SelectedObject p(dc, sign.get());
    const int arm = half - 2;
    MoveToEx(dc, x - arm, middle, nullptr);
    LineTo(dc, x + arm + 1, middle);
    // A closed node also gets the vertical stroke and so shows "+"; an open node shows "-".
    if (!shape.open) {
      MoveToEx(dc, x, middle - arm, nullptr);
      LineTo(dc, x, middle + arm + 1);
    }
  }

  const bool selected = node == selected_;
  const NodeImages images = ImagesOfNode(tree_, drives_, node, colorScheme_);
  const int image = selected ? images.selected : images.normal;
  // A negative picture index, or no image list, leaves the row without a picture.
  if (image >= 0 && images_) {
    ImageList_Draw(images_, image, dc, rc.left + at.iconLeft, rc.top + (rowHeight_ - iconSize_) / 2,
                   ILD_TRANSPARENT);
  }

  SelectedObject font(dc, font_.get());
  const int width = LabelWidth(dc, node);
  RECT label{rc.left + at.labelLeft, rc.top, rc.left + at.labelLeft + width, rc.bottom};
  // Highlight colours are used only while the list has the focus; otherwise inactiveSelection and
  // the normal text colour. ListProc repaints the selected row whenever the focus changes.
  const bool focused = GetFocus() == list_;
  if (selected) {
    UniqueBrush mark(
        CreateSolidBrush(focused ? GetSysColor(COLOR_HIGHLIGHT) : colours_.inactiveSelection));
    FillRect(dc, &label, mark.get());
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : colours_.text);
  const std::wstring text = Wide(tree_.Text(node));
  RECT textRect = label;
  textRect.left += 2;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (selected && focused && (item.itemState & ODS_FOCUS)) DrawFocusRect(dc, &label);

  // The list scrolls sideways as far as the widest row drawn so far.
  const int right = at.labelLeft + width + Scale(4);
  // widestRow_ only grows here; Reset and CollapseToDrives set it back to 0. The widening of the
  // column is posted rather than done during the paint.
  if (right > widestRow_) {
    widestRow_ = right;
    PostMessageW(Handle(), kFitColumnMessage, 0, 0);
  }
}

LRESULT DiskTreeView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Until the pane is created, its children do not exist yet.
  if (!created_) return DefaultHandling(message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      Layout();
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    // The background is not erased. Paint fills the title bar, and the list child, which is
    // clipped out, covers the rest.
    case WM_ERASEBKGND:
      return 1;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // Only the list is measured here. Anything else gets default handling.
      if (measure->CtlType != ODT_LISTVIEW) break;
      measure->itemHeight = static_cast<UINT>(rowHeight_);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // An owner-drawn item that is not the list is taken to be one of the two title buttons.
      if (draw->CtlType == ODT_LISTVIEW) {
        DrawRow(*draw);
      } else {
        DrawButton(*draw);
      }
      return TRUE;
    }
    case kFitColumnMessage:
      FitColumn();
      return 0;
    case WM_COMMAND:
      // lParam 0 means a menu or an accelerator. From a control, only clicks run a command.
      if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) RunCommand(LOWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) == list_) {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (lParam == -1) {  // from the keyboard: below the selected label
          RECT rc = LabelRectOf(selected_);
          // With no selected label on screen, the menu opens at the list's top-left corner.
          if (IsRectEmpty(&rc)) {
            GetClientRect(list_, &rc);
            rc.bottom = rc.top;
          }
          at = {rc.left, rc.bottom};
          ClientToScreen(list_, &at);
        }
        ShowContextMenu(at);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      // Focus given to the pane goes on to the list.
      SetFocus(list_);
      return 0;
    case WM_NCDESTROY:
      // The children are destroyed with the pane, so their handles are dropped. With list_ null,
      // the methods that check it do nothing from here on.
      created_ = false;
      list_ = collapseButton_ = expandButton_ = tooltip_ = nullptr;
      selected_ = kNoNode;
      rows_.Clear();
      break;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

// Messages that OnListMessage handles never reach the list.
LRESULT CALLBACK DiskTreeView::ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<DiskTreeView*>(data);
  // After the pane's WM_NCDESTROY created_ is false, and the list then acts as a plain list view.
  if (self->created_ && self->OnListMessage(message, wParam, lParam)) return 0;
  if (message == WM_NCDESTROY) RemoveWindowSubclass(window, ListProc, 1);
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  // The selected label changes its colours with the focus.
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) self->InvalidateNode(self->selected_);
  return result;
}

// The mouse and the keys a tree control handles itself; true when handled.
bool DiskTreeView::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      // A right press already selects and shows the menu, so the right button's release and double
      // click are swallowed below.
      OnMouseDown(lParam, message == WM_LBUTTONDBLCLK, message == WM_RBUTTONDOWN);
      return true;
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return true;  // the menu was shown at the button's press
    case WM_KEYDOWN:
      return OnKeyDown(static_cast<WORD>(wParam));
    case WM_CHAR:
      // The characters of the keys handled at WM_KEYDOWN start no search.
      if (wParam > L' ' && wParam != '+' && wParam != '-' && wParam != '*') {
        // Control characters and the space are dropped as well.
        OnCharacter(static_cast<wchar_t>(wParam));
      }
      return true;
    default:
      return false;
  }
}

// A click is on the item from the picture's left edge to the label's right edge. The button zone
// is the column just left of the picture, and only for nodes with children. A right click selects
// only when it is on the item, but always shows the menu. A left click on the button toggles the
// node without selecting it. A left click elsewhere off the item does nothing.
void DiskTreeView::OnMouseDown(LPARAM position, bool doubleClick, bool right) {
  SetFocus(list_);
  const POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  const size_t row = RowAt(at);
  const NodeId node = rows_.NodeAt(row);
  bool onItem = false, onButton = false;
  if (node != kNoNode) {
    const RECT icon = IconRectOf(node), label = LabelRectOf(node);
    onItem = at.x >= icon.left && at.x < label.right;
    const RECT whole = RowRect(row);
    // x relative to the row, minus the depth's columns; 0 to indent_ - 1 is the node's own button
    // column. With depth 2, indent 19, row left 0 and x 45, this gives 7, which is on the button.
    const int column = at.x - whole.left - rows_.ShapeAt(row).depth * indent_;
    onButton = tree_.HasChildren(node) && column >= 0 && column < indent_;
  }
  if (right) {
    if (onItem) SelectNode(node);
    POINT screen = at;
    ClientToScreen(list_, &screen);
    ShowContextMenu(screen);
    return;
  }
  if (onButton) {
    SetOpen(node, !rows_.IsOpen(node));
    return;
  }
  if (!onItem) return;
  SelectNode(node);
  if (!doubleClick) return;
  // Opening goes first. The hook may change the tree, so the node is checked again before
  // toggling.
  OpenSelectedNode();
  // A double click also opens or closes the node, as in a tree control.
  if (tree_.IsLive(node)) SetOpen(node, !rows_.IsOpen(node));
}

LRESULT DiskTreeView::OnNotify(NMHDR* header) {
  if (header->hwndFrom != list_) return 0;
  switch (header->code) {
    case LVN_GETDISPINFOW:
      OnDispInfo(reinterpret_cast<NMLVDISPINFOW*>(header));
      return 0;
    case LVN_ITEMCHANGED: {
      // The list moves its focus only when told; should it move it itself,
      // the selection follows.
      const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
      // syncing_ is set while SyncSelection moves the focus, so only moves the list makes by
      // itself update selected_. An iItem of -1 concerns all items and is ignored.
      if (syncing_ || change->iItem < 0) return 0;
      // Only a newly gained focus counts; the row that loses the focus is the other half of the
      // same move.
      if ((change->uNewState & LVIS_FOCUSED) && !(change->uOldState & LVIS_FOCUSED)) {
        const NodeId before = selected_;
        selected_ = rows_.NodeAt(static_cast<size_t>(change->iItem));
        InvalidateNode(before);
        InvalidateNode(selected_);
      }
      return 0;
    }
    default:
      return 0;
  }
}

// What a reader of the list sees: the node's text and its picture.
void DiskTreeView::OnDispInfo(NMLVDISPINFOW* info) const {
  LVITEMW& item = info->item;
  // A negative iItem is clamped for the lookup, and live is then false for it.
  const NodeId node = rows_.NodeAt(static_cast<size_t>(std::max(item.iItem, 0)));
  const bool live = item.iItem >= 0 && node != kNoNode && tree_.IsLive(node);
  if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    // The text is emptied first, so a dead row reads as blank. lstrcpynW cuts a long name to
    // cchTextMax, counting the terminator.
    item.pszText[0] = L'\0';
    if (live) {
      const std::wstring text = Wide(tree_.Text(node));
      lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
    }
  }
  if (item.mask & LVIF_IMAGE) {
    const NodeImages images =
        live ? ImagesOfNode(tree_, drives_, node, colorScheme_) : NodeImages{};
    // A dead row gets the picture indexes of a default NodeImages.
    item.iImage = node == selected_ ? images.selected : images.normal;
  }
  if (item.mask & LVIF_INDENT) item.iIndent = live ? rows_.Depth(node) : 0;
}

// Typing a name's first letters selects the next row whose text starts so;
// letters typed within a second of each other make one prefix.
void DiskTreeView::OnCharacter(wchar_t character) {
  const DWORD now = GetMessageTime();
  // The unsigned difference of message times stays right across the tick counter's wrap. For
  // example, a key at 500 ms and another at 1200 ms make a two-letter prefix, and a third at 2300
  // ms starts over.
  const bool extending = !typed_.empty() && now - lastTyped_ < 1000;
  lastTyped_ = now;
  typed_ =
      extending ? typed_ + Narrow(std::wstring(1, character)) : Narrow(std::wstring(1, character));
  const size_t count = rows_.Count();
  if (count == 0) return;
  const size_t current = rows_.RowOf(selected_);
  // A fresh letter searches from the row after the selection, so repeating one letter steps
  // through its matches. A longer prefix searches from the selection itself, so the selection
  // stays if it still matches. With nothing selected, the search starts at row 0.
  const size_t start = current == DiskTreeRows::kNoRow ? 0 : (extending ? current : current + 1);
  // One full round over all rows. If nothing matches, the selection stays, but typed_ keeps the
  // new prefix.
  for (size_t i = 0; i < count; ++i) {
    const size_t row = (start + i) % count;
    const std::string_view text = tree_.Text(rows_.NodeAt(row));
    if (text.size() >= typed_.size() && SameTextAscii(text.substr(0, typed_.size()), typed_)) {
      SelectNode(rows_.NodeAt(row));
      return;
    }
  }
}

// The row a navigation key moves the selection to, as a tree control moves
// it: Page Down goes to the last row on the page, then a page further.
size_t DiskTreeView::RowForKey(WORD key) const {
  const size_t count = rows_.Count();
  const size_t current = rows_.RowOf(selected_);
  if (count == 0) return DiskTreeRows::kNoRow;
  // With nothing selected, End goes to the last row and every other key to the first.
  if (current == DiskTreeRows::kNoRow) return key == VK_END ? count - 1 : 0;
  // page is at least 1, so page - 1 below never wraps around.
  const size_t page = static_cast<size_t>(std::max(1, ListView_GetCountPerPage(list_)));
  const size_t top = static_cast<size_t>(std::max(0, ListView_GetTopIndex(list_)));
  switch (key) {
    case VK_UP:
      return current == 0 ? 0 : current - 1;
    case VK_DOWN:
      return std::min(current + 1, count - 1);
    case VK_HOME:
      return 0;
    case VK_END:
      return count - 1;
    case VK_NEXT: {
      // Example with top 10 and 20 rows per page, so last is 29: from row 12, Page Down goes to
      // 29, and from 29 it goes to 48. Both are capped at the last row.
      const size_t last = top + page - 1;
      return std::min(current < last ? last : current + page - 1, count - 1);
    }
    case VK_PRIOR:
      // Example with top 10 and 20 rows per page: row 15 goes to 10. From row 10, since 10 < 19,
      // it goes to 0.
      if (current > top) return top;
      return current >= page - 1 ? current - (page - 1) : 0;
    default:
      return current;
  }
}

bool DiskTreeView::OnKeyDown(WORD key) {
  // Ctrl without Alt, so AltGr, which reports both keys, does not count as a shortcut.
  if (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
    if (const int command = CommandOfShortcut(key)) {
      RunCommand(command);
      return true;
    }
  }
  const NodeId node = selected_;
  const bool live = node != kNoNode && tree_.IsLive(node);
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
      // Moved here: the list's own selection costs it a pass over every row.
      SelectNode(rows_.NodeAt(RowForKey(key)));
      // On an empty list RowForKey gives kNoRow, and the selection is set from whatever NodeAt
      // returns for it.
      return true;
    case VK_RETURN:
      OpenSelectedNode();
      return true;
    case VK_ADD:
      if (live) SetOpen(node, true);
      return true;
    case VK_SUBTRACT:
      if (live) SetOpen(node, false);
      return true;
    case VK_MULTIPLY:
      if (live) {
        // The wait cursor covers OpenSubtree, and ShowRows then hands the list the new count once.
        const WaitCursor busy;
        rows_.OpenSubtree(node);
        ShowRows();
      }
      return true;
    case VK_LEFT:
    case VK_BACK:
      if (!live) return true;
      // Left closes an open node with children; otherwise Left, and Backspace always, move to the
      // parent. The root keeps the selection because it has no parent.
      if (key == VK_LEFT && rows_.IsOpen(node) && tree_.HasChildren(node)) {
        SetOpen(node, false);
      } else if (tree_.Parent(node) != kNoNode) {
        SelectNode(tree_.Parent(node));
      }
      return true;
    case VK_RIGHT:
      // Right opens a closed node; on an open node it moves to the first child.
      if (!live || !tree_.HasChildren(node)) return true;
      if (!rows_.IsOpen(node)) {
        SetOpen(node, true);
      } else {
        SelectNode(tree_.FirstChild(node));
      }
      return true;
    default:
      return false;
  }
}

void DiskTreeView::ShowContextMenu(POINT screen) {
  HMENU menu = PrepareContextMenu();
  // When menuTracker_ is set, it chooses the command instead of TrackPopupMenu; 0 means nothing
  // was chosen.
  const int command = menuTracker_
                          ? menuTracker_(menu, screen)
                          : TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                           screen.x, screen.y, 0, Handle(), nullptr);
  if (command) RunCommand(command);
}

HMENU DiskTreeView::PrepareContextMenu() {
  // Keep leaves menuEnabled_ as it was at the last showing, so the items keep their last state.
  switch (ContextMenuState(tree_, SelectedNode())) {
    case MenuState::Keep:
      break;
    case MenuState::Disabled:
      menuEnabled_ = false;
      break;
    case MenuState::Enabled:
      menuEnabled_ = true;
      break;
  }
  // All items are enabled or greyed together; separators are skipped.
  for (const MenuItem& item : kMenuItems) {
    if (item.text) {
      EnableMenuItem(menu_.get(), static_cast<UINT>(item.command),
                     MF_BYCOMMAND | (menuEnabled_ ? MF_ENABLED : MF_GRAYED));
    }
  }
  return menu_.get();
}

void DiskTreeView::OpenSelectedNode() {
  const std::string path = SelectedFolderPath();
  if (path.empty()) return;  // the root and the placeholder open nothing
  hooks_.OpenSelected(path, SelectedNodeText());
}

void DiskTreeView::RunCommand(int command) {
  // Collapse and Expand act on the whole tree and need no selection. Every other command needs a
  // selected folder path.
  if (command == kCmdDiskTreeCollapse) return CollapseToDrives();
  if (command == kCmdDiskTreeExpand) return ExpandAll();
  const std::string path = SelectedFolderPath();
  if (path.empty()) return;
  // Copying the path returns before the wait cursor is shown.
  if (command == kCmdDiskTreeCopyPath) return hooks_.CopyPath(path);
  const WaitCursor busy;
  switch (command) {
    case kCmdDiskTreeExplore:
      hooks_.ExploreFolder(path, SelectedNodeText());
      break;
    case kCmdDiskTreeSearchFiles:
      hooks_.SearchFiles(path);
      break;
    case kCmdDiskTreeAddToFavorites:
      hooks_.AddToFavorites(path);
      break;
    case kCmdDiskTreeCommandPrompt:
      hooks_.OpenCommandPrompt(path);
      break;
    case kCmdDiskTreeRefresh:
      hooks_.RefreshFolder(path);
      break;
    default:
      break;
  }
}

// --- Selection ---

NodeId DiskTreeView::SelectedNode() const {
  if (!list_) return kNoNode;
  // A selected node that the tree has freed reads as no selection.
  return selected_ != kNoNode && tree_.IsLive(selected_) ? selected_ : kNoNode;
}

std::string DiskTreeView::SelectedFolderPath() const {
  return dv::SelectedFolderPath(tree_, SelectedNode());
}

std::string DiskTreeView::SelectedNodeText() const {
  const NodeId node = SelectedNode();
  return node == kNoNode ? std::string() : std::string(tree_.Text(node));
}

void DiskTreeView::SelectNode(NodeId node) {
  if (!list_) return;
  const size_t row = rows_.RowOf(node);
  // A node without a row is refused and the selection is kept. kNoNode is accepted and clears the
  // selection.
  if (node != kNoNode && row == DiskTreeRows::kNoRow) return;
  const NodeId before = selected_;
  selected_ = node;
  // The list draws no selection of its own, so both the old row and the new row are repainted.
  SyncSelection();
  if (row != DiskTreeRows::kNoRow) ListView_EnsureVisible(list_, static_cast<int>(row), FALSE);
  InvalidateNode(before);
  InvalidateNode(node);
}

// The list's focused row follows the selected node. The list selects
// nothing: under Wine selecting a row of an owner-data list costs a pass
// over every row, and the selection is drawn here anyway.
void DiskTreeView::SyncSelection() {
  if (!list_) return;
  syncing_ = true;
  const size_t row = rows_.RowOf(selected_);
  const int current = ListView_GetNextItem(list_, -1, LVNI_FOCUSED);
  // The old focused row loses the mark only when it is not the wanted row, so a sync onto the same
  // row changes nothing.
  if (current >= 0 && (row == DiskTreeRows::kNoRow || current != static_cast<int>(row))) {
    ListView_SetItemState(list_, current, 0, LVIS_FOCUSED);
  }
  if (row != DiskTreeRows::kNoRow) {
    ListView_SetItemState(list_, static_cast<int>(row), LVIS_FOCUSED, LVIS_FOCUSED);
  }
  syncing_ = false;
}

void DiskTreeView::SetOpen(NodeId node, bool open) {
  if (!list_ || !tree_.IsLive(node)) return;
  // Closing a node whose descendant is selected selects the node itself.
  if (!open && selected_ != node && tree_.IsLive(selected_)) {
    // The walk starts at the selection's parent, so a selection outside node's subtree is left
    // alone.
    for (NodeId p = tree_.Parent(selected_); p != kNoNode; p = tree_.Parent(p)) {
      if (p == node) {
        selected_ = node;
        break;
      }
    }
  }
  // Open and Close report whether anything changed; only then does the list get a new count.
  if (open ? rows_.Open(node) : rows_.Close(node)) ShowRows();
}

// --- Rows ---

RECT DiskTreeView::RowRect(size_t row) const {
  RECT rc{};
  if (!list_ || row >= rows_.Count()) return rc;
  // LVM_GETITEMRECT reads which part of the row to measure from rc.left.
  rc.left = LVIR_BOUNDS;
  // On failure the rectangle is empty, and callers test for that with IsRectEmpty.
  if (!SendMessageW(list_, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rc))) return RECT{};
  return rc;
}

size_t DiskTreeView::RowAt(POINT client) const {
  LVHITTESTINFO hit{};
  hit.pt = client;
  const int row = ListView_HitTest(list_, &hit);
  // Only hits on an item count; a hit in empty space gives kNoRow.
  if (row < 0 || !(hit.flags & LVHT_ONITEM)) return DiskTreeRows::kNoRow;
  return static_cast<size_t>(row);
}

RECT DiskTreeView::IconRectOf(NodeId node) const {
  const size_t row = rows_.RowOf(node);
  RECT rc = RowRect(row);
  if (IsRectEmpty(&rc)) return RECT{};
  const RowLayout at = LayoutOf(rows_.ShapeAt(row).depth);
  const int top = rc.top + (rowHeight_ - iconSize_) / 2;
  return {rc.left + at.iconLeft, top, rc.left + at.iconLeft + iconSize_, top + iconSize_};
}

RECT DiskTreeView::LabelRectOf(NodeId node) const {
  const size_t row = rows_.RowOf(node);
  RECT rc = RowRect(row);
  if (IsRectEmpty(&rc)) return RECT{};
  const RowLayout at = LayoutOf(rows_.ShapeAt(row).depth);
  // Measured in the list's DC with font_, the same way DrawRow measures the label.
  WindowDc dc(list_);
  SelectedObject font(dc.get(), font_.get());
  const int left = rc.left + at.labelLeft;
  return {left, rc.top, left + LabelWidth(dc.get(), node), rc.bottom};
}

// The list takes the new count; rows keep their place on screen and the
// selection follows its node.
void DiskTreeView::ShowRows() {
  if (!list_) return;
  // This runs before the count changes, so SyncSelection then focuses a row that exists.
  if (selected_ != kNoNode && rows_.RowOf(selected_) == DiskTreeRows::kNoRow) {
    // The selection was hidden or went: its nearest shown ancestor takes it.
    NodeId p = tree_.IsLive(selected_) ? tree_.Parent(selected_) : kNoNode;
    while (p != kNoNode && rows_.RowOf(p) == DiskTreeRows::kNoRow) p = tree_.Parent(p);
    // If no ancestor is shown, or the node was freed, the selection becomes none.
    selected_ = p;
  }
  // The selection has already been moved by this point, so the list never focuses a row beyond the
  // new count.
  ListView_SetItemCountEx(list_, static_cast<int>(rows_.Count()), LVSICF_NOSCROLL);
  SyncSelection();
  InvalidateRect(list_, nullptr, TRUE);
}

// EnsureVisible brings the row onto the page, then the list scrolls so the row sits in the middle.
// In report view Scroll takes pixels, so the row difference is multiplied by rowHeight_. With 20
// rows per page, row 50 and top 45, the wanted top is 40, so the list scrolls up 5 rows.
void DiskTreeView::CenterRow(size_t row) {
  const int count = ListView_GetCountPerPage(list_);
  ListView_EnsureVisible(list_, static_cast<int>(row), FALSE);
  const int wantedTop = std::max(0, static_cast<int>(row) - count / 2);
  const int top = ListView_GetTopIndex(list_);
  if (wantedTop != top) ListView_Scroll(list_, 0, (wantedTop - top) * rowHeight_);
}

void DiskTreeView::InvalidateNode(NodeId node) const {
  const size_t row = rows_.RowOf(node);
  if (row == DiskTreeRows::kNoRow) return;
  RECT rc = RowRect(row);
  if (!IsRectEmpty(&rc)) InvalidateRect(list_, &rc, TRUE);
}

void DiskTreeView::FitColumn() {
  if (!list_) return;
  RECT client{};
  GetClientRect(list_, &client);
  // The column is never narrower than the client area, so it always spans the visible width.
  const int width = std::max<int>(client.right, widestRow_);
  if (ListView_GetColumnWidth(list_, 0) != width) ListView_SetColumnWidth(list_, 0, width);
}

void DiskTreeView::HoldRepaint() {
  // Holds can nest: the first hold stops redrawing, and only the last release starts it again and
  // repaints the whole list. A release without a hold does nothing.
  if (repaintHolds_++ == 0 && list_) SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
}

void DiskTreeView::ReleaseRepaint() {
  if (repaintHolds_ == 0 || --repaintHolds_ > 0 || !list_) return;
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

// --- Interfaces ---

void DiskTreeView::Reset() {
  if (!list_) return;
  RepaintHold hold(*this);
  selected_ = kNoNode;
  // widestRow_ starts over, since the widest rows may be gone; DrawRow grows it again as rows are
  // drawn.
  widestRow_ = 0;
  rows_.Reset();
  ShowRows();
  FitColumn();
}

void DiskTreeView::ExpandRoot() {
  if (!list_) return;
  if (rows_.Open(tree_.Root())) ShowRows();
}

bool DiskTreeView::LocatePath(std::string_view path) {
  if (!list_) return false;
  const NodeId node = tree_.FindNodeByPath(path);
  if (node == kNoNode) return false;
  size_t row = rows_.RowOf(node);
  if (row == DiskTreeRows::kNoRow) {
    RepaintHold hold(*this);
    // The node's row comes from Reveal; kNoRow there means it could not be shown, and the method
    // returns false.
    row = rows_.Reveal(node);
    ShowRows();
  }
  if (row == DiskTreeRows::kNoRow) return false;
  SelectNode(node);
  CenterRow(row);
  return true;
}

void DiskTreeView::CollapseToDrives() {
  if (!list_ || rows_.Count() == 0) return;
  const WaitCursor busy;
  RepaintHold hold(*this);
  // The selection first moves up to its drive, so after closing it stays on a shown row rather
  // than on whatever ancestor ShowRows would pick.
  const NodeId selectedDrive = tree_.DriveNodeOf(SelectedNode());
  if (selectedDrive != kNoNode) selected_ = selectedDrive;
  rows_.CloseToDrives();
  widestRow_ = 0;
  ShowRows();
  FitColumn();
}

void DiskTreeView::ExpandAll() {
  if (!list_ || rows_.Count() == 0) return;
  const WaitCursor busy;
  RepaintHold hold(*this);
  rows_.OpenSubtree(tree_.Root());
  ShowRows();
}

void DiskTreeView::Repaint() {
  // RDW_ALLCHILDREN repaints the list and both buttons along with the title bar.
  if (Handle()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void DiskTreeView::SetColorScheme(int colorScheme) {
  colorScheme_ = colorScheme;
  Repaint();
}

void DiskTreeView::FollowScheme(const ColorScheme& scheme) {
  barScheme_ = &scheme;
  // The scheme's option value goes to ImagesOfNode when pictures are chosen for rows.
  colorScheme_ = OptionValueOf(scheme.id);
  // Only the background and the text come from the scheme; the line and button colours keep their
  // values.
  DiskTreeColours colours = colours_;
  colours.background = ToColorRef(scheme.windowBackground);
  colours.text = ToColorRef(scheme.labelText);
  SetColours(colours);  // repaints, the title bar too
}

void DiskTreeView::SetColours(const DiskTreeColours& colours) {
  colours_ = colours;
  if (list_) {
    ListView_SetBkColor(list_, colours_.background);
    ListView_SetTextBkColor(list_, colours_.background);
    ListView_SetTextColor(list_, colours_.text);
  }
  Repaint();
}

// --- Following the model ---

void DiskTreeView::TreeReset() {
  // The selection is dropped and the rows are rebuilt from the tree's new contents.
  if (!list_) return;
  selected_ = kNoNode;
  rows_.Reset();
  ShowRows();
}

void DiskTreeView::SubtreeAdded(NodeId node) {
  if (!list_) return;
  const NodeId parent = tree_.Parent(node);
  // A subtree under a parent without a row changes nothing on screen.
  if (rows_.RowOf(parent) == DiskTreeRows::kNoRow) return;
  if (!rows_.IsOpen(parent)) {
    InvalidateNode(parent);  // its button may appear now
    return;
  }
  // Under an open parent the rows are rebuilt whole.
  rows_.Rebuild();
  ShowRows();
}

void DiskTreeView::SubtreeRemoving(NodeId node) {
  if (!list_) return;
  // Its ids are free after this call: nothing may point at them.
  for (NodeId n = selected_; n != kNoNode && tree_.IsLive(n); n = tree_.Parent(n)) {
    // If node is the selection or one of its ancestors, the selection moves to node's parent.
    if (n == node) {
      selected_ = tree_.Parent(node);
      break;
    }
  }
  const bool shown = rows_.RowOf(node) != DiskTreeRows::kNoRow;
  rows_.Hide(node);  // while its open flags still tell what shows below it
  // After Forget, rows_ keeps no open flag for the freed ids.
  rows_.Forget(node);
  if (shown) {
    ShowRows();
  } else {
    InvalidateNode(tree_.Parent(node));  // its button may go
  }
}

// A move may change any row's place, so all rows are rebuilt.
void DiskTreeView::SubtreeMoved(NodeId /*node*/) {
  if (!list_) return;
  rows_.Rebuild();
  ShowRows();
}

void DiskTreeView::NodeRenamed(NodeId node) {
  if (!list_) return;
  // Only this row is repainted. If the new text is wider, widestRow_ grows when it is drawn.
  InvalidateNode(node);
}

void DiskTreeView::ChildrenReordered() {
  if (!list_) return;
  rows_.Rebuild();
  ShowRows();
}

}  // namespace dv
