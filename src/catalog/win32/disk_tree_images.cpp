/*
 * Draws the disk tree pictures with GDI into one image list, sized for a DPI. CreateDiskTreeImages
 * fills a single strip bitmap, kDiskTreeImageCount cells wide, with the mask colour. It then lets
 * DrawPicture paint each picture into its own cell through a Painter, which scales a 16-unit
 * design grid to the cell size. The strip is added to the list masked on that colour, so the
 * pixels left in it become transparent. A picture index that DrawPicture does not know leaves its
 * cell empty.
 */
#include "catalog/win32/disk_tree_images.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "catalog/disk_tree_model.h"

namespace dv {
namespace {

// This is the strip's background, and ImageList_AddMasked makes every pixel of this colour
// transparent. A picture that drew in exactly this colour would show holes.
constexpr COLORREF kMask = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Draws one picture of the strip in a 16 by 16 design grid, scaled to the
// real cell size. Right and bottom edges are exclusive, as in GDI.
class Painter {
 public:
  // left_ is the x of this picture's cell in the strip, the cell index times the side. For
  // example, cell 3 at 24 pixels starts at x 72.
  Painter(HDC dc, int cell, int size) : dc_(dc), left_(cell * size), size_(size) {}

  // Converts design units to pixels with rounding. At size 24, v = 5 gives lround(7.5) = 8, plus
  // the cell's left edge. Y has no offset because the strip is one row high.
  int X(double v) const { return left_ + static_cast<int>(std::lround(v * size_ / 16.0)); }
  int Y(double v) const { return static_cast<int>(std::lround(v * size_ / 16.0)); }
  // The pen width grows with the picture: 1 pixel below size 24, then size / 16, which gives 1 at
  // 24 and 2 at 32.
  int Width() const { return size_ >= 24 ? size_ / 16 : 1; }

  // Fills without an outline. The brush exists only for this call and is never selected into the
  // DC.
  void Fill(double l, double t, double r, double b, COLORREF colour) const {
    UniqueBrush brush(CreateSolidBrush(colour));
    RECT rc{X(l), Y(t), X(r), Y(b)};
    FillRect(dc_, &rc, brush.get());
  }
  void Box(double l, double t, double r, double b, COLORREF fill, COLORREF edge) const {
    Shape(fill, edge, [&] { Rectangle(dc_, X(l), Y(t), X(r), Y(b)); });
  }
  void RoundBox(double l, double t, double r, double b, double radius, COLORREF fill,
                COLORREF edge) const {
    // RoundRect takes the diameter of the corner ellipse, so the radius is doubled before scaling.
    // A radius of 1.5 at size 16 gives 3 pixels.
    const int d = Y(radius * 2);
    Shape(fill, edge, [&] { RoundRect(dc_, X(l), Y(t), X(r), Y(b), d, d); });
  }
  void Disc(double l, double t, double r, double b, COLORREF fill, COLORREF edge) const {
    Shape(fill, edge, [&] { Ellipse(dc_, X(l), Y(t), X(r), Y(b)); });
  }
  void Poly(std::initializer_list<std::pair<double, double>> points, COLORREF fill,
            COLORREF edge) const {
    std::vector<POINT> p;
    for (const auto& [x, y] : points) p.push_back({X(x), Y(y)});
    Shape(fill, edge, [&] { Polygon(dc_, p.data(), static_cast<int>(p.size())); });
  }
  void Line(double x1, double y1, double x2, double y2, COLORREF colour) const {
    // selected is declared after pen, so it goes out of scope first, before the pen itself is
    // destroyed.
    UniquePen pen(CreatePen(PS_SOLID, Width(), colour));
    SelectedObject selected(dc_, pen.get());
    MoveToEx(dc_, X(x1), Y(y1), nullptr);
    LineTo(dc_, X(x2), Y(y2));
  }

 private:
  // Selects a brush and a pen of the given colours around one GDI drawing call. The selection
  // guards are declared after the objects, so they end before the objects are destroyed.
  template <typename F>
  void Shape(COLORREF fill, COLORREF edge, F&& draw) const {
    UniqueBrush brush(CreateSolidBrush(fill));
    UniquePen pen(CreatePen(PS_SOLID, Width(), edge));
    SelectedObject b(dc_, brush.get());
    SelectedObject p(dc_, pen.get());
    draw();
  }

