/*
 * Fills the drive quick-jump list view from the drive table and maps a clicked item back to its
 * root. FillDriveList sets the busy state, re-reads the catalog service settings, attaches the
 * image list, builds the items and then calls ShowDriveListItems to insert them. QuickJumpTarget
 * reads an item's caption back and turns it into a root path.
 */
#include "drives/win32/drive_list_view.h"

#include <commctrl.h>

#include "platform/win32/wide.h"

namespace dv {

void ShowDriveListItems(HWND listView, const std::vector<DriveListItem>& items) {
  // The selected index has to be read before the items are deleted, because afterwards there is no
  // selection left to read.
  const int previous = ListView_GetNextItem(listView, -1, LVNI_SELECTED);
  // Redrawing stays off for the whole delete-and-insert pass, and it is turned back on and the
  // list repainted once at the end.
  SendMessageW(listView, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(listView);
  for (size_t i = 0; i < items.size(); ++i) {
    std::wstring text = Wide(items[i].caption);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    item.iItem = static_cast<int>(i);
    // The list view copies the text during the send, so text only has to outlive this iteration.
    item.pszText = text.data();
    item.iImage = items[i].image;
    item.stateMask = LVIS_OVERLAYMASK;
    // The overlay bits show the catalog dot registered under kCatalogOverlay; a value of 0 clears
    // any overlay.
    item.state = items[i].overlay ? INDEXTOOVERLAYMASK(kCatalogOverlay) : 0;
    SendMessageW(listView, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  const int position = ReselectPosition(previous, static_cast<int>(items.size()));
  if (position >= 0) {
    ListView_SetItemState(listView, position, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
  }
  SendMessageW(listView, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(listView, nullptr, TRUE);
}

void FillDriveList(HWND listView, const DriveTable& drives, CatalogLookup& catalogs,
                   const Win32DriveImages& images, InventoryHooks& hooks) {
  InventoryBusyScope busy(hooks);
  hooks.ReloadCatalogServiceSettings();
  // The image list must be attached before the items are inserted, so that their image indexes
  // resolve.
  ListView_SetImageList(listView, images.Handle(), LVSIL_NORMAL);
  ShowDriveListItems(listView, BuildDriveList(drives, catalogs, images));
}

std::string QuickJumpTarget(HWND listView, int position) {
  if (position < 0 || position >= ListView_GetItemCount(listView)) return {};
  wchar_t buffer[512] = {};
  LVITEMW item = {};
  item.iSubItem = 0;
  item.pszText = buffer;
  item.cchTextMax = 512;
  // A caption longer than the 512-character buffer comes back cut short.
  SendMessageW(listView, LVM_GETITEMTEXTW, static_cast<WPARAM>(position),
               reinterpret_cast<LPARAM>(&item));
  return QuickJumpRoot(Narrow(buffer));
}

}  // namespace dv
