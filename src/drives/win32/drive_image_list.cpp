/*
 * Builds the drive image list. Twenty-two 32-pixel pictures are drawn with GDI side by side on one
 * strip bitmap with a magenta background, and the strip is added as masked images so that magenta
 * becomes transparent. Cell offsets all drawing into one picture's column. Pencils keeps a brush
 * and pen selected for a single shape. Draw composes each picture from shape helpers. The
 * constructor registers the catalog dot picture as an overlay, which the list view uses.
 * AppendIcon appends icons from disc files after the standard pictures.
 */
#include "drives/win32/drive_image_list.h"

#include <shellapi.h>

#include <array>

#include "platform/win32/error_mode.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/wide.h"

namespace dv {
namespace {

constexpr int kSize = 32;
// Anything painted in this colour turns transparent when the strip is added with
// ImageList_AddMasked. Disc uses it to punch the centre hole.
constexpr COLORREF kMaskColour = RGB(255, 0, 255);
constexpr COLORREF kGreen = RGB(0, 176, 64);
constexpr COLORREF kBlue = RGB(32, 96, 224);
constexpr COLORREF kGrey = RGB(150, 150, 150);

// A fill and a one-pixel edge selected for one shape.
class Pencils {
 public:
  Pencils(HDC dc, COLORREF fill, COLORREF edge)
      : brush_(CreateSolidBrush(fill)),
        pen_(CreatePen(PS_SOLID, 1, edge)),
        selectedBrush_(dc, brush_.get()),
        selectedPen_(dc, pen_.get()) {}

 private:
  UniqueBrush brush_;
  UniquePen pen_;
  // The selections are declared after the brush and pen, so they are destroyed first and the GDI
  // objects outlive their selection into the DC.
  SelectedObject selectedBrush_;
  SelectedObject selectedPen_;
};

// Drawing on one cell of the strip of pictures.
class Cell {
 public:
  // index picks the column: index 3 starts at x = 96, and every other coordinate is local to the
  // 32-pixel cell.
  Cell(HDC dc, int index) : dc_(dc), x_(index * kSize) {}

