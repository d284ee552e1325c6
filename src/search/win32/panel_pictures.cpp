/*
 * Draws the panel's small pictures with GDI, sized from the box each call is given: a magnifying
 * glass, a lamp in one of three colours with a glint, a filled triangle, and a flat toggle button
 * with an optional image and a caption. Pens and brushes are made for each call, owned by Unique
 * wrappers and selected through SelectedObject, and the inner scopes end one selection before the
 * next is made.
 */
#include "search/win32/panel_pictures.h"

#include <algorithm>

#include "platform/win32/gdi_objects.h"

namespace dv::search_panel {
namespace {

// Scales each channel toward black: 200 at 40 percent becomes 120.
COLORREF Darker(COLORREF c, int percent) {
  const auto f = [percent](int v) { return v * (100 - percent) / 100; };
  return RGB(f(GetRValue(c)), f(GetGValue(c)), f(GetBValue(c)));
}

// Moves each channel toward white: 100 at 60 percent becomes 100 + 155 * 60 / 100 = 193.
COLORREF Lighter(COLORREF c, int percent) {
  const auto f = [percent](int v) { return v + (255 - v) * percent / 100; };
  return RGB(f(GetRValue(c)), f(GetGValue(c)), f(GetBValue(c)));
}

void FillBox(HDC dc, const RECT& r, COLORREF colour) {
  UniqueBrush brush(CreateSolidBrush(colour));
  FillRect(dc, &r, brush.get());
}

}  // namespace

// For a 16 pixel box the pen is 2 and the lens 10 across. The handle runs from (8, 8) to (14, 14)
// and is drawn first, so the lens covers its inner end.
void DrawFindPicture(HDC dc, const RECT& box) {
  const int size = std::min(box.right - box.left, box.bottom - box.top);
  const int pen = std::max(1, size / 8);
  const int glass = size * 5 / 8;
  const int x = box.left, y = box.top;
  UniquePen handlePen(CreatePen(PS_SOLID, pen + 1, RGB(90, 60, 30)));
  {
    SelectedObject p(dc, handlePen.get());
    MoveToEx(dc, x + glass - pen, y + glass - pen, nullptr);
    LineTo(dc, x + size - pen, y + size - pen);
  }
  UniquePen rimPen(CreatePen(PS_SOLID, pen, RGB(40, 70, 120)));
  UniqueBrush lens(CreateSolidBrush(RGB(215, 235, 255)));
  SelectedObject p(dc, rimPen.get());
  SelectedObject b(dc, lens.get());
  Ellipse(dc, x + 1, y + 1, x + glass + 1, y + glass + 1);
}

void DrawLamp(HDC dc, const RECT& box, Lamp lamp) {
  COLORREF colour = RGB(30, 170, 60);
  if (lamp == Lamp::kOrange) colour = RGB(245, 145, 20);
  if (lamp == Lamp::kRed) colour = RGB(215, 35, 35);
  // The lamp is the largest square centred in the box: a 20 by 12 box gives a 12 pixel circle set
  // 4 pixels in.
  const int size = std::min(box.right - box.left, box.bottom - box.top);
  const int x = box.left + (box.right - box.left - size) / 2;
  const int y = box.top + (box.bottom - box.top - size) / 2;
  UniquePen rim(CreatePen(PS_SOLID, 1, Darker(colour, 40)));
  UniqueBrush fill(CreateSolidBrush(colour));
  {
    SelectedObject p(dc, rim.get());
    SelectedObject b(dc, fill.get());
    Ellipse(dc, x, y, x + size, y + size);
  }
  // A glint makes it read as a light.
  const int g = std::max(2, size / 3);
  UniqueBrush glint(CreateSolidBrush(Lighter(colour, 60)));
  // A null pen draws the glint without an outline.
  UniquePen none(CreatePen(PS_NULL, 0, 0));
  SelectedObject p(dc, none.get());
  SelectedObject b(dc, glint.get());
  Ellipse(dc, x + size / 4, y + size / 5, x + size / 4 + g, y + size / 5 + g);
}

void DrawStripArrow(HDC dc, const RECT& box, bool down) {
  const int w = box.right - box.left, h = box.bottom - box.top;
  // In a 12 pixel box, half is 4 and the centre is (6, 6): pointing down gives (2, 4), (10, 4),
  // (6, 9), and pointing up gives (2, 8), (10, 8), (6, 3).
  const int half = std::max(2, std::min(w, h) / 3);
  const int cx = box.left + w / 2, cy = box.top + h / 2;
  POINT points[3];
  if (down) {
    points[0] = {cx - half, cy - half / 2};
    points[1] = {cx + half, cy - half / 2};
    points[2] = {cx, cy + half / 2 + 1};
  } else {
    points[0] = {cx - half, cy + half / 2};
    points[1] = {cx + half, cy + half / 2};
    points[2] = {cx, cy - half / 2 - 1};
  }
  const COLORREF colour = RGB(0, 0, 128);
  UniquePen pen(CreatePen(PS_SOLID, 1, colour));
  UniqueBrush brush(CreateSolidBrush(colour));
  SelectedObject p(dc, pen.get());
  SelectedObject b(dc, brush.get());
  Polygon(dc, points, 3);
}

void DrawToggleButton(HDC dc, const RECT& box, const ToggleLook& look) {
  // A toggle looks sunk when the filter holds it down or the mouse presses it; its text box is
  // then shifted one pixel right and down.
  const bool sunk = look.down || look.pressed;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  FillBox(dc, box, sunk ? Darker(face, 12) : face);
  RECT edge = box;
  DrawEdge(dc, &edge, sunk ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);

  RECT text = box;
  InflateRect(&text, -3, -2);
  if (sunk) OffsetRect(&text, 1, 1);
  // The image is centred vertically, drawn half-blended when disabled, and pushes the caption
  // right by its width plus 2; 16 by 16 is kept if the icon size can't be read.
  if (look.images && look.image >= 0) {
    int cx = 16, cy = 16;
    ImageList_GetIconSize(look.images, &cx, &cy);
    const int y = text.top + (text.bottom - text.top - cy) / 2;
    ImageList_DrawEx(look.images, look.image, dc, text.left, y, cx, cy, CLR_NONE, CLR_DEFAULT,
                     look.enabled ? ILD_TRANSPARENT : ILD_TRANSPARENT | ILD_BLEND50);
    text.left += cx + 2;
  }
  const HGDIOBJ font = look.font ? look.font : GetStockObject(DEFAULT_GUI_FONT);
  SelectedObject f(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  // Alignment follows images alone: left with a picture list, centred without one.
  const UINT align = look.images ? DT_LEFT : DT_CENTER;
  DrawTextW(dc, look.caption.data(), static_cast<int>(look.caption.size()), &text,
            align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace dv::search_panel
