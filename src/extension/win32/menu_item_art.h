#pragma once
// The owner-drawn menu entry: the "TEMPLE" picture and the caption in the
// menu font, in the menu's own colours.

#include <windows.h>

namespace dv::extension {

inline constexpr char kPictureResource[] = "TEMPLE";
inline constexpr int kPictureSize = 18;
inline constexpr int kItemHeight = 20;
inline constexpr int kCaptionIndent = 20;  // room for the picture

SIZE MeasureMenuItem();
void DrawMenuItem(HDC dc, const RECT& area, bool selected);

}  // namespace dv::extension
