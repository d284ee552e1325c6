/*
 * Draws the question dialog's pictures with GDI calls instead of bitmaps. DrawQuestionPicture
 * centres a 40 x 45 cell in the given area and, by kind, combines DrawDisc and DrawGlyph or draws
 * a triangle of its own. Each helper creates the brush, pen or font it needs for that one call.
 */
#include "shell/win32/question_pictures.h"

#include "platform/win32/gdi_objects.h"

namespace dv {
namespace {

// A negative height asks for that character height in pixels rather than cell height; DT_VCENTER
// only takes effect together with DT_SINGLELINE.
void DrawGlyph(HDC dc, const RECT& box, const wchar_t* glyph, COLORREF colour, int height) {
  UniqueFont font(CreateFontW(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, L"Tahoma"));
  // selectFont is declared after font, so it goes out of scope first, while the font still exists.
  SelectedObject selectFont(dc, font.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  RECT r = box;
  DrawTextW(dc, glyph, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawDisc(HDC dc, const RECT& box, COLORREF fill, COLORREF rim) {
  UniqueBrush brush(CreateSolidBrush(fill));
  UniquePen pen(CreatePen(PS_SOLID, 2, rim));
  SelectedObject selectBrush(dc, brush.get());
  SelectedObject selectPen(dc, pen.get());
  Ellipse(dc, box.left, box.top, box.right, box.bottom);
}

}  // namespace

void DrawQuestionPicture(HDC dc, const RECT& area, int kind) {
  if (kind < 0 || kind > 3) kind = 1;
  // Centring example: in an area 60 wide starting at x 0, left = 0 + (60 - 40) / 2 = 10. An area
  // smaller than the cell gives a negative offset, so the picture overhangs it equally on both
  // sides.
  const int left = area.left + (area.right - area.left - kPictureWidth) / 2;
  const int top = area.top + (area.bottom - area.top - kPictureHeight) / 2;
  // The figure: a 36-pixel disc or triangle in the middle of the 40 x 45 cell.
  const RECT box{left + 2, top + 4, left + 38, top + 40};
  switch (kind) {
    case 0:
      DrawDisc(dc, box, RGB(32, 96, 200), RGB(16, 48, 120));
      DrawGlyph(dc, box, L"i", RGB(255, 255, 255), 26);
      break;
    case 1:
      DrawDisc(dc, box, RGB(40, 150, 70), RGB(20, 90, 40));
      DrawGlyph(dc, box, L"?", RGB(255, 255, 255), 26);
      break;
    case 2: {
      DrawDisc(dc, box, RGB(200, 32, 32), RGB(120, 16, 16));
      UniquePen pen(CreatePen(PS_SOLID, 5, RGB(255, 255, 255)));
      SelectedObject selectPen(dc, pen.get());
      // The two strokes run across the box inset by 11 on every side, so in the 36-pixel box each
      // stroke covers 14 pixels each way.
      MoveToEx(dc, box.left + 11, box.top + 11, nullptr);
      LineTo(dc, box.right - 11, box.bottom - 11);
      MoveToEx(dc, box.right - 11, box.top + 11, nullptr);
      LineTo(dc, box.left + 11, box.bottom - 11);
      break;
    }
    case 3: {
      // The apex sits at the cell's middle, and the 38-wide base sits on the same bottom line as
      // the discs.
      const POINT corners[] = {{left + 20, top + 4}, {left + 39, top + 40}, {left + 1, top + 40}};
      UniqueBrush brush(CreateSolidBrush(RGB(250, 204, 30)));
      UniquePen pen(CreatePen(PS_SOLID, 2, RGB(150, 110, 0)));
      SelectedObject selectBrush(dc, brush.get());
      SelectedObject selectPen(dc, pen.get());
      Polygon(dc, corners, 3);
      // The glyph box starts 12 lower than the cell, so the mark falls in the wider lower part of
      // the triangle.
      const RECT glyphBox{left, top + 12, left + 40, top + 42};
      DrawGlyph(dc, glyphBox, L"!", RGB(0, 0, 0), 24);
      break;
    }
  }
}

}  // namespace dv
