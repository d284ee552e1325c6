#include "catalog/win32/disk_tree_view.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/tooltip_delays.h"
#include "platform/win32/wide.h"

namespace dv {
namespace {

constexpr COLORREF kSkyBlue = RGB(166, 202, 240);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr int kTitleHeight = 22;
constexpr int kButtonWidth = 22;
constexpr int kButtonHeight = 18;
constexpr int kTreeId = 100;

struct MenuItem {
  int command;
  const wchar_t* text;
};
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

NodeId NodeOfItem(HWND tree, HTREEITEM item) {
  if (!item) return kNoNode;
  TVITEMW data{};
  data.mask = TVIF_PARAM | TVIF_HANDLE;
  data.hItem = item;
  if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data))) return kNoNode;
  return static_cast<NodeId>(data.lParam);
}

struct SortPositions {
  std::unordered_map<NodeId, int> position;
};

int CALLBACK CompareByModelOrder(LPARAM a, LPARAM b, LPARAM positions) {
  const auto& map = reinterpret_cast<const SortPositions*>(positions)->position;
  const auto pa = map.find(static_cast<NodeId>(a));
  const auto pb = map.find(static_cast<NodeId>(b));
  const int ia = pa == map.end() ? INT32_MAX : pa->second;
  const int ib = pb == map.end() ? INT32_MAX : pb->second;
  return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

}  // namespace

DiskTreeView::DiskTreeView(HWND parent, CatalogTree& tree, const DriveTable& drives,
                           HIMAGELIST images, DiskTreeHooks& hooks)
    : tree_(tree), drives_(drives), images_(images), hooks_(hooks) {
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
  tree_.AddObserver(this);
  Reset();
}

DiskTreeView::~DiskTreeView() {
  tree_.RemoveObserver(this);
  // The tree control's last notifications still reach the item map.
  DestroyOwnWindow();
}

