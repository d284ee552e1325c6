#pragma once
// The small pictures of the Find Folder panel, drawn with GDI so they scale
// with the screen: the find glass, the filter lamps, the strip arrow and the
// flat toggle buttons of the filters.

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <string_view>

#include "search/drive_filter.h"

namespace dv::search_panel {

void DrawFindPicture(HDC dc, const RECT& box);
void DrawLamp(HDC dc, const RECT& box, Lamp lamp);
// Down: the strip is shown (the arrow points down to hide it).
void DrawStripArrow(HDC dc, const RECT& box, bool down);

struct ToggleLook {
  std::wstring_view caption;
  HIMAGELIST images = nullptr;  // with image: the picture left of the caption
  int image = -1;
  bool down = false;
  bool enabled = true;
  bool pressed = false;  // the mouse holds it right now
  HFONT font = nullptr;
};
void DrawToggleButton(HDC dc, const RECT& box, const ToggleLook& look);

}  // namespace dv::search_panel
