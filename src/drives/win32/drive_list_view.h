#pragma once
// ListViewDrives, the "Root Folder Quick Jump" list: a list view in icon
// mode over the drive image list.

#include <windows.h>

#include <string>
#include <vector>

#include "drives/catalog_lookup.h"
#include "drives/drive_list.h"
#include "drives/win32/drive_image_list.h"

namespace dv {

// Puts the items into the list view, keeping the selected position while
// it still exists.
void ShowDriveListItems(HWND listView, const std::vector<DriveListItem>& items);

// The whole refill: busy pointer, the catalog service settings re-read,
// the items built from the drive table.
void FillDriveList(HWND listView, const DriveTable& drives, CatalogLookup& catalogs,
                   const Win32DriveImages& images, InventoryHooks& hooks);

// "X:\" of the item at position, for the quick jump; empty when none.
std::string QuickJumpTarget(HWND listView, int position);

}  // namespace dv
