/*
 * Measures and draws the owner-drawn entry. MeasureMenuItem sizes the caption in the system menu
 * font on a scratch memory DC and adds room for the picture. DrawMenuItem fills the item in the
 * menu or highlight colours, puts the picture at the left centred vertically, and writes the
 * caption after it. Each GDI object here is held by an owner that frees or deselects it on return.
 */
#include "extension/win32/menu_item_art.h"

#include "extension/menu_rules.h"
#include "extension/win32/module_state.h"
#include "extension/win32/owners.h"

namespace dv::extension {

namespace {

// White pixels of the picture let the menu show through.
constexpr COLORREF kTransparentColour = RGB(255, 255, 255);

// The system's menu font, or nothing when it cannot be had (the DC's own
// font is used then).
UniqueFont MenuFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  // When the metrics cannot be read, an empty owner is returned and callers keep the DC's font.
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return {};
  return UniqueFont(CreateFontIndirectW(&metrics.lfMenuFont));
}

int CaptionLength() {
  return static_cast<int>(kMenuCaption.size());
}

void DrawPicture(HDC dc, int left, int top) {
  // The bitmap is a resource of this library. If it is missing, only the caption is drawn.
  const UniqueBitmap picture(LoadBitmapA(ThisModule(), kPictureResource));
  if (!picture) return;
  const UniqueMemoryDc source(CreateCompatibleDC(dc));
  if (!source) return;
  const SelectedObject selected(source.get(), picture.get());
  TransparentBlt(dc, left, top, kPictureSize, kPictureSize, source.get(), 0, 0, kPictureSize,
                 kPictureSize, kTransparentColour);
}

}  // namespace

SIZE MeasureMenuItem() {
  SIZE extent{0, 0};
  const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  if (dc) {
    const UniqueFont font = MenuFont();
    const SelectedObject selected(
        dc.get(), font ? static_cast<HGDIOBJ>(font.get()) : GetStockObject(SYSTEM_FONT));
    if (!GetTextExtentPoint32A(dc.get(), kMenuCaption.data(), CaptionLength(), &extent)) {
      // A failed measurement gives an item only the indent wide, 20 by 20.
      extent = {0, 0};
    }
  }
  // The height is always kItemHeight, whatever the font's height.
  return SIZE{extent.cx + kCaptionIndent, kItemHeight};
}

void DrawMenuItem(HDC dc, const RECT& area, bool selected) {
  if (dc == nullptr) return;
  // The font outlives the saved state, which selects it out again.
  const UniqueFont font = MenuFont();
  const SavedDcState saved(dc);
  const int background = selected ? COLOR_HIGHLIGHT : COLOR_MENU;
  SetBkColor(dc, GetSysColor(background));
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  FillRect(dc, &area, GetSysColorBrush(background));

  const int height = area.bottom - area.top;
  // Vertical centring, for example: a 20-pixel item and an 18-pixel picture give top + 1.
  DrawPicture(dc, area.left + 1, area.top + (height - kPictureSize) / 2);

  if (font) SelectObject(dc, font.get());
  SIZE text{0, 0};
  GetTextExtentPoint32A(dc, kMenuCaption.data(), CaptionLength(), &text);
  SetBkMode(dc, TRANSPARENT);
  // The caption starts two pixels past the picture's room and is centred on its own measured
  // height.
  TextOutA(dc, area.left + kCaptionIndent + 2, area.top + (height - text.cy) / 2,
           kMenuCaption.data(), CaptionLength());
}

}  // namespace dv::extension
