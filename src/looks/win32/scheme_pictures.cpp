/*
 * Paints the scheme's bar and logo gradients with GradientFill and draws captions on the bar,
 * deriving lighter and darker tones with MixColours.
 */
#include "looks/win32/scheme_pictures.h"

#include "looks/win32/scheme_follower.h"

namespace dv {
namespace {

TRIVERTEX Vertex(LONG x, LONG y, Rgb colour) {
  // GradientFill takes 16-bit channels, so an 8-bit value moves into the high byte: 255 becomes
  // 0xFF00.
  return TRIVERTEX{x,
                   y,
                   static_cast<COLOR16>(colour.red << 8),
                   static_cast<COLOR16>(colour.green << 8),
                   static_cast<COLOR16>(colour.blue << 8),
                   0};
}

void Gradient(HDC dc, const RECT& r, Rgb from, Rgb to, ULONG mode) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  TRIVERTEX v[2] = {Vertex(r.left, r.top, from), Vertex(r.right, r.bottom, to)};
  GRADIENT_RECT g{0, 1};
  GradientFill(dc, v, 2, &g, 1, mode);
}

}  // namespace

Rgb MixColours(Rgb from, Rgb to, int weight) {
  auto mix = [weight](int a, int b) {
    // Integer steps with the weight out of 255: from 0 to 255 at weight 60 gives 0 + 255 * 60 /
    // 255 = 60.
    return static_cast<std::uint8_t>(a + (b - a) * weight / 255);
  };
  return Rgb{mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

void PaintSchemeBar(HDC dc, const RECT& area, const ColorScheme& scheme) {
  const Rgb white = RgbFromHex(0xFFFFFF);
  RECT upper = area;
  // Splits at half height: a bar from 0 to 21 gives an upper half from 0 to 10 and a lower half
  // from 10 to 21, so the lower one takes the odd pixel.
  upper.bottom = area.top + (area.bottom - area.top) / 2;
  RECT lower = area;
  lower.top = upper.bottom;
  Gradient(dc, upper, MixColours(scheme.barTop, white, 60), scheme.barTop, GRADIENT_FILL_RECT_V);
  Gradient(dc, lower, scheme.barBottom, MixColours(scheme.barBottom, scheme.barTop, 140),
           GRADIENT_FILL_RECT_V);
}

void DrawBarCaption(HDC dc, const wchar_t* text, RECT area, UINT format,
                    const ColorScheme& scheme) {
  // Only when the light and plain label colours differ; the shadow is drawn first, one pixel down
  // and right, so the caption lands over it.
  if (scheme.lightLabelText != scheme.labelText) {
    RECT shadow = area;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, ToColorRef(MixColours(scheme.barBottom, RgbFromHex(0x000000), 90)));
    DrawTextW(dc, text, -1, &shadow, format);
  }
  SetTextColor(dc, ToColorRef(scheme.lightLabelText));
  DrawTextW(dc, text, -1, &area, format);
}

void PaintSchemeLogoBand(HDC dc, const RECT& area, const ColorScheme& scheme) {
  Gradient(dc, area, scheme.logoLeft, scheme.logoRight, GRADIENT_FILL_RECT_H);
}

}  // namespace dv
