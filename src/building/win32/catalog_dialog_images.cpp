#include "building/win32/catalog_dialog_images.h"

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
  if (!driveImages) return {};
  const int size = ScaleForWindow(window, kSmall);
  UniqueImageList list(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, kDialogImageCount, 0));
  if (!list) return {};
  for (int from : kFromDriveImages) {
    const UniqueIcon icon(ImageList_GetIcon(driveImages, from, ILD_NORMAL));
    // Added even when missing, so the indexes stay in step.
    ImageList_ReplaceIcon(list.get(), -1, icon ? icon.get() : LoadIconW(nullptr, MAKEINTRESOURCEW(32512)));
  }
  return list;
}

UniqueImageList MakeTickImages(HWND window) {
  const int size = ScaleForWindow(window, kSmall);
  UniqueImageList list(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 3, 0));
  if (!list) return {};
  const WindowDc screen(nullptr);
  for (UINT state : {0u, static_cast<UINT>(DFCS_BUTTONCHECK),
                     static_cast<UINT>(DFCS_BUTTONCHECK | DFCS_CHECKED)}) {
    const UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), size, size));
    {
      const SelectedObject selected(dc.get(), bitmap.get());
      RECT r{0, 0, size, size};
      const UniqueBrush mask(CreateSolidBrush(kMaskColour));
      FillRect(dc.get(), &r, mask.get());
      if (state != 0) {
        InflateRect(&r, -2, -2);
        DrawFrameControl(dc.get(), &r, DFC_BUTTON, state | DFCS_FLAT);
      }
    }
    ImageList_AddMasked(list.get(), bitmap.get(), kMaskColour);
  }
  return list;
}

}  // namespace dv
