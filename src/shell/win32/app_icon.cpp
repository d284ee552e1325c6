#include "shell/win32/app_icon.h"

#include <cstdint>
#include <vector>

namespace dv {

UniqueIcon CreateAppIcon(int size) {
  // A blue vane: a disc with a white arrow-like wedge, on a transparent
  // background (32-bit colour with alpha).
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = size;
  header.bV5Height = -size;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  const UniqueBitmap colour = [&] {
    const WindowDc screen;
    return UniqueBitmap(CreateDIBSection(screen.get(), reinterpret_cast<BITMAPINFO*>(&header),
                                         DIB_RGB_COLORS, &bits, nullptr, 0));
  }();
  if (!colour) return nullptr;
  auto* pixels = static_cast<uint32_t*>(bits);
  const double c = (size - 1) / 2.0;
  const double radius = size / 2.0 - 0.5;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double dx = x - c, dy = y - c;
      uint32_t pixel = 0;
      if (dx * dx + dy * dy <= radius * radius) {
        pixel = 0xFF2060C8;  // blue disc
        // A white wedge pointing up-right: the vane.
        const double u = dx + dy, v = dx - dy;
        if (u > -radius * 0.45 && u < radius * 0.45 && v > -radius * 0.2 && v < radius * 0.85 &&
            (v + radius * 0.2) > (u < 0 ? -u : u) * 1.6) {
          pixel = 0xFFFFFFFF;
        }
      }
      pixels[y * size + x] = pixel;
    }
  }
  std::vector<uint8_t> maskBits(static_cast<size_t>(((size + 15) / 16) * 2 * size), 0);
  const UniqueBitmap mask(CreateBitmap(size, size, 1, 1, maskBits.data()));
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour.get();
  info.hbmMask = mask.get();
  // The icon keeps copies of both bitmaps.
  return UniqueIcon(CreateIconIndirect(&info));
}

}  // namespace dv