  void Box(int l, int t, int r, int b, COLORREF fill, COLORREF edge) const {
    const Pencils pencils(dc_, fill, edge);
    Rectangle(dc_, x_ + l, t, x_ + r, b);
  }
  void Round(int l, int t, int r, int b, COLORREF fill, COLORREF edge) const {
    const Pencils pencils(dc_, fill, edge);
    Ellipse(dc_, x_ + l, t, x_ + r, b);
  }
  void Line(int x1, int y1, int x2, int y2, COLORREF colour, int width) const {
    const UniquePen pen(CreatePen(PS_SOLID, width, colour));
    const SelectedObject selected(dc_, pen.get());
    MoveToEx(dc_, x_ + x1, y1, nullptr);
    LineTo(dc_, x_ + x2, y2);
  }
  void Text(const wchar_t* text, int l, int t, int r, int b, COLORREF colour) const {
    // Pixels, not points: the strip is drawn at a fixed size.
    const UniqueFont font(
        CreateFontW(22, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    const SelectedObject selected(dc_, font.get());
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, colour);
    RECT rc{x_ + l, t, x_ + r, b};
    DrawTextW(dc_, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }

 private:
  HDC dc_;
  int x_;
};

// at shifts the dot left. With at = 0 the dot spans x 20..31; with at = 11 it spans 9..20, just
// left of a default dot.
void Dot(const Cell& c, COLORREF colour, int at = 0) {
  c.Round(20 - at, 20, 31 - at, 31, colour, RGB(0, 64, 0));
}

void Floppy(const Cell& c) {
  c.Box(5, 4, 27, 28, RGB(40, 60, 140), RGB(10, 20, 60));
  c.Box(10, 4, 22, 12, RGB(200, 200, 210), RGB(90, 90, 100));
  c.Box(8, 17, 24, 28, RGB(250, 250, 250), RGB(120, 120, 120));
}

void HardDisk(const Cell& c) {
  c.Box(2, 11, 30, 23, RGB(190, 190, 196), RGB(70, 70, 80));
  c.Box(3, 19, 29, 22, RGB(130, 130, 140), RGB(130, 130, 140));
  c.Box(23, 14, 27, 17, RGB(60, 220, 60), RGB(20, 100, 20));
}

void NetworkDrive(const Cell& c) {
  c.Box(4, 4, 28, 15, RGB(190, 190, 196), RGB(70, 70, 80));
  c.Box(21, 7, 25, 10, RGB(60, 220, 60), RGB(20, 100, 20));
  c.Line(16, 15, 16, 25, RGB(40, 40, 40), 2);
  c.Line(4, 25, 28, 25, RGB(40, 40, 40), 2);
}

void CrossedOut(const Cell& c) {
  c.Line(5, 5, 27, 27, RGB(220, 0, 0), 3);
  c.Line(27, 5, 5, 27, RGB(220, 0, 0), 3);
}

void Question(const Cell& c, int top) {
  c.Text(L"?", 4, top, 28, top + 20, RGB(200, 0, 0));
}

void Disc(const Cell& c) {
  c.Round(3, 3, 29, 29, RGB(210, 215, 225), RGB(90, 90, 110));
  c.Round(8, 8, 24, 24, RGB(170, 200, 235), RGB(150, 170, 200));
  c.Round(13, 13, 19, 19, kMaskColour, RGB(90, 90, 110));
}

void RamDisk(const Cell& c) {
  c.Box(2, 10, 30, 22, RGB(20, 120, 60), RGB(0, 60, 20));
  for (int x = 5; x < 27; x += 6) c.Box(x, 12, x + 4, 18, RGB(30, 30, 30), RGB(0, 0, 0));
  for (int x = 4; x < 29; x += 3) c.Line(x, 22, x, 25, RGB(210, 170, 40), 1);
}

void Removable(const Cell& c) {
  c.Box(4, 11, 23, 23, RGB(60, 60, 70), RGB(20, 20, 30));
  c.Box(23, 13, 30, 21, RGB(200, 200, 200), RGB(110, 110, 110));
  c.Box(25, 15, 27, 17, RGB(60, 60, 60), RGB(60, 60, 60));
}

// Shapes are drawn in order, so later ones paint over earlier ones and the dot always ends up on
// top. An index that matches no case keeps the plain mask background.
void Draw(const Cell& c, int index) {
  switch (index) {
    case kDriveImageFloppyCatalog:
      Floppy(c), Dot(c, kGreen);
      break;
    case kDriveImageFloppy:
      Floppy(c);
      break;
    case kDriveImageFixedCatalog:
      HardDisk(c), Dot(c, kGreen);
      break;
    case kDriveImageFixed:
      HardDisk(c);
      break;
    case kDriveImageNetwork:
      NetworkDrive(c);
      break;
    case kDriveImageNetworkOffline:
      NetworkDrive(c), CrossedOut(c);
      break;
    case kDriveImageNetworkOwnCatalog:
      NetworkDrive(c), Dot(c, kGreen);
      break;
    case kDriveImageNetworkOwnCatalogOffline:
    // The own-catalog and remote-catalog offline pictures are drawn the same.
    case kDriveImageNetworkRemoteCatalogOffline:
      NetworkDrive(c), CrossedOut(c), Dot(c, kGrey);
      break;
    case kDriveImageCdromCatalog:
      Disc(c), Dot(c, kGreen);
      break;
    case kDriveImageCdrom:
      Disc(c);
      break;
    case kDriveImageRamCatalog:
      RamDisk(c), Dot(c, kGreen);
      break;
    case kDriveImageRam:
      RamDisk(c);
      break;
    case kDriveImageRemovableCatalog:
      Removable(c), Dot(c, kGreen);
      break;
    case kDriveImageRemovable:
      Removable(c);
      break;
    case kDriveImageUnknownCatalog:
      HardDisk(c), Question(c, 0), Dot(c, kGreen);
      break;
    case kDriveImageUnknown:
      HardDisk(c), Question(c, 0);
      break;
    case kDriveImageNetworkUntested:
      NetworkDrive(c), Question(c, 6);
      break;
    case kDriveImageNetworkRemoteCatalogUntested:
      NetworkDrive(c), Question(c, 6), Dot(c, kBlue, 11), Dot(c, kGreen);
      break;
    // This lone dot is the picture that the constructor registers as the catalog overlay.
    case kDriveImageCatalogDot:
      Dot(c, kGreen);
      break;
    case kDriveImageNetworkRemoteCatalog:
      NetworkDrive(c), Dot(c, kBlue);
      break;
    case kDriveImageNetworkOwnCatalogUntested:
      NetworkDrive(c), Question(c, 6), Dot(c, kGreen);
      break;
  }
}

// All standard pictures side by side in one bitmap, the background in the
// mask colour.
UniqueBitmap DrawStrip() {
  const WindowDc screen;
  const UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
  UniqueBitmap strip(CreateCompatibleBitmap(screen.get(), kSize * kStandardDriveImageCount, kSize));
  // If the DC or the bitmap cannot be made, the result is null and the list is left with no
  // standard pictures.
  if (!dc || !strip) return nullptr;
  const SelectedObject selected(dc.get(), strip.get());
  const UniqueBrush background(CreateSolidBrush(kMaskColour));
  RECT all{0, 0, kSize * kStandardDriveImageCount, kSize};
  FillRect(dc.get(), &all, background.get());
  // A temporary Cell is made for each index i, so picture i lands at x = i * 32.
  for (int i = 0; i < kStandardDriveImageCount; ++i) Draw(Cell(dc.get(), i), i);
  // selected is destroyed on return, so the bitmap leaves the DC before the caller adds it to the
  // list.
  return strip;
}

}  // namespace

Win32DriveImages::Win32DriveImages()
    : list_(ImageList_Create(kSize, kSize, ILC_COLOR24 | ILC_MASK, kStandardDriveImageCount, 4)) {
  if (!list_) return;
  // The list copies the strip; the bitmap must be out of any DC by then.
  if (const UniqueBitmap strip = DrawStrip()) {
    ImageList_AddMasked(list_.get(), strip.get(), kMaskColour);
  }
  // The overlay is set even when the strip failed.
  ImageList_SetOverlayImage(list_.get(), kDriveImageCatalogDot, kCatalogOverlay);
  // This is the count actually added, not the constant: it is 0 if the strip could not be drawn.
  standardCount_ = ImageList_GetImageCount(list_.get());
}

int Win32DriveImages::Count() const {
  return list_ ? ImageList_GetImageCount(list_.get()) : 0;
}

int Win32DriveImages::AppendIcon(const IconSource& icon) {
  if (!list_) return -1;
  QuietErrorMode quiet;
  const HICON extracted = ExtractIconW(GetModuleHandleW(nullptr), Wide(icon.file).c_str(),
                                       static_cast<UINT>(icon.index));
  // ExtractIcon gives 1 for a file that is not an icon source at all.
  if (!extracted || extracted == reinterpret_cast<HICON>(1)) return -1;
  const UniqueIcon loaded(extracted);
  // ImageList_AddIcon copies the icon, so loaded can destroy its handle on return. The result is
  // the new image's index, or -1.
  return ImageList_AddIcon(list_.get(), loaded.get());
}

}  // namespace dv