  HDC dc_;
  int left_;
  int size_;
};

// Three shades of one body: its fill, its outline and a detail colour.
struct Tone {
  COLORREF fill, edge, accent;
};

// A drive case lying flat: body, darker front panel, activity light.
void DriveCase(const Painter& p, double top, const Tone& tone, COLORREF light) {
  // The case is 7 units high from top, and the front strip and the light sit at fixed offsets
  // inside it. A caller moves the whole case with top alone.
  p.RoundBox(1, top, 15, top + 7, 1.5, tone.fill, tone.edge);
  p.Fill(2.5, top + 4, 13.5, top + 5.5, tone.accent);
  p.Fill(11, top + 1.5, 13, top + 3, light);
}

// Unselected and selected shades of the case, shared by Fixed and Network.
constexpr Tone kCaseGrey{RGB(206, 210, 216), RGB(84, 90, 102), RGB(150, 156, 168)};
constexpr Tone kCaseLit{RGB(176, 210, 248), RGB(24, 78, 160), RGB(96, 150, 220)};
constexpr COLORREF kLedGreen = RGB(40, 190, 80);
constexpr COLORREF kLedBright = RGB(90, 255, 120);

void Fixed(const Painter& p, bool selected) {
  DriveCase(p, 4.5, selected ? kCaseLit : kCaseGrey, selected ? kLedBright : kLedGreen);
}

void Floppy(const Painter& p, bool selected) {
  const COLORREF body = selected ? RGB(40, 112, 224) : RGB(46, 64, 148);
  p.Box(2, 1.5, 14, 14.5, body, RGB(16, 26, 78));
  p.Box(5, 1.5, 11, 6, RGB(204, 208, 218), RGB(104, 108, 120));
  p.Fill(8, 2.5, 9.5, 5, RGB(60, 62, 70));
  p.Box(4, 8, 12, 14.5, kWhite, RGB(130, 130, 140));
  p.Line(5.5, 10.5, 10.5, 10.5, RGB(150, 170, 210));
}

// A drive on a network cable; badge adds a mark for the variants.
void Network(const Painter& p, bool selected, int badge) {
  // The case is raised to top 1.5, which leaves the lower rows for the cable and the plug.
  DriveCase(p, 1.5, selected ? kCaseLit : kCaseGrey, selected ? kLedBright : kLedGreen);
  const COLORREF wire = RGB(60, 66, 80);
  p.Fill(7.5, 8.5, 8.5, 12, wire);
  p.Fill(2, 12, 14, 13, wire);
  p.Box(6, 11, 10, 14.5, selected ? RGB(96, 150, 220) : RGB(150, 156, 168), wire);
  if (badge == 1) {  // offline: red cross
    p.Line(11, 10, 15, 14, RGB(210, 30, 30));
    p.Line(15, 10, 11, 14, RGB(210, 30, 30));
  } else if (badge == 2) {  // not tested yet: amber light
    p.Disc(11, 9.5, 15.5, 14, RGB(250, 180, 40), RGB(160, 100, 10));
  }
}

void Cd(const Painter& p, bool selected) {
  // Three nested discs: the outer ring, the tinted data area and the white hub. A short white
  // stroke is the highlight.
  p.Disc(1, 1, 15, 15, RGB(218, 222, 230), RGB(104, 110, 122));
  p.Disc(3.5, 3.5, 12.5, 12.5, selected ? RGB(90, 160, 245) : RGB(178, 196, 226),
         selected ? RGB(40, 100, 200) : RGB(140, 150, 170));
  p.Disc(6, 6, 10, 10, kWhite, RGB(120, 124, 132));
  p.Line(4, 6, 6, 4, kWhite);
}

void Ram(const Painter& p, bool selected) {
  p.Box(1, 3.5, 15, 11, selected ? RGB(48, 190, 100) : RGB(30, 140, 70), RGB(10, 70, 30));
  const COLORREF chip = RGB(36, 38, 46);
  p.Fill(2.5, 5, 5.5, 9, chip);
  p.Fill(6.5, 5, 9.5, 9, chip);
  p.Fill(10.5, 5, 13.5, 9, chip);
  // Six contacts 2.1 units apart along the bottom. The first spans 2 to 3.2 and the last 12.5 to
  // 13.7.
  for (int i = 0; i < 6; ++i) p.Fill(2 + i * 2.1, 11, 3.2 + i * 2.1, 13, RGB(222, 178, 56));
}

void Removable(const Painter& p, bool selected) {
  // The connector is drawn first, so the body's round box, which reaches x 12, covers the
  // connector's left half unit.
  p.Box(11.5, 6, 15, 11, RGB(210, 214, 222), RGB(100, 104, 116));
  p.Fill(12.5, 7.5, 13.5, 8.5, RGB(90, 94, 104));
  p.RoundBox(1, 4.5, 12, 12.5, 1.5, selected ? RGB(56, 150, 240) : RGB(64, 120, 196),
             RGB(24, 56, 112));
  p.Fill(3, 7, 9, 10, selected ? RGB(200, 230, 255) : RGB(170, 200, 235));
}

// A drive of a kind the program has no picture for: a violet case with
// three dots on its front.
void OtherDrive(const Painter& p, bool selected) {
  // The violet shades have the same three roles as a Tone of a drive case.
  const Tone tone = selected ? Tone{RGB(214, 196, 246), RGB(92, 52, 160), RGB(150, 112, 214)}
                             : Tone{RGB(196, 190, 214), RGB(84, 76, 110), RGB(140, 132, 166)};
  p.RoundBox(1, 4.5, 15, 11.5, 1.5, tone.fill, tone.edge);
  const COLORREF dot = selected ? RGB(92, 52, 160) : RGB(70, 64, 96);
  // The three dots lie at x 4 to 6, 7 to 9 and 10 to 12.
  for (int i = 0; i < 3; ++i) p.Fill(4 + i * 3, 7, 6 + i * 3, 9, dot);
}

void Folder(const Painter& p) {
  const COLORREF edge = RGB(168, 118, 28);
  // The back with its tab comes first, then the front panel over the lower part.
  p.Poly({{1, 2.5}, {6, 2.5}, {7.5, 4}, {15, 4}, {15, 13.5}, {1, 13.5}}, RGB(236, 186, 70), edge);
  p.Box(1, 6, 15, 13.5, RGB(250, 212, 108), edge);
}

struct FolderTone {
  COLORREF back, front, edge;
};

// The back with its tab, a white sheet standing out of it, then a slanted front over the sheet.
// The tone gives the blue, orange and green variants.
void OpenFolder(const Painter& p, const FolderTone& tone) {
  p.Poly({{1, 2.5}, {5.5, 2.5}, {7, 4}, {13, 4}, {13, 13.5}, {1, 13.5}}, tone.back, tone.edge);
  p.Box(3, 5, 12, 10, kWhite, RGB(150, 150, 160));
  p.Poly({{4, 7.5}, {15.5, 7.5}, {12.5, 13.5}, {0.5, 13.5}}, tone.front, tone.edge);
}

void Computer(const Painter& p) {
  p.Box(1, 1.5, 15, 11, RGB(70, 76, 88), RGB(30, 32, 38));
  p.Fill(2.5, 3, 13.5, 9.5, RGB(56, 140, 230));
  p.Line(3.5, 4, 6.5, 4, RGB(170, 215, 255));
  p.Fill(6.5, 11, 9.5, 13, RGB(120, 126, 138));
  p.Box(3.5, 13, 12.5, 15, RGB(170, 176, 188), RGB(80, 86, 98));
}

void Document(const Painter& p) {
  p.Poly({{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}}, kWhite, RGB(110, 116, 128));
  p.Poly({{10, 1}, {10, 4}, {13, 4}}, RGB(210, 216, 226), RGB(110, 116, 128));
  for (int i = 0; i < 4; ++i) p.Fill(5, 6.5 + i * 2, 11, 7.5 + i * 2, RGB(150, 170, 210));
}

void Star(const Painter& p) {
  p.Poly({{8, 1},
          {10, 6},
          {15, 6},
          {11, 9.5},
          {12.5, 15},
          {8, 11.5},
          {3.5, 15},
          {5, 9.5},
          {1, 6},
          {6, 6}},
         RGB(250, 200, 40), RGB(170, 110, 10));
}

// A round sign with a white "i".
void Info(const Painter& p, COLORREF fill, COLORREF edge) {
  p.Disc(1, 1, 15, 15, fill, edge);
  p.Fill(7, 3.5, 9, 5.5, kWhite);
  p.Fill(7, 6.5, 9, 12.5, kWhite);
  p.Fill(6, 11.5, 10, 12.5, kWhite);
}

void StopSign(const Painter& p) {
  p.Poly({{5, 0.5}, {11, 0.5}, {15.5, 5}, {15.5, 11}, {11, 15.5}, {5, 15.5}, {0.5, 11}, {0.5, 5}},
         RGB(214, 30, 30), RGB(120, 10, 10));
  p.Fill(3.5, 6.5, 12.5, 9.5, kWhite);
}

// Chooses the drawing for a picture index. Of each normal and selected pair, the selected picture
// differs only in its colours. The offline and untested network pictures reuse the network
// drawing, with the unselected colours and a badge.
void DrawPicture(const Painter& p, int index) {
  switch (index) {
    case kImageFloppy:
    case kImageFloppySelected:
      return Floppy(p, index == kImageFloppySelected);
    case kImageFixed:
    case kImageFixedSelected:
      return Fixed(p, index == kImageFixedSelected);
    case kImageNetwork:
    case kImageNetworkSelected:
      return Network(p, index == kImageNetworkSelected, 0);
    case kImageNetworkOffline:
      return Network(p, false, 1);
    case kImageNetworkUnknown:
      return Network(p, false, 2);
    case kImageCdrom:
    case kImageCdromSelected:
      return Cd(p, index == kImageCdromSelected);
    case kImageRam:
    case kImageRamSelected:
      return Ram(p, index == kImageRamSelected);
    case kImageRemovable:
    case kImageRemovableSelected:
      return Removable(p, index == kImageRemovableSelected);
    case kImageOtherDrive:
    case kImageOtherDriveSelected:
      return OtherDrive(p, index == kImageOtherDriveSelected);
    case kImageFolder:
      return Folder(p);
    case kImageOpenFolderBlue:
      return OpenFolder(p, {RGB(56, 116, 200), RGB(124, 182, 246), RGB(20, 58, 128)});
    case kImageComputer:
      return Computer(p);
    case kImageFavoritesRoot:
      return Star(p);
    case kImageMyDocuments:
      return Document(p);
    case kImagePlaceholder:
      return Info(p, RGB(176, 182, 192), RGB(110, 116, 126));
    case kImageOpenFolderOrange:
      return OpenFolder(p, {RGB(220, 106, 28), RGB(252, 168, 80), RGB(136, 58, 8)});
    case kImageOpenFolderGreen:
      return OpenFolder(p, {RGB(40, 138, 60), RGB(112, 202, 122), RGB(18, 78, 30)});
    case kImageStopSign:
      return StopSign(p);
    case kImageInfoOrange:
      return Info(p, RGB(244, 138, 28), RGB(168, 78, 8));
    case kImageInfoGreen:
      return Info(p, RGB(0, 150, 136), RGB(0, 84, 120));
    // An unknown index draws nothing, so its cell stays in the mask colour and shows as a fully
    // transparent picture.
    default:
      return;
  }
}

}  // namespace

// A DPI below 96 is raised to 96, so the pictures are never smaller than 16 pixels. MulDiv rounds:
// 120 DPI gives 20 and 144 DPI gives 24.
int DiskTreeImageSize(UINT dpi) {
  if (dpi < 96) dpi = 96;
  return MulDiv(16, static_cast<int>(dpi), 96);
}

UniqueImageList CreateDiskTreeImages(UINT dpi) {
  const int size = DiskTreeImageSize(dpi);
  // Room for every picture from the start; no growth is asked for.
  UniqueImageList list(
      ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, kDiskTreeImageCount, 0));
  if (!list) return nullptr;
  WindowDc screen;
  UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
  // The bitmap is made compatible with the screen DC, not with the memory DC. A new memory DC
  // holds only a one-pixel monochrome bitmap, so a bitmap compatible with it would have no colour.
  UniqueBitmap strip(CreateCompatibleBitmap(screen.get(), size * kDiskTreeImageCount, size));
  if (!dc || !strip) return nullptr;
  {
    // The strip's selection guard lives only in this block, so it has ended before
    // ImageList_AddMasked reads the strip.
    SelectedObject selected(dc.get(), strip.get());
    UniqueBrush mask(CreateSolidBrush(kMask));
    RECT all{0, 0, size * kDiskTreeImageCount, size};
    FillRect(dc.get(), &all, mask.get());
    // Each Painter gets cell i, so picture i lands at x = i * size.
    for (int i = 0; i < kDiskTreeImageCount; ++i) DrawPicture(Painter(dc.get(), i, size), i);
  }
  ImageList_AddMasked(list.get(), strip.get(), kMask);
  // A list that did not take the whole strip is given up. The caller gets null rather than a list
  // whose indexes do not match the picture constants.
  if (ImageList_GetImageCount(list.get()) != kDiskTreeImageCount) return nullptr;
  return list;
}

}  // namespace dv
