/*
 * Builds the main window's children and stacks them top to bottom, turning their notifications
 * into callbacks. The constructor creates the toolbar, the logo and drives title bands, the drives
 * list view, two splitters, the tab control and the status bar, all children of the main window.
 * Layout places them from the current client size whenever the size, the drives panel state, a
 * splitter or the chosen tab changes. Heights are kept in design pixels and scaled with
 * ScaleForWindow. The splitters' callbacks write drivesHeight_ and treeShare_ and re-run Layout.
 * Tab 0 is the Disk Tree page; pages_ holds the windows of tabs 1 onward.
 */
#include "shell/win32/main_frame.h"

#include <commctrl.h>

#include <algorithm>

#include "drives/win32/drive_list_view.h"
#include "platform/win32/gdi_objects.h"

namespace dv {
namespace {

// Design heights before scaling; drivesHeight_ is kept between the two drives bounds here.
constexpr int kLogoHeight = 52;
constexpr int kTitleBarHeight = 17;
constexpr int kSplitterHeight = 3;
constexpr int kMinDrivesHeight = 40;
constexpr int kMaxDrivesHeight = 120;
constexpr int kMinTreeHeight = 100;
constexpr int kMinSearchHeight = 160;

// A null window is skipped, so Layout can run before the Disk Tree halves are set; negative sizes
// from a small client area become zero.
void Place(HWND window, int x, int y, int width, int height, bool visible = true) {
  if (!window) return;
  SetWindowPos(window, nullptr, x, y, std::max(0, width), std::max(0, height),
               SWP_NOZORDER | SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

}  // namespace

MainFrame::MainFrame(HWND main, HICON icon, HIMAGELIST driveImages, const SchemeFollower& scheme)
    : main_(main) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  font_ = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  toolbar_ = std::make_unique<MainToolbar>(main);
  logo_ = std::make_unique<BandWindow>(main, BandKind::kLogo, L"find any folder as you type", icon,
                                       scheme);
  drivesTitle_ = std::make_unique<BandWindow>(main, BandKind::kTitleBar, L"Root Folder Quick Jump",
                                              nullptr, scheme);
  // The panel toggles first, so the callback receives the new state.
  drivesTitle_->OnArrowClick([this] {
    SetDrivesPanelExpanded(!drivesExpanded_);
    if (onDrivesPanelToggled) onDrivesPanelToggled(drivesExpanded_);
  });
  drives_ = CreateWindowExW(
      0, WC_LISTVIEWW, L"",
      WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE, 0, 0,
      0, 0, main, nullptr, instance, nullptr);
  ListView_SetImageList(drives_, driveImages, LVSIL_NORMAL);
  SendMessageW(drives_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // The drives height is the distance from the list's top to the splitter's wanted top, turned
  // back into design pixels. Where ScaleForWindow gives 150 for 100, a wanted top 180 pixels below
  // the list gives 180*100/150 = 120, the upper bound.
  drivesSplitter_ = std::make_unique<Splitter>(main, scheme, [this](int wantedTop) {
    RECT list{};
    GetWindowRect(drives_, &list);
    // Screen coordinates become main-window client coordinates, so they can be compared with
    // wantedTop.
    MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&list), 2);
    const int scale = ScaleForWindow(main_, 100);
    const int wanted = (wantedTop - list.top) * 100 / std::max(1, scale);
    drivesHeight_ = std::clamp(wanted, kMinDrivesHeight, kMaxDrivesHeight);
    Layout();
    if (onSplitterMoved) onSplitterMoved();
  });
  tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0,
                          0, main, nullptr, instance, nullptr);
  SendMessageW(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  TCITEMW page{};
  page.mask = TCIF_TEXT;
  page.pszText = const_cast<wchar_t*>(L"  Disk Tree  ");
  SendMessageW(tabs_, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&page));
  // The tree's share is the wanted top's offset into the page's display area as a fraction clamped
  // to 0..1: page top 200, height 400 and wanted top 380 give 0.45.
  pageSplitter_ = std::make_unique<Splitter>(main, scheme, [this](int wantedTop) {
    RECT page{};
    GetWindowRect(tabs_, &page);
    MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&page), 2);
    // The tab control's rectangle includes its tabs; AdjustRect with FALSE shrinks it to the
    // display area where Layout puts the pages.
    TabCtrl_AdjustRect(tabs_, FALSE, &page);
    const int height = std::max(1, static_cast<int>(page.bottom - page.top));
    treeShare_ = std::clamp(static_cast<double>(wantedTop - page.top) / height, 0.0, 1.0);
    Layout();
    if (onSplitterMoved) onSplitterMoved();
  });
  status_ = std::make_unique<StatusBar>(main);
  // Also runs the first Layout and sets the arrow's hint text.
  SetDrivesPanelExpanded(true);
}

void MainFrame::SetDrivesPanelExpanded(bool expanded) {
  drivesExpanded_ = expanded;
  drivesTitle_->SetArrow(expanded, expanded ? L"Hide Drives Panel" : L"Show Drives Panel");
  Layout();
}

