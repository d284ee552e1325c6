// The disk tree pictures, drawn in-process.

#include "catalog/win32/disk_tree_images.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "catalog/disk_tree_model.h"

namespace dv {
namespace {

// The pixels of one picture drawn over white.
std::vector<uint32_t> Pixels(HIMAGELIST list, int index, int size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size;
  // A negative height makes the DIB top-down, so row 0 comes first in the buffer and the pixels
  // read out in row order.
  info.bmiHeader.biHeight = -size;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  std::vector<uint32_t> pixels(static_cast<size_t>(size * size));
  {
    // The inner block ends the selection before the pixels are returned and the bitmap and DC go
    // out of scope.
    SelectedObject selected(dc.get(), bitmap.get());
    RECT all{0, 0, size, size};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ImageList_Draw(list, index, dc.get(), 0, 0, ILD_TRANSPARENT);
    // GdiFlush makes batched GDI drawing reach the DIB memory before it is read.
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    // The top byte of a 32-bit DIB pixel carries nothing to compare, so masking leaves 0xRRGGBB:
    // 0xFFFFFF is the white fill.
    for (auto& px : pixels) px = *p++ & 0xFFFFFF;
  }
  return pixels;
}

// Each picture must draw more than 30 non-white pixels, show no mask colour and differ from every
// other picture.
TEST(DiskTreeImagesTest, TwentySevenDistinctPictures) {
  UniqueImageList list = CreateDiskTreeImages();
  ASSERT_TRUE(list);
  ASSERT_EQ(ImageList_GetImageCount(list.get()), kDiskTreeImageCount);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(list.get(), &cx, &cy);
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 16);

  // The set holds whole pixel vectors, so insert returns false exactly when a picture repeats one
  // already drawn.
  std::set<std::vector<uint32_t>> seen;
  for (int i = 0; i < kDiskTreeImageCount; ++i) {
    const std::vector<uint32_t> pixels = Pixels(list.get(), i, 16);
    int drawn = 0, masked = 0;
    for (uint32_t px : pixels) {
      drawn += px != 0xFFFFFF;
      masked += px == 0xFF00FF;  // the mask colour must never show
    }
    EXPECT_GT(drawn, 30) << "picture " << i << " is nearly empty";
    EXPECT_EQ(masked, 0) << "picture " << i;
    EXPECT_TRUE(seen.insert(pixels).second) << "picture " << i << " repeats an earlier one";
  }
}

TEST(DiskTreeImagesTest, ScaledForHighDpi) {
  // 144 DPI is 1.5 times 96, so the 16-pixel pictures become 16 * 1.5 = 24 pixels.
  UniqueImageList list = CreateDiskTreeImages(144);
  ASSERT_TRUE(list);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(list.get(), &cx, &cy);
  EXPECT_EQ(cx, 24);
  EXPECT_EQ(cy, 24);
  EXPECT_EQ(ImageList_GetImageCount(list.get()), kDiskTreeImageCount);
  EXPECT_EQ(DiskTreeImageSize(0), 16);  // an unknown DPI is taken as 96
}

}  // namespace
}  // namespace dv
