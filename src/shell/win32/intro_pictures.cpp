/*
 * Paints the intro screen's small pictures into a device context: an emblem disc with a vane, the
 * wordmark, a fading line, a labelled key cap, a light bulb and a link arrow. The shapes go
 * through PaintSmooth with a lambda that returns a Paint for each point. An empty Paint leaves
 * that point untouched. Coordinates count from the area's top left corner, as the centres taken
 * from its width and height show. Text is drawn with GDI, and the background mode and text colour
 * are restored after each draw.
 */
#include "shell/win32/intro_pictures.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "platform/win32/gdi_objects.h"
#include "shell/win32/smooth_paint.h"

namespace dv {
namespace {

double Width(const RECT& r) {
  return r.right - r.left;
}
double Height(const RECT& r) {
  return r.bottom - r.top;
}

// Projects the point onto line ab and clamps t to the range 0 to 1, so the nearest point lies on
// the segment. A zero-length segment measures to a. Example: a(0,0), b(10,0) and the point (15,3)
// give t = 1.5, clamped to 1, so the distance is sqrt(25+9) ≈ 5.83.
double DistanceToSegment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double length = dx * dx + dy * dy;
  const double t = length > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length, 0.0, 1.0) : 0;
  const double px = ax + t * dx - x, py = ay + t * dy - y;
  return std::sqrt(px * px + py * py);
}

// A negative height asks GDI for that character height in pixels rather than a cell height.
UniqueFont BoldFont(int pixelHeight, const wchar_t* face = L"Verdana") {
  return UniqueFont(CreateFontW(-pixelHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, face));
}

}  // namespace

void DrawEmblem(HDC dc, const RECT& area, COLORREF disc, COLORREF vane, COLORREF rim) {
  const double size = std::min(Width(area), Height(area));
  const double cx = Width(area) / 2, cy = Height(area) / 2;
  const double r = size / 2 - 0.5;
  const COLORREF light = Blend(disc, RGB(255, 255, 255), 0.25);
  PaintSmooth(dc, area, [=](double x, double y) {
    if (!InsideDisc(x, y, cx, cy, r)) return Paint{};
    const double dx = x - cx, dy = y - cy;
    // The vane: a wedge from the lower left to the upper right, widest
    // towards its point, as the icon draws it.
    const double u = dx + dy, v = dx - dy;
    if (u > -r * 0.45 && u < r * 0.45 && v > -r * 0.2 && v < r * 0.85 &&
        (v + r * 0.2) > std::abs(u) * 1.6) {
      return Opaque(vane);
    }
    // The rim band is max(1, size/32) wide. A size of 64 gives 2 pixels, and anything under 64
    // keeps it at 1.
    if (!InsideDisc(x, y, cx, cy, r - std::max(1.0, size / 32))) return Opaque(rim);
    // The blend factor runs from 0 at the disc's top (dy = -r) to 1 at its bottom (dy = r).
    const Paint body = Opaque(Blend(light, disc, (dy + r) / (2 * r)));
    // A soft gloss over the upper half.
    const double gx = dx / (r * 0.78), gy = (dy + r * 0.42) / (r * 0.5);
    if (gx * gx + gy * gy <= 1) return Over(Opaque(RGB(255, 255, 255), 0.16), body);
    return body;
  });
}

int DrawWordmark(HDC dc, const RECT& area, COLORREF colour, int pixelHeight, UINT format) {
  const UniqueFont font = BoldFont(pixelHeight);
  // select is declared after font and so is destroyed first. This puts the old font back before
  // this one is deleted.
  const SelectedObject select(dc, font.get());
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, colour);
  RECT r = area;
  DrawTextW(dc, L"Dirvane", -1, &r, format | DT_SINGLELINE | DT_NOPREFIX);
  SIZE extent{};
  // The returned width comes from the font alone, not from the format's alignment; 7 is the word's
  // length.
  GetTextExtentPoint32W(dc, L"Dirvane", 7, &extent);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
  return extent.cx;
}

void DrawFadingLine(HDC dc, const RECT& area, COLORREF colour, COLORREF fadeTo) {
  const double width = Width(area);
  PaintSmooth(dc, area, [=](double x, double) { return Opaque(Blend(colour, fadeTo, x / width)); });
}