void MainFrame::SetDiskTreePage(HWND tree, HWND search) {
  tree_ = tree;
  search_ = search;
  // Raising them above the tab control, their sibling with WS_CLIPSIBLINGS, keeps them drawn on
  // top of its display area.
  for (HWND w : {tree_, search_, pageSplitter_->Handle()}) {
    if (w) SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  Layout();
}

int MainFrame::AddPage(const wchar_t* caption, HWND page) {
  TCITEMW tab{};
  tab.mask = TCIF_TEXT;
  tab.pszText = const_cast<wchar_t*>(caption);
  // Tabs are appended, so the new index is one more than pages_.size() before the push; pages_[i]
  // is always tab i+1.
  const int index = TabCtrl_GetItemCount(tabs_);
  SendMessageW(tabs_, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&tab));
  pages_.push_back(page);
  SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Layout();
  return index;
}

int MainFrame::CurrentPage() const {
  return TabCtrl_GetCurSel(tabs_);
}

void MainFrame::SelectPage(int index) {
  TabCtrl_SetCurSel(tabs_, index);
  ShowChosenPage();
}

void MainFrame::ShowChosenPage() {
  Layout();
  if (onPageChanged) onPageChanged(CurrentPage());
}

void MainFrame::Layout() {
  RECT client{};
  GetClientRect(main_, &client);
  const int width = client.right - client.left;
  // The toolbar and status bar size themselves first, so the heights read below are current.
  toolbar_->Layout();
  status_->Layout();
  int y = toolbar_->Height();
  const int logo = ScaleForWindow(main_, kLogoHeight);
  Place(logo_->Handle(), 0, y, width, logo);
  y += logo;
  const int title = ScaleForWindow(main_, kTitleBarHeight);
  Place(drivesTitle_->Handle(), 0, y, width, title);
  y += title;
  const int split = ScaleForWindow(main_, kSplitterHeight);
  if (drivesExpanded_) {
    const int drives = ScaleForWindow(main_, drivesHeight_);
    Place(drives_, 0, y, width, drives);
    y += drives;
    Place(drivesSplitter_->Handle(), 0, y, width, split);
    y += split;
  } else {
    // When collapsed, the list and its splitter are hidden with zero height and the tabs start
    // right under the title bar.
    Place(drives_, 0, y, width, 0, false);
    Place(drivesSplitter_->Handle(), 0, y, width, 0, false);
  }
  const int bottom = client.bottom - status_->Height();
  Place(tabs_, 0, y, width, bottom - y);
  RECT page{0, y, width, bottom};
  TabCtrl_AdjustRect(tabs_, FALSE, &page);
  // No selection (-1) counts as the Disk Tree page.
  const int chosen = std::max(0, CurrentPage());
  PlaceDiskTreePage(page, chosen == 0);
  for (size_t i = 0; i < pages_.size(); ++i) {
    Place(pages_[i], page.left, page.top, page.right - page.left, page.bottom - page.top,
          chosen == static_cast<int>(i) + 1);
  }
}

void MainFrame::PlaceDiskTreePage(const RECT& page, bool visible) {
  const int height = page.bottom - page.top;
  const int split = ScaleForWindow(main_, kSplitterHeight);
  const int minTree = ScaleForWindow(main_, kMinTreeHeight);
  const int minSearch = ScaleForWindow(main_, kMinSearchHeight);
  // The share is capped to leave minSearch below the splitter, then raised to minTree, so the
  // tree's minimum wins. At height 250: 112 is capped to 250-3-160 = 87, then raised to 100.
  int treeHeight = static_cast<int>(height * treeShare_);
  treeHeight = std::max(minTree, std::min(treeHeight, height - split - minSearch));
  // On a page shorter than minTree plus the splitter, the tree is cut to fit, so the search height
  // never goes negative.
  treeHeight = std::clamp(treeHeight, 0, std::max(0, height - split));
  const int width = page.right - page.left;
  Place(tree_, page.left, page.top, width, treeHeight, visible);
  Place(pageSplitter_->Handle(), page.left, page.top + treeHeight, width, split, visible);
  Place(search_, page.left, page.top + treeHeight + split, width, height - treeHeight - split,
        visible);
}

bool MainFrame::Notify(const NMHDR& header, LRESULT& result) {
  // The toolbar's tooltips and the status bar get the first chance at every notice.
  result = 0;
  if (toolbar_->Notify(header)) return true;
  if (status_->Notify(header)) return true;
  if (header.hwndFrom == tabs_ && header.code == TCN_SELCHANGE) {
    ShowChosenPage();
    return true;
  }
  if (header.hwndFrom == drives_) {
    int item = -1;
    // NM_CLICK on empty space carries iItem -1, so nothing is jumped to.
    if (header.code == NM_CLICK) item = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
    if (header.code == LVN_KEYDOWN &&
        reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_RETURN) {
      item = ListView_GetNextItem(drives_, -1, LVNI_SELECTED);
    }
    if (item >= 0 && onQuickJump) {
      const std::string root = QuickJumpTarget(drives_, item);
      if (!root.empty()) onQuickJump(root);
    }
    // Clicks and key-downs on the list count as handled even when no drive was chosen; its other
    // notices go back to the caller.
    return header.code == NM_CLICK || header.code == LVN_KEYDOWN;
  }
  return false;
}

}  // namespace dv
