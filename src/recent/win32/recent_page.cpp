/*
 * Builds one tab of the recent lists: a strip with a date filter and one or two buttons above a
 * ShellFolderList of the Recent folder's shortcuts. The list calls back into the page to prefetch
 * targets, to decide which items to keep using the shared ShortcutCache and the current filter,
 * and to pick icons. The page lays out the strip, forwards notifications and the folder-change
 * message to the list, and reports the selected target path and row count through hooks_.
 */
#include "recent/win32/recent_page.h"

#include <commctrl.h>
#include <shellapi.h>

#include "platform/file_system.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/wide.h"
#include "recent/recent_list.h"
#include "recent/shared_icon.h"

namespace dv {
namespace {

enum ControlId : int { kChoicesId = 101, kFirstButtonId, kSecondButtonId, kListId };

constexpr int kStripHeight = 28;

// Children start at zero size; Layout places them on the first WM_SIZE.
HWND MakeChild(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, int id) {
  const HWND child = CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                     parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                     GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
  return child;
}

}  // namespace

RecentPage::RecentPage(HWND parent, RecentListKind kind, ShortcutReader& reader,
                       ShortcutCache& cache, RecentPageHooks& hooks)
    : kind_(kind), reader_(reader), cache_(cache), hooks_(hooks) {
  WindowPlacement placement;
  placement.style = WS_CHILD | WS_CLIPCHILDREN;
  placement.exStyle = WS_EX_CONTROLPARENT;
  placement.parent = parent;
  Create(WindowClass{.name = L"DvRecentPage",
                     .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
         placement);
  const HWND page = Handle();
  label_ = MakeChild(page, L"STATIC", L"Filter by Date", SS_LEFT | SS_CENTERIMAGE, 0);
  choices_ =
      MakeChild(page, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, kChoicesId);
  // Rows are added in kDateChoiceTexts order, so a row index maps back through DateChoiceAt and a
  // DateChoice casts to its row.
  for (const auto text : kDateChoiceTexts) {
    SendMessageW(choices_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  }
  SendMessageW(choices_, CB_SETCURSEL, 0, 0);
  const bool folders = kind_ == RecentListKind::kFolders;
  firstButton_ = MakeChild(page, WC_BUTTONW, folders ? L"Explore" : L"Open",
                           BS_PUSHBUTTON | WS_TABSTOP, kFirstButtonId);
  if (folders) {
    secondButton_ =
        MakeChild(page, WC_BUTTONW, L"Search ...", BS_PUSHBUTTON | WS_TABSTOP, kSecondButtonId);
  }
  list_ = std::make_unique<ShellFolderList>(page, kListId);
  // Handing every item that was read to Prefetch in one batch lets later Keep and iconOf calls be
  // answered from the cache while the write dates still match.
  list_->onItemsRead = [this](const std::vector<ShellItem>& items) {
    std::vector<std::pair<std::string, ItemDate>> shortcuts;
    shortcuts.reserve(items.size());
    for (const ShellItem& item : items) shortcuts.emplace_back(item.path, item.date);
    cache_.Prefetch(shortcuts);
  };
  list_->keepItem = [this](const ShellItem& item) { return Keep(item); };
  list_->iconOf = [this](const ShellItem& item) {
    const auto shortcut = cache_.Read(item.path, item.date);
    // A shortcut with a shared icon key takes its icon from typeIcons_; otherwise, or when the
    // shortcut cannot be read, the item's own icon index is used.
    const auto key = shortcut ? SharedIconKey(*shortcut) : std::nullopt;
    return key ? typeIcons_.IconOf(*key) : IconIndexOf(item);
  };
  list_->onActivate = [this](const ShellItem& item) { Activated(item); };
  list_->onChanged = [this] {
    if (IsWindowVisible(Handle())) ShowStatus();
  };
  list_->onColumnClick = [this](RecentColumn column) {
    // A header click derives the new sort from the current sort and the clicked column.
    list_->Sort(SortAfterHeaderClick(list_->CurrentSort(), column));
  };
}

RecentPage::~RecentPage() {
  list_.reset();  // the watching thread stops before the window goes
  DestroyOwnWindow();
}

void RecentPage::Start(const std::string& folder) {
  // A new root resets the filter to its default and the combo box to its first row, which keeps
  // the two consistent.
  filter_ = {};
  SendMessageW(choices_, CB_SETCURSEL, 0, 0);
  list_->SetRoot(folder);
}

void RecentPage::FollowChanges() {
  list_->SetAutoRefresh(true);
  RecentSort sort = list_->CurrentSort();
  sort.direction = SortDirection::kDescending;
  list_->Sort(sort);
}

bool RecentPage::Keep(const ShellItem& item) {
  // The read goes through the cache, so an unchanged shortcut costs only a map lookup; the filter
  // judges the target, the item's date and the time taken from hooks_.
  const auto shortcut = cache_.Read(item.path, item.date);
  return AcceptRecentItem(kind_, filter_, shortcut, item.date, hooks_.Now());
}

void RecentPage::PickDateChoice(DateChoice choice) {
  SendMessageW(choices_, CB_SETCURSEL, static_cast<WPARAM>(choice), 0);
  // The filter is built from the current time at the moment of choosing.
  filter_ = ChooseDateFilter(kind_, choice, hooks_.Now());
  // The items and their shortcuts are known: only the filter changed.
  list_->Refilter();
  ShowStatus();
}

std::optional<ShortcutTarget> RecentPage::SelectedShortcut() {
  const ShellItem* item = list_->Selected();
  if (!item) return std::nullopt;
  // The result is empty when nothing is selected, and also when the shortcut cannot be read.
  return cache_.Read(item->path, item->date);
}

void RecentPage::ShowStatus() {
  // With no readable selection the shown path is left as it was, while the counter is updated
  // every time.
  if (const auto shortcut = SelectedShortcut()) hooks_.ShowPath(shortcut->targetPath);
  hooks_.SetCounter(RecentCountText(kind_, list_->RowCount()));
}

void RecentPage::ExploreSelected() {
  const auto shortcut = SelectedShortcut();
  // Shortcuts without a file-system target, such as virtual folders, cannot be explored.
  if (!shortcut || shortcut->targetPath.empty()) return;
  const WaitCursor busy;
  hooks_.ExploreFolder(shortcut->targetPath);
}

void RecentPage::SearchSelected() {
  const ShellItem* item = list_->Selected();
  if (!item) return;
  // Unlike Explore, Search resolves the shortcut, so a moved target is still found; this may be
  // slow, and a failure only beeps.
  const auto path = reader_.ResolveTargetPath(item->path);
  if (!path) {
    hooks_.Beep();
    return;
  }
  const WaitCursor busy;
  hooks_.SearchFilesInFolder(*path);
}

void RecentPage::OpenSelected() {
  const ShellItem* item = list_->Selected();
  // Folders, and items without an ID list, are not opened here.
  if (!item || item->isFolder || !IdListOf(*item)) return;
  hooks_.HideForOpen();
  const std::wstring folder = Wide(FolderOf(item->path));
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // SEE_MASK_INVOKEIDLIST runs the item from its ID list rather than from a path; the item's
  // folder becomes the working directory when it is known.
  info.fMask = SEE_MASK_INVOKEIDLIST;
  info.hwnd = Handle();
  info.lpIDList = const_cast<ITEMIDLIST*>(IdListOf(*item));
  info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);
}

void RecentPage::Activated(const ShellItem&) {
  if (kind_ == RecentListKind::kFolders) {
    ExploreSelected();
  } else {
    OpenSelected();
  }
}

void RecentPage::Layout() {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int width = client.right;
  // For example, at a scale of 200 the strip is 56 pixels high, the controls' row is 44 and their
  // top is 6, which centres them in the strip.
  const int strip = ScaleForWindow(Handle(), kStripHeight);
  const int gap = ScaleForWindow(Handle(), 6);
  const int row = strip - 2 * ScaleForWindow(Handle(), 3);
  const int top = ScaleForWindow(Handle(), 3);
  int x = gap;
  const int labelWidth = ScaleForWindow(Handle(), 80);
  MoveWindow(label_, x, top, labelWidth, row, TRUE);
  x += labelWidth;
  const int choicesWidth = ScaleForWindow(Handle(), 110);
  // A combo box's height includes its drop-down, hence the 200 designed pixels.
  MoveWindow(choices_, x, top, choicesWidth, ScaleForWindow(Handle(), 200), TRUE);
  x += choicesWidth + 2 * gap;
  const int buttonWidth = ScaleForWindow(Handle(), 80);
  MoveWindow(firstButton_, x, top, buttonWidth, row, TRUE);
  x += buttonWidth + gap;
  if (secondButton_) MoveWindow(secondButton_, x, top, buttonWidth, row, TRUE);
  // The list takes all the space below the strip, and a very short page gives it a height of zero
  // rather than a negative one.
  MoveWindow(list_->Handle(), 0, strip, width, std::max<int>(0, client.bottom - strip), TRUE);
}

void RecentPage::FollowScheme(const SchemeFollower& scheme) {
  scheme_ = &scheme;
  scheme.ColourDataControl(list_->Handle());
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT RecentPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  if (scheme_ && scheme_->Answer(Handle(), message, wParam, lParam, answer)) return answer;
  switch (message) {
    case WM_SIZE:
      Layout();
      if (IsWindowVisible(Handle())) ShowStatus();
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == kChoicesId && code == CBN_SELCHANGE) {
        const int row = static_cast<int>(SendMessageW(choices_, CB_GETCURSEL, 0, 0));
        // CB_GETCURSEL gives the selected row, which DateChoiceAt maps back to a choice.
        PickDateChoice(DateChoiceAt(row));
      } else if (id == kFirstButtonId && code == BN_CLICKED) {
        if (kind_ == RecentListKind::kFolders) {
          ExploreSelected();
        } else {
          OpenSelected();
        }
      } else if (id == kSecondButtonId && code == BN_CLICKED) {
        SearchSelected();
      }
      return 0;
    }
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (list_ && list_->Notify(*reinterpret_cast<NMHDR*>(lParam), result)) return result;
      break;
    }
    case ShellFolderList::kFolderChangedMessage:
      if (list_) list_->OnFolderChanged();
      return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace dv
