#pragma once
// Smooth artwork without image files: a picture is a function that tells the
// colour and coverage at any point; it is sampled several times a pixel and
// blended over what the device context already holds.

#include <windows.h>

#include <functional>

namespace dv {

// A colour with its coverage, each from 0 to 1, not premultiplied.
struct Paint {
  double red = 0, green = 0, blue = 0, alpha = 0;
};

inline Paint Opaque(COLORREF colour, double alpha = 1.0) {
  return Paint{GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0,
               alpha};
}

// The colour between two, t from 0 (from) to 1 (to).
COLORREF Blend(COLORREF from, COLORREF to, double t);

// Over: the upper paint laid on the lower one.
Paint Over(const Paint& upper, const Paint& lower);

// Samples shade (in pixels from the area's top left corner) four by four
// times a pixel and blends the result over the area.
void PaintSmooth(HDC dc, const RECT& area, const std::function<Paint(double x, double y)>& shade);

// Shapes for the shading functions.
bool InsideDisc(double x, double y, double centreX, double centreY, double radius);
bool InsideRoundRect(double x, double y, double left, double top, double right, double bottom,
                     double radius);

}  // namespace dv
