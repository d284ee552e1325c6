#pragma once
// The scheme's decorative pictures, drawn rather than stored: the bar
// picture (title bars, button bars and bottom bars of every window) and the
// logo band of the main window's title panel and the welcome window.

#include <windows.h>

#include "looks/color_scheme.h"

namespace dv {

// A vertical gradient with a glossy upper half, in the scheme's bar colours.
void PaintSchemeBar(HDC dc, const RECT& area, const ColorScheme& scheme);

// A caption on the bar picture: a light label, with a shadow in the bar's
// dark colour where the light colour is white (it stays legible on the
// gloss). The font and background mode are the caller's.
void DrawBarCaption(HDC dc, const wchar_t* text, RECT area, UINT format, const ColorScheme& scheme);

// The logo band: a horizontal gradient in the scheme's logo colours.
void PaintSchemeLogoBand(HDC dc, const RECT& area, const ColorScheme& scheme);

// Two colours' mix: 0 gives from, 255 gives to.
Rgb MixColours(Rgb from, Rgb to, int weight);

}  // namespace dv
