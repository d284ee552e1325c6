/*
 * Holds the four schemes' colours and picture names in one table indexed by SchemeId, converts
 * between the scheme id, the one-based option value and the zero-based list index, and sorts a
 * control's window class into the surface it is coloured as. Out-of-range indexes and option
 * values fall back to Blue, or to nothing for a list index.
 */
#include "looks/color_scheme.h"

#include <array>

#include "common/ascii.h"

namespace dv {
namespace {

constexpr Rgb kNavy = RgbFromHex(0x000080);
constexpr Rgb kBlack = RgbFromHex(0x000000);
constexpr Rgb kWhite = RgbFromHex(0xFFFFFF);

// Entries must stay in SchemeId order, since SchemeOf indexes the table by the id's value;
// Silver's two label colours are the same, which makes DrawBarCaption skip its shadow.
constexpr std::array<ColorScheme, kSchemeCount> kSchemes = {{
    {SchemeId::kBlue, "Blue Kestrel ", kNavy, kWhite, RgbFromHex(0xA6CAF0), RgbFromHex(0x0FB1FF),
     "App_Logo_Title_Blue", "App_Bar_Aqua_Blue", 17, RgbFromHex(0x0066CC),
     "App_Options_Kestrel_Blue", RgbFromHex(0x5C9EE6), RgbFromHex(0x1E5AAE), RgbFromHex(0x103478),
     RgbFromHex(0x5C94D6)},
    {SchemeId::kOrange, "Orange Kestrel", kNavy, kWhite, RgbFromHex(0xFDD79D), RgbFromHex(0xFF8040),
     "App_Logo_Title_Orange", "App_Bar_Aqua_Orange", 22, RgbFromHex(0xEC4D00),
     "App_Options_Kestrel_Orange", RgbFromHex(0xF8A050), RgbFromHex(0xC85A10), RgbFromHex(0x8A3A08),
     RgbFromHex(0xF09040)},
    {SchemeId::kGreen, "Green Kestrel", kNavy, kWhite, RgbFromHex(0xCCE3CC), RgbFromHex(0x80FF80),
     "App_Logo_Title_Green", "App_Bar_Aqua_Green", 23, RgbFromHex(0x008000),
     "App_Options_Kestrel_Green", RgbFromHex(0x64B464), RgbFromHex(0x237A2F), RgbFromHex(0x145A1E),
     RgbFromHex(0x5AA85A)},
    {SchemeId::kSilver, "Silver Kestrel", kBlack, kBlack, kWhite, kWhite, "App_Logo_Title_Silver",
     "App_Bar_Aqua_Silver", 16, RgbFromHex(0x6D6D6D), "App_Options_Kestrel_Silver",
     RgbFromHex(0xF2F2F2), RgbFromHex(0xC4C4C8), RgbFromHex(0x6E7078), RgbFromHex(0xC8CAD0)},
}};

}  // namespace

const ColorScheme& SchemeOf(SchemeId id) {
  const int index = IndexOf(id);
  // An id cast from an out-of-range int would index past the table, so it reads entry 0, Blue,
  // instead.
  return kSchemes[index >= 0 && index < kSchemeCount ? index : 0];
}

SchemeId SchemeFromOption(int optionValue) {
  // Option 3 gives index 2, Green; 0, 5 or a negative value gives Blue.
  if (optionValue < 1 || optionValue > kSchemeCount) return SchemeId::kBlue;
  return static_cast<SchemeId>(optionValue - 1);
}

int OptionValueOf(SchemeId id) {
  return IndexOf(id) + 1;
}

std::optional<SchemeId> SchemeFromIndex(int index) {
  if (index < 0 || index >= kSchemeCount) return std::nullopt;
  return static_cast<SchemeId>(index);
}

SchemeSurface SurfaceOfClass(std::string_view windowClass) {
  struct Entry {
    std::string_view windowClass;
    SchemeSurface surface;
  };
  static constexpr Entry kKnown[] = {
      {"SysListView32", SchemeSurface::kDataView},
      {"SysTreeView32", SchemeSurface::kDataView},
      {"Edit", SchemeSurface::kField},
      {"RichEdit20W", SchemeSurface::kField},
      {"ListBox", SchemeSurface::kField},
      {"ComboLBox", SchemeSurface::kField},
      {"ComboBox", SchemeSurface::kField},
      {"ComboBoxEx32", SchemeSurface::kField},
  };
  for (const Entry& entry : kKnown) {
    if (SameTextAscii(entry.windowClass, windowClass)) return entry.surface;
  }
  // Unknown classes, including an empty name, fall through to kWindow.
  return SchemeSurface::kWindow;
}

bool CurrentScheme::SelectIndex(int index) {
  const std::optional<SchemeId> id = SchemeFromIndex(index);
  if (!id) return false;
  id_ = *id;
  return true;
}

}  // namespace dv
