#pragma once
// The pictures of the drive catalog dialog's tree: the drive and group
// pictures (taken from the drive image list, at the tree's small size) and
// the tick boxes.

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include "platform/win32/gdi_objects.h"

namespace dv {

// State images of the tree: 0 none (the root and the groups).
inline constexpr UINT kTickImageUnticked = 1;
inline constexpr UINT kTickImageTicked = 2;

// The dialog's pictures in the order of DialogImage; null when driveImages is.
UniqueImageList MakeCatalogDialogImages(HWND window, HIMAGELIST driveImages);
UniqueImageList MakeTickImages(HWND window);

}  // namespace dv