void DrawKeyCap(HDC dc, const RECT& area, const wchar_t* label) {
  const double w = Width(area), h = Height(area);
  const double corner = std::min(w, h) * 0.16;
  // The face sits high on the key, its walls show most at the bottom.
  const double faceLeft = w * 0.11, faceTop = h * 0.07, faceRight = w * 0.89, faceBottom = h * 0.76;
  PaintSmooth(dc, area, [=](double x, double y) {
    if (!InsideRoundRect(x, y, 0.5, 0.5, w - 0.5, h - 0.5, corner)) return Paint{};
    // Points between the outer and the inset rounded rectangle form the dark border, about one
    // pixel wide.
    if (!InsideRoundRect(x, y, 1.5, 1.5, w - 1.5, h - 1.5, corner - 1)) {
      return Opaque(RGB(72, 80, 92));
    }
    if (InsideRoundRect(x, y, faceLeft, faceTop, faceRight, faceBottom, corner * 0.7)) {
      return Opaque(
          Blend(RGB(255, 255, 255), RGB(226, 231, 238), (y - faceTop) / (faceBottom - faceTop)));
    }
    return Opaque(Blend(RGB(196, 203, 213), RGB(140, 149, 162), y / h));
  });
  // The label is 32% of the key's height, but at least 6 pixels; a 30-pixel key gets 9.
  const UniqueFont font = BoldFont(std::max(6, static_cast<int>(h * 0.32)), L"Tahoma");
  const SelectedObject select(dc, font.get());
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = SetTextColor(dc, RGB(32, 40, 52));
  // DrawTextW works in device coordinates, so the face offsets are moved by the area's top left
  // corner.
  RECT face{area.left + static_cast<LONG>(faceLeft), area.top + static_cast<LONG>(faceTop),
            area.left + static_cast<LONG>(faceRight), area.top + static_cast<LONG>(faceBottom)};
  DrawTextW(dc, label, -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(dc, oldColour);
  SetBkMode(dc, oldMode);
}

void DrawTipBulb(HDC dc, const RECT& area) {
  const double s = std::min(Width(area), Height(area));
  const double cx = Width(area) / 2, cy = s * 0.40, r = s * 0.29;
  PaintSmooth(dc, area, [=](double x, double y) {
    // The base: grey rings under the glass.
    if (x > cx - s * 0.14 && x < cx + s * 0.14 && y > s * 0.68 && y < s * 0.9) {
      // Bands are 0.055s tall across a 0.22s base, which gives four alternating rings. The base is
      // tested first, so it wins where the neck overlaps it.
      const bool ring = static_cast<int>((y - s * 0.68) / (s * 0.055)) % 2 == 0;
      return Opaque(ring ? RGB(150, 150, 156) : RGB(105, 105, 112));
    }
    if (InsideDisc(x, y, cx, s * 0.92, s * 0.07)) return Opaque(RGB(90, 90, 96));
    // The neck narrows from the glass to the base.
    const double neck = s * (0.19 - (y - s * 0.55) * 0.35);
    if (y > s * 0.55 && y <= s * 0.69 && std::abs(x - cx) < neck) return Opaque(RGB(240, 180, 20));
    if (InsideDisc(x, y, cx, cy, r)) {
      const double glow = std::hypot(x - (cx - r * 0.3), y - (cy - r * 0.35)) / (r * 1.4);
      return Opaque(Blend(RGB(255, 250, 200), RGB(245, 176, 0), glow));
    }
    // A soft halo around the glass.
    const double d = std::hypot(x - cx, y - cy);
    // The halo's alpha is 0.35 at the glass edge (d = r) and falls linearly to 0 at d = 1.45r.
    if (d < r * 1.45) return Opaque(RGB(255, 214, 60), 0.35 * (r * 1.45 - d) / (r * 0.45));
    return Paint{};
  });
}

void DrawLinkArrow(HDC dc, const RECT& area) {
  const double s = std::min(Width(area), Height(area));
  const double cx = Width(area) / 2, cy = Height(area) / 2, r = s / 2 - 0.5;
  const double stroke = s * 0.08;
  PaintSmooth(dc, area, [=](double x, double y) {
    if (!InsideDisc(x, y, cx, cy, r)) return Paint{};
    const double ax = cx - s * 0.09, top = cy - s * 0.22, tipX = cx + s * 0.14,
                 bottom = cy + s * 0.22;
    // A point closer than stroke to either segment is white, so each chevron arm is about 2·stroke
    // wide; s = 32 gives roughly 5 pixels.
    if (DistanceToSegment(x, y, ax, top, tipX, cy) < stroke ||
        DistanceToSegment(x, y, tipX, cy, ax, bottom) < stroke) {
      return Opaque(RGB(255, 255, 255));
    }
    // The factor runs from 0 at the disc's top to 1 at its bottom.
    return Opaque(Blend(RGB(96, 168, 240), RGB(26, 92, 180), (y - cy + r) / (2 * r)));
  });
}

}  // namespace dv
