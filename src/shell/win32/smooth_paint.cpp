/*
 * Renders shapes described by functions with antialiasing. PaintSmooth asks a shading function for
 * colour and coverage at sixteen points per pixel, averages them into a premultiplied 32-bit
 * bitmap, and alpha-blends that bitmap onto the device context. Blend and Over combine colours for
 * the shading functions, and InsideDisc and InsideRoundRect are the coverage tests those functions
 * use.
 */
#include "shell/win32/smooth_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/win32/gdi_objects.h"

namespace dv {
namespace {

constexpr int kSamples = 4;  // a side: sixteen samples a pixel

double Mix(double from, double to, double t) {
  return from + (to - from) * t;
}

}  // namespace

COLORREF Blend(COLORREF from, COLORREF to, double t) {
  // A t outside 0 to 1 is pinned to the nearer end. Each channel is rounded on its own: from 0 to
  // 255 at t 0.35 gives 89.25, stored as 89.
  t = std::clamp(t, 0.0, 1.0);
  return RGB(static_cast<int>(std::lround(Mix(GetRValue(from), GetRValue(to), t))),
             static_cast<int>(std::lround(Mix(GetGValue(from), GetGValue(to), t))),
             static_cast<int>(std::lround(Mix(GetBValue(from), GetBValue(to), t))));
}

Paint Over(const Paint& upper, const Paint& lower) {
  // This is the over operator on straight colours. The result's coverage is the upper coverage
  // plus what shows through of the lower. Each channel is their coverage-weighted sum divided back
  // by that coverage. Two empty paints give an empty paint instead of a division by zero.
  const double alpha = upper.alpha + lower.alpha * (1 - upper.alpha);
  if (alpha <= 0) return {};
  auto channel = [&](double u, double l) {
    return (u * upper.alpha + l * lower.alpha * (1 - upper.alpha)) / alpha;
  };
  return Paint{channel(upper.red, lower.red), channel(upper.green, lower.green),
               channel(upper.blue, lower.blue), alpha};
}

void PaintSmooth(HDC dc, const RECT& area, const std::function<Paint(double x, double y)>& shade) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const UniqueBitmap bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const UniqueMemoryDc memory(CreateCompatibleDC(dc));
  if (!bitmap || !bits || !memory) return;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Premultiplied sums of the samples.
      double red = 0, green = 0, blue = 0, alpha = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // The sample points sit at the centres of a 4 x 4 grid in the pixel, at offsets 0.125,
          // 0.375, 0.625 and 0.875.
          const Paint p = shade(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
          // Only coverage is clamped per sample; colour goes in as given and is clamped only after
          // averaging.
          const double a = std::clamp(p.alpha, 0.0, 1.0);
          red += p.red * a;
          green += p.green * a;
          blue += p.blue * a;
          alpha += a;
        }
      }
      constexpr double kCount = kSamples * kSamples;
      auto byte = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v / kCount, 0.0, 1.0) * 255));
      };
      // Pixels are stored premultiplied, as AlphaBlend with AC_SRC_ALPHA expects. Example: white
      // on 8 of 16 samples gives an alpha sum and colour sums of 8, so each byte is 8 / 16 * 255 =
      // 127.5, rounded to 128.
      pixels[y * width + x] =
          (byte(alpha) << 24) | (byte(red) << 16) | (byte(green) << 8) | byte(blue);
    }
  }
  const SelectedObject select(memory.get(), bitmap.get());
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, area.left, area.top, width, height, memory.get(), 0, 0, width, height, blend);
}

bool InsideDisc(double x, double y, double centreX, double centreY, double radius) {
  const double dx = x - centreX, dy = y - centreY;
  return dx * dx + dy * dy <= radius * radius;
}

bool InsideRoundRect(double x, double y, double left, double top, double right, double bottom,
                     double radius) {
  if (x < left || x > right || y < top || y > bottom) return false;
  // Finds the nearest point of the rectangle shrunk by radius. Between the straight edges the test
  // reduces to the bounds check; near a corner it becomes that corner's disc.
  const double cx = std::clamp(x, left + radius, right - radius);
  const double cy = std::clamp(y, top + radius, bottom - radius);
  return InsideDisc(x, y, cx, cy, radius);
}

}  // namespace dv
