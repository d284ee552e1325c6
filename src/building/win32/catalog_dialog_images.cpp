/*
 * Builds the two image lists of the drive catalog tree. One copies icons out of the drive image
 * list, in the dialog's picture order and at a scaled 16-pixel size. The other draws the tick-box
 * state pictures itself. Each list's index order is what callers rely on, so a picture is added
 * for every slot even when a source icon cannot be had.
 */
#include "building/win32/catalog_dialog_images.h"

#include <algorithm>
#include <array>

#include "building/catalog_dialog_model.h"
#include "drives/drive_images.h"

namespace dv {
namespace {

constexpr int kSmall = 16;
constexpr COLORREF kMaskColour = RGB(255, 0, 255);

// The drive image list's picture for each of the dialog's.
constexpr std::array<int, kDialogImageCount> kFromDriveImages = {
    kDriveImageFloppy,       kDriveImageFloppyCatalog,
    kDriveImageFixed,        kDriveImageFixedCatalog,
    kDriveImageNetwork,      kDriveImageNetworkOwnCatalog,
    kDriveImageUnknown,      kDriveImageNetworkRemoteCatalog,
    kDriveImageCdrom,        kDriveImageCdromCatalog,
    kDriveImageRam,          kDriveImageRamCatalog,
    kDriveImageRemovable,    kDriveImageRemovableCatalog,
    kDriveImageUnknown,      kDriveImageUnknownCatalog,
    kDriveImageFixedCatalog,  // the root, "Catalog database"
    kDriveImageFixed,         // "Fixed drives"
    kDriveImageNetwork,       // "Network drives"
    kDriveImageRemovable,     // "Removable drives"
};

}  // namespace

UniqueImageList MakeCatalogDialogImages(HWND window, HIMAGELIST driveImages) {
  // Without a source list there is nothing to copy; the empty list lets the tree go without
  // pictures.
  if (!driveImages) return {};
  const int size = ScaleForWindow(window, kSmall);
  UniqueImageList list(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, kDialogImageCount, 0));
  if (!list) return {};
  // Pictures are appended with index -1 in array order, so dialog picture n ends up at index n of
  // the new list.
  for (int from : kFromDriveImages) {
    const UniqueIcon icon(ImageList_GetIcon(driveImages, from, ILD_NORMAL));
    // Added even when missing, so the indexes stay in step.
    ImageList_ReplaceIcon(list.get(), -1,
                          icon ? icon.get() : LoadIconW(nullptr, MAKEINTRESOURCEW(32512)));
  }
  return list;
}

UniqueImageList MakeTickImages(HWND window) {
  const int size = ScaleForWindow(window, kSmall);
  UniqueImageList list(ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 3, 0));
  if (!list) return {};
  const WindowDc screen(nullptr);
  // The box takes 13/16 of the image and is centred: at size 16, box = 13 and at = 1.
  const int box = size * 13 / 16, at = (size - box) / 2;
  for (int image = 0; image < 3; ++image) {
    const UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    // The bitmap is made compatible with the screen DC, not the fresh memory DC, which would only
    // give a monochrome bitmap.
    const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), size, size));
    {
      const SelectedObject selected(dc.get(), bitmap.get());
      const UniqueBrush mask(CreateSolidBrush(kMaskColour));
      RECT r{0, 0, size, size};
      FillRect(dc.get(), &r, mask.get());
      // Image 0 stays all mask colour, so it shows nothing (the root and the groups); 1 is the
      // empty box; 2 adds the tick.
      if (image > 0) {
        // A white box with a dark edge; the tick drawn in two strokes.
        const UniqueBrush white(CreateSolidBrush(RGB(255, 255, 255)));
        const UniquePen edge(CreatePen(PS_SOLID, 1, RGB(0x40, 0x40, 0x40)));
        const SelectedObject brush(dc.get(), white.get());
        const SelectedObject pen(dc.get(), edge.get());
        Rectangle(dc.get(), at, at, at + box, at + box);
      }
      if (image == 2) {
        // At size 16 the pen is max(2, 2) = 2 wide and the tick runs from (3, 7) through (6, 10)
        // to (11, 4).
        const UniquePen tick(CreatePen(PS_SOLID, std::max(2, size / 8), RGB(0, 0, 0x80)));
        const SelectedObject pen(dc.get(), tick.get());
        MoveToEx(dc.get(), at + box / 5, at + box / 2, nullptr);
        LineTo(dc.get(), at + box * 2 / 5, at + box * 3 / 4);
        LineTo(dc.get(), at + box * 4 / 5, at + box / 4);
      }
    }
    // Every pixel left in the mask colour becomes transparent.
    ImageList_AddMasked(list.get(), bitmap.get(), kMaskColour);
  }
  return list;
}

}  // namespace dv