void DiskTreeView::CreateControls() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  font_ = PointSizeFont(Handle(), L"Verdana", 8, FW_NORMAL, CLEARTYPE_QUALITY);
  titleFont_ = PointSizeFont(Handle(), L"Verdana", 8, FW_BOLD, CLEARTYPE_QUALITY);

  treeControl_ =
      CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"Disk Tree",
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                          TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                      0, 0, 10, 10, Handle(),
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeId)), instance, nullptr);
  SendMessageW(treeControl_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  TreeView_SetBkColor(treeControl_, kSkyBlue);
  TreeView_SetTextColor(treeControl_, kNavy);
  TreeView_SetImageList(treeControl_, images_, TVSIL_NORMAL);

  const auto makeButton = [&](int id, const wchar_t* name) {
    return CreateWindowExW(0, L"BUTTON", name, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0,
                           Scale(kButtonWidth), Scale(kButtonHeight), Handle(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  };
  collapseButton_ = makeButton(kCmdDiskTreeCollapse, L"Collapse Disk Tree");
  expandButton_ = makeButton(kCmdDiskTreeExpand, L"Expand Disk Tree");

  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                             nullptr, instance, nullptr);
  SetTooltipDelays(tooltip_);
  const auto addTip = [&](HWND button, const wchar_t* text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  };
  addTip(collapseButton_, L"Collapse Disk Tree");
  addTip(expandButton_, L"Expand Disk Tree");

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
  const int top = (title - bh) / 2;
  const int gap = Scale(2);
  MoveWindow(expandButton_, client.right - gap - bw, top, bw, bh, TRUE);
  MoveWindow(collapseButton_, client.right - 2 * (gap + bw), top, bw, bh, TRUE);
  MoveWindow(treeControl_, 0, title, client.right, std::max<int>(0, client.bottom - title), TRUE);
}

void DiskTreeView::Paint() {
  const PaintDc paint(Handle());
  const HDC dc = paint.get();
  RECT client{};
  GetClientRect(Handle(), &client);
  RECT bar{0, 0, client.right, Scale(kTitleHeight)};
  FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
  int cx = 16, cy = 16;
  ImageList_GetIconSize(images_, &cx, &cy);
  const int left = Scale(4);
  ImageList_Draw(images_, kImageComputer, dc, left, (bar.bottom - cy) / 2, ILD_TRANSPARENT);
  SelectedObject font(dc, titleFont_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT text{left + cx + Scale(4), 0, bar.right - 2 * Scale(kButtonWidth + 2), bar.bottom};
  DrawTextW(dc, L"Disk Tree", -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

// A flat button with a small box holding "-" (collapse) or "+" (expand).
void DiskTreeView::DrawButton(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT rc = item.rcItem;
  FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  if (item.itemState & ODS_SELECTED) DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
  const int side = (std::min(rc.right - rc.left, rc.bottom - rc.top) * 9 / 16) | 1;
  const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
  const int half = side / 2;
  UniquePen pen(CreatePen(PS_SOLID, 1, kNavy));
  UniqueBrush fill(CreateSolidBrush(RGB(255, 255, 255)));
  SelectedObject p(dc, pen.get());
  SelectedObject b(dc, fill.get());
  Rectangle(dc, cx - half, cy - half, cx + half + 1, cy + half + 1);
  const int arm = half - 2;
  MoveToEx(dc, cx - arm, cy, nullptr);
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
    case WM_ERASEBKGND:
      return 1;
    case WM_DRAWITEM:
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (lParam == 0 || HIWORD(wParam) == BN_CLICKED) RunCommand(LOWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) == treeControl_) {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (lParam == -1) {  // from the keyboard: below the selected item
          RECT rc{};
          HTREEITEM item = TreeView_GetSelection(treeControl_);
          if (!item || !TreeView_GetItemRect(treeControl_, item, &rc, TRUE)) {
            GetClientRect(treeControl_, &rc);
            rc.bottom = rc.top;
          }
          at = {rc.left, rc.bottom};
          ClientToScreen(treeControl_, &at);
        }
        ShowContextMenu(at);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      SetFocus(treeControl_);
      return 0;
    case WM_NCDESTROY:
      created_ = false;
      treeControl_ = collapseButton_ = expandButton_ = tooltip_ = nullptr;
      items_.clear();
      break;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

LRESULT DiskTreeView::OnNotify(NMHDR* header) {
  if (header->hwndFrom != treeControl_) return 0;
  switch (header->code) {
    case TVN_GETDISPINFOW:
      OnDispInfo(reinterpret_cast<NMTVDISPINFOW*>(header));
      return 0;
    case TVN_ITEMEXPANDINGW: {
      const auto* info = reinterpret_cast<NMTREEVIEWW*>(header);
      if (info->action & TVE_EXPAND) EnsureChildren(static_cast<NodeId>(info->itemNew.lParam));
      return FALSE;
    }
    case TVN_DELETEITEMW: {
      const auto* info = reinterpret_cast<NMTREEVIEWW*>(header);
      const auto it = items_.find(static_cast<NodeId>(info->itemOld.lParam));
      if (it != items_.end() && it->second.item == info->itemOld.hItem) items_.erase(it);
      return 0;
    }
    case TVN_KEYDOWN:
      return OnKeyDown(reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey) ? TRUE : FALSE;
    case NM_DBLCLK: {
      TVHITTESTINFO hit{};
      const DWORD pos = GetMessagePos();
      hit.pt = {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
      ScreenToClient(treeControl_, &hit.pt);
      TreeView_HitTest(treeControl_, &hit);
      if (hit.hItem && (hit.flags & TVHT_ONITEM)) OpenSelectedNode();
      return 0;
    }
    case NM_RCLICK:
      OnRightClick();
      return TRUE;  // the menu is shown here, not through WM_CONTEXTMENU
    default:
      return 0;
  }
}

void DiskTreeView::OnDispInfo(NMTVDISPINFOW* info) {
  TVITEMW& item = info->item;
  const NodeId node = static_cast<NodeId>(item.lParam);
  const bool live = tree_.IsLive(node);
  if (item.mask & TVIF_TEXT && item.pszText && item.cchTextMax > 0) {
    item.pszText[0] = L'\0';
    if (live) {
      const std::wstring text = Wide(tree_.Text(node));
      const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(item.cchTextMax - 1));
      text.copy(item.pszText, n);
      item.pszText[n] = L'\0';
    }
  }
  if (item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
    const NodeImages images =
        live ? ImagesOfNode(tree_, drives_, node, colorScheme_) : NodeImages{};
    if (item.mask & TVIF_IMAGE) item.iImage = images.normal;
    if (item.mask & TVIF_SELECTEDIMAGE) item.iSelectedImage = images.selected;
  }
  if (item.mask & TVIF_CHILDREN) item.cChildren = live && tree_.HasChildren(node) ? 1 : 0;
}

bool DiskTreeView::OnKeyDown(WORD key) {
  if (key == VK_RETURN) {
    OpenSelectedNode();
    return true;
  }
  if (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
    if (const int command = CommandOfShortcut(key)) {
      RunCommand(command);
      return true;
    }
  }
  return false;
}

void DiskTreeView::OnRightClick() {
  const DWORD pos = GetMessagePos();
  POINT screen{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  TVHITTESTINFO hit{};
  hit.pt = screen;
  ScreenToClient(treeControl_, &hit.pt);
  TreeView_HitTest(treeControl_, &hit);
  if (hit.hItem && (hit.flags & TVHT_ONITEM)) TreeView_SelectItem(treeControl_, hit.hItem);
  ShowContextMenu(screen);
}

void DiskTreeView::ShowContextMenu(POINT screen) {
  HMENU menu = PrepareContextMenu();
  const int command = menuTracker_
                          ? menuTracker_(menu, screen)
                          : TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                           screen.x, screen.y, 0, Handle(), nullptr);
  if (command) RunCommand(command);
}

HMENU DiskTreeView::PrepareContextMenu() {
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
  if (command == kCmdDiskTreeCollapse) return CollapseToDrives();
  if (command == kCmdDiskTreeExpand) return ExpandAll();
  const std::string path = SelectedFolderPath();
  if (path.empty()) return;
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
  if (!treeControl_) return kNoNode;
  const NodeId node = NodeOfItem(treeControl_, TreeView_GetSelection(treeControl_));
  return tree_.IsLive(node) ? node : kNoNode;
}

std::string DiskTreeView::SelectedFolderPath() const {
  return dv::SelectedFolderPath(tree_, SelectedNode());
}

std::string DiskTreeView::SelectedNodeText() const {
  const NodeId node = SelectedNode();
  return node == kNoNode ? std::string() : std::string(tree_.Text(node));
}

HTREEITEM DiskTreeView::ItemOf(NodeId node) const {
  const auto it = items_.find(node);
  return it == items_.end() ? nullptr : it->second.item;
}

DiskTreeView::Entry* DiskTreeView::Find(NodeId node) {
  const auto it = items_.find(node);
  return it == items_.end() ? nullptr : &it->second;
}

// --- Items ---

HTREEITEM DiskTreeView::InsertItem(NodeId node, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
  insert.item.pszText = LPSTR_TEXTCALLBACKW;
  insert.item.iImage = I_IMAGECALLBACK;
  insert.item.iSelectedImage = I_IMAGECALLBACK;
  insert.item.cChildren = I_CHILDRENCALLBACK;
  insert.item.lParam = static_cast<LPARAM>(node);
  const auto item = reinterpret_cast<HTREEITEM>(
      SendMessageW(treeControl_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  if (item) items_[node] = {item, false};
  return item;
}

void DiskTreeView::EnsureChildren(NodeId node) {
  Entry* entry = Find(node);
  if (!entry || entry->childrenLoaded || !tree_.IsLive(node)) return;
  entry->childrenLoaded = true;
  const HTREEITEM parent = entry->item;  // entry stays valid: the map only grows here
  for (NodeId c = tree_.FirstChild(node); c != kNoNode; c = tree_.NextSibling(c)) {
    InsertItem(c, parent, TVI_LAST);
  }
}

void DiskTreeView::UnloadChildren(NodeId node) {
  Entry* entry = Find(node);
  if (!entry || !entry->childrenLoaded) return;
  const HTREEITEM item = entry->item;
  TreeView_Expand(treeControl_, item, TVE_COLLAPSE);
  while (HTREEITEM child = TreeView_GetChild(treeControl_, item)) {
    TreeView_DeleteItem(treeControl_, child);
  }
  if ((entry = Find(node))) entry->childrenLoaded = false;
  // Expanding again must ask for the children anew.
  TreeView_SetItemState(treeControl_, item, 0, TVIS_EXPANDED | TVIS_EXPANDEDONCE);
}

void DiskTreeView::ExpandNode(NodeId node) {
  EnsureChildren(node);
  const Entry* entry = Find(node);
  // Expanding an open item again still scrolls its children into view.
  if (entry && !(TreeView_GetItemState(treeControl_, entry->item, TVIS_EXPANDED) & TVIS_EXPANDED)) {
    TreeView_Expand(treeControl_, entry->item, TVE_EXPAND);
  }
}

void DiskTreeView::ClearItems() {
  TreeView_DeleteAllItems(treeControl_);
  items_.clear();
}

void DiskTreeView::InsertRootItem() {
  InsertItem(tree_.Root(), TVI_ROOT, TVI_LAST);
}

void DiskTreeView::InvalidateItem(HTREEITEM item) const {
  RECT rc{};
  if (item && TreeView_GetItemRect(treeControl_, item, &rc, FALSE)) {
    InvalidateRect(treeControl_, &rc, TRUE);
  }
}

void DiskTreeView::CenterItem(HTREEITEM item) const {
  TreeView_EnsureVisible(treeControl_, item);
  const int visible = static_cast<int>(TreeView_GetVisibleCount(treeControl_));
  HTREEITEM first = item;
  for (int i = 0; i < visible / 2; ++i) {
    HTREEITEM previous = TreeView_GetPrevVisible(treeControl_, first);
    if (!previous) break;
    first = previous;
  }
  TreeView_Select(treeControl_, first, TVGN_FIRSTVISIBLE);
}

void DiskTreeView::HoldRepaint() {
  if (repaintHolds_++ == 0 && treeControl_) SendMessageW(treeControl_, WM_SETREDRAW, FALSE, 0);
}

void DiskTreeView::ReleaseRepaint() {
  if (repaintHolds_ == 0 || --repaintHolds_ > 0 || !treeControl_) return;
  SendMessageW(treeControl_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(treeControl_, nullptr, TRUE);
}

// --- Interfaces ---

void DiskTreeView::Reset() {
  if (!treeControl_) return;
  RepaintHold hold(*this);
  ClearItems();
  InsertRootItem();
  ExpandNode(tree_.Root());
}

void DiskTreeView::ExpandRoot() {
  if (!treeControl_) return;
  if (!Find(tree_.Root())) InsertRootItem();
  ExpandNode(tree_.Root());
}

bool DiskTreeView::LocatePath(std::string_view path) {
  if (!treeControl_) return false;
  const NodeId node = tree_.FindNodeByPath(path);
  if (node == kNoNode) return false;
  if (!Find(tree_.Root())) InsertRootItem();
  std::vector<NodeId> chain;
  for (NodeId n = tree_.Parent(node); n != kNoNode; n = tree_.Parent(n)) chain.push_back(n);
  const auto closed = [&](NodeId n) {
    const Entry* entry = Find(n);
    return !entry ||
           !(TreeView_GetItemState(treeControl_, entry->item, TVIS_EXPANDED) & TVIS_EXPANDED);
  };
  if (std::any_of(chain.begin(), chain.end(), closed)) {
    RepaintHold hold(*this);
    // Each expansion of a visible item scrolls; opening the chain below a
    // closed root and then the root scrolls once.
    if (chain.size() > 2) TreeView_Expand(treeControl_, ItemOf(tree_.Root()), TVE_COLLAPSE);
    EnsureChildren(tree_.Root());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      if (*it != tree_.Root()) ExpandNode(*it);
    }
    ExpandNode(tree_.Root());
  }
  const HTREEITEM item = ItemOf(node);
  if (!item) return false;
  TreeView_SelectItem(treeControl_, item);
  CenterItem(item);
  return true;
}

void DiskTreeView::CollapseToDrives() {
  if (!treeControl_ || !Find(tree_.Root())) return;
  const WaitCursor busy;
  RepaintHold hold(*this);
  const NodeId selected = SelectedNode();
  const NodeId selectedDrive = tree_.DriveNodeOf(selected);
  if (selectedDrive != kNoNode && selectedDrive != selected) {
    TreeView_SelectItem(treeControl_, ItemOf(selectedDrive));
  }
  for (NodeId d = tree_.FirstChild(tree_.Root()); d != kNoNode; d = tree_.NextSibling(d)) {
    UnloadChildren(d);
  }
  ExpandNode(tree_.Root());
}

void DiskTreeView::ExpandAll() {
  if (!treeControl_ || !Find(tree_.Root())) return;
  const WaitCursor busy;
  RepaintHold hold(*this);
  const NodeId root = tree_.Root();
  // The control lays out every visible item again on each expansion: with
  // the root closed nothing below it is visible, so opening the whole tree
  // costs one layout at the end instead of one per folder.
  TreeView_Expand(treeControl_, ItemOf(root), TVE_COLLAPSE);
  for (NodeId n = tree_.NextInTreeOrder(root, root); n != kNoNode;
       n = tree_.NextInTreeOrder(n, root)) {
    if (tree_.HasChildren(n)) ExpandNode(n);
  }
  ExpandNode(root);
}

void DiskTreeView::Repaint() {
  if (Handle()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void DiskTreeView::SetColorScheme(int colorScheme) {
  colorScheme_ = colorScheme;
  Repaint();
}

// --- Following the model ---

void DiskTreeView::TreeReset() {
  if (!treeControl_) return;
  ClearItems();
  InsertRootItem();
  EnsureChildren(tree_.Root());
}

void DiskTreeView::SubtreeAdded(NodeId node) {
  if (!treeControl_) return;
  const NodeId parent = tree_.Parent(node);
  Entry* entry = Find(parent);
  if (!entry || Find(node)) return;
  if (!entry->childrenLoaded) {
    InvalidateItem(entry->item);  // its button may appear now
    return;
  }
  HTREEITEM after = TVI_LAST;
  if (tree_.NextSibling(node) != kNoNode) {
    NodeId previous = kNoNode;
    for (NodeId c = tree_.FirstChild(parent); c != node; c = tree_.NextSibling(c)) previous = c;
    after = previous == kNoNode ? TVI_FIRST : ItemOf(previous);
    if (!after) after = TVI_LAST;
  }
  InsertItem(node, entry->item, after);
}

void DiskTreeView::SubtreeRemoving(NodeId node) {
  if (!treeControl_) return;
  if (const Entry* entry = Find(node)) {
    TreeView_DeleteItem(treeControl_, entry->item);
    items_.erase(node);
  } else if (const Entry* parent = Find(tree_.Parent(node))) {
    InvalidateItem(parent->item);
  }
}

void DiskTreeView::SubtreeMoved(NodeId node) {
  if (!treeControl_) return;
  if (const Entry* entry = Find(node)) {
    TreeView_DeleteItem(treeControl_, entry->item);
    items_.erase(node);
  }
  SubtreeAdded(node);
  Repaint();  // the old parent's button may have gone
}

void DiskTreeView::NodeRenamed(NodeId node) {
  if (!treeControl_) return;
  if (const Entry* entry = Find(node)) {
    // Setting the callback again makes the control measure the new text.
    TVITEMW item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = entry->item;
    item.pszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(treeControl_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    InvalidateItem(entry->item);
  }
}

void DiskTreeView::ChildrenReordered() {
  if (!treeControl_) return;
  SortPositions positions;
  for (const auto& [node, entry] : items_) {
    if (!entry.childrenLoaded || !tree_.IsLive(node)) continue;
    positions.position.clear();
    int i = 0;
    for (NodeId c = tree_.FirstChild(node); c != kNoNode; c = tree_.NextSibling(c)) {
      positions.position[c] = i++;
    }
    TVSORTCB sort{};
    sort.hParent = entry.item;
    sort.lpfnCompare = &CompareByModelOrder;
    sort.lParam = reinterpret_cast<LPARAM>(&positions);
    TreeView_SortChildrenCB(treeControl_, &sort, FALSE);
  }
  Repaint();
}

}  // namespace dv
