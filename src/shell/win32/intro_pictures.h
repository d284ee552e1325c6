#pragma once
// The pictures of the splash, welcome and about windows, drawn in code: the
// program's emblem and name, the thin line, the F7 key, the tip's bulb and
// the links' arrow. Each fills the area it is given.

#include <windows.h>

namespace dv {

// The vane on its disc, as the program's icon shows it, in the middle of the
// area (the largest disc that fits), with a thin rim.
void DrawEmblem(HDC dc, const RECT& area, COLORREF disc, COLORREF vane, COLORREF rim);

// "Dirvane" in bold letters pixelHeight high, aligned as DrawText's format
// says (DT_LEFT, DT_CENTER... with DT_VCENTER); returns its width.
int DrawWordmark(HDC dc, const RECT& area, COLORREF colour, int pixelHeight, UINT format);

// A horizontal line that fades from colour on the left to fadeTo on the right.
void DrawFadingLine(HDC dc, const RECT& area, COLORREF colour, COLORREF fadeTo);

// A keyboard key with its label on the face, stretched over the area.
void DrawKeyCap(HDC dc, const RECT& area, const wchar_t* label);

// A lit bulb, for tips.
void DrawTipBulb(HDC dc, const RECT& area);

// A round arrow pointing right, before a link.
void DrawLinkArrow(HDC dc, const RECT& area);

}  // namespace dv
