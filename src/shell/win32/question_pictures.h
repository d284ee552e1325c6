#pragma once
// The four 40 x 45 pictures of the question dialog, drawn in code.

#include <windows.h>

namespace dv {

inline constexpr int kPictureWidth = 40;
inline constexpr int kPictureHeight = 45;

// Draws the picture of kind (0 information, 1 confirmation, 2 error,
// 3 warning) centred in area over whatever is there; any other kind draws
// the dialog's designed picture, the confirmation one.
void DrawQuestionPicture(HDC dc, const RECT& area, int kind);

}  // namespace dv
