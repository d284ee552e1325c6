#pragma once
// The 27 small pictures of the disk tree, the search
// results and the status bar (indexes in disk_tree_model.h), drawn with GDI.

#include "platform/win32/gdi_objects.h"

namespace dv {

// Side of a picture at a DPI: 16 pixels at 96 DPI.
int DiskTreeImageSize(UINT dpi);

// The pictures at 16 by 16 pixels scaled for dpi. Null only when the system
// refuses the bitmaps.
UniqueImageList CreateDiskTreeImages(UINT dpi = 96);

}  // namespace dv
