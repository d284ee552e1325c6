/*
 * Checks the colour scheme table against fixed values, the split of 0xRRGGBB numbers into their
 * channels, and the mappings between option values, indexes and scheme ids. Also covers the holder
 * of the current scheme with its range-checked selection, the mark a window keeps of the scheme it
 * last took, and the choice of background surface by window class name. Out-of-range inputs fall
 * back to Blue or leave the scheme unchanged.
 */
#include "looks/color_scheme.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace dv {
namespace {

TEST(ColorScheme, TableHoldsEachSchemesColoursAndPictures) {
  // One scheme's expected values, with each colour written as 0xRRGGBB and checked through
  // RgbFromHex.
  struct Row {
    SchemeId id;
    std::string caption;
    std::uint32_t label, light, window, list, frame;
    std::string logo, bar, sample;
    int openFolder;
  };
  const Row rows[] = {
      {SchemeId::kBlue, "Blue Kestrel ", 0x000080, 0xFFFFFF, 0xA6CAF0, 0x0FB1FF, 0x0066CC,
       "App_Logo_Title_Blue", "App_Bar_Aqua_Blue", "App_Options_Kestrel_Blue", 17},
      {SchemeId::kOrange, "Orange Kestrel", 0x000080, 0xFFFFFF, 0xFDD79D, 0xFF8040, 0xEC4D00,
       "App_Logo_Title_Orange", "App_Bar_Aqua_Orange", "App_Options_Kestrel_Orange", 22},
      {SchemeId::kGreen, "Green Kestrel", 0x000080, 0xFFFFFF, 0xCCE3CC, 0x80FF80, 0x008000,
       "App_Logo_Title_Green", "App_Bar_Aqua_Green", "App_Options_Kestrel_Green", 23},
      // Silver: labels black, all backgrounds white.
      {SchemeId::kSilver, "Silver Kestrel", 0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x6D6D6D,
       "App_Logo_Title_Silver", "App_Bar_Aqua_Silver", "App_Options_Kestrel_Silver", 16},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    // SchemeOf looks up the table row for the id; each field is compared with the expected row.
    const ColorScheme& s = SchemeOf(row.id);
    EXPECT_EQ(s.id, row.id);
    EXPECT_EQ(s.menuCaption, row.caption);
    EXPECT_EQ(s.labelText, RgbFromHex(row.label));
    EXPECT_EQ(s.lightLabelText, RgbFromHex(row.light));
    EXPECT_EQ(s.windowBackground, RgbFromHex(row.window));
    EXPECT_EQ(s.listBackground, RgbFromHex(row.list));
    EXPECT_EQ(s.highlightFrame, RgbFromHex(row.frame));
    EXPECT_EQ(s.logoPicture, row.logo);
    EXPECT_EQ(s.barPicture, row.bar);
    EXPECT_EQ(s.optionsSample, row.sample);
    EXPECT_EQ(s.openFolderImage, row.openFolder);
  }
}

TEST(ColorScheme, RgbFromHexSplitsRedGreenBlue) {
  // The top byte is red, the middle green and the low byte blue: 0xA6CAF0 gives red A6, green CA
  // and blue F0.
  EXPECT_EQ(RgbFromHex(0xA6CAF0), (Rgb{0xA6, 0xCA, 0xF0}));
  EXPECT_EQ(RgbFromHex(0x0FB1FF), (Rgb{0x0F, 0xB1, 0xFF}));
}

TEST(ColorScheme, OptionValueMapsToSchemeAndBack) {
  const struct {
    int option;
    SchemeId scheme;
  } cases[] = {{1, SchemeId::kBlue},      {2, SchemeId::kOrange}, {3, SchemeId::kGreen},
               {4, SchemeId::kSilver},    {0, SchemeId::kBlue},   {5, SchemeId::kBlue},
               {7, SchemeId::kBlue},      {-1, SchemeId::kBlue},  {INT_MIN, SchemeId::kBlue},
               {INT_MAX, SchemeId::kBlue}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    EXPECT_EQ(SchemeFromOption(c.option), c.scheme);
  }
  // Index i has option value i + 1, and mapping that value back gives the same scheme.
  for (int index = 0; index < kSchemeCount; ++index) {
    const SchemeId id = *SchemeFromIndex(index);
    EXPECT_EQ(OptionValueOf(id), index + 1);
    EXPECT_EQ(SchemeFromOption(OptionValueOf(id)), id);
  }
}

TEST(ColorScheme, SelectIndexOutsideTheFourLeavesTheSchemeInForce) {
  CurrentScheme current;
  EXPECT_EQ(current.Id(), SchemeId::kBlue);  // unset means Blue until start-up selects
  // Index 2 is Green. SelectIndex accepts only 0 to 3 and returns false, leaving the scheme as it
  // was, for anything else.
  EXPECT_TRUE(current.SelectIndex(2));
  EXPECT_EQ(current.Id(), SchemeId::kGreen);
  for (int bad : {-1, 4, 7, 100}) {
    EXPECT_FALSE(current.SelectIndex(bad));
    EXPECT_EQ(current.Id(), SchemeId::kGreen);
  }
  // Get returns the colours of the selected scheme: Green's window background.
  EXPECT_EQ(current.Get().windowBackground, RgbFromHex(0xCCE3CC));
}

TEST(ColorScheme, MarkAsksForTheSchemeOnlyWhenItChanged) {
  CurrentScheme current;
  SchemeMark mark;
  // A fresh mark is outdated until Take records the current scheme.
  EXPECT_TRUE(mark.Outdated(current));  // a new window has taken none
  mark.Take(current);
  EXPECT_FALSE(mark.Outdated(current));
  // A window opened before a quick change takes the new scheme when it is
  // next activated, and only then.
  current.Select(SchemeId::kOrange);
  EXPECT_TRUE(mark.Outdated(current));
  mark.Take(current);
  EXPECT_FALSE(mark.Outdated(current));
  current.Select(SchemeId::kOrange);  // the same one again
  // Selecting the scheme already in force does not make the mark outdated.
  EXPECT_FALSE(mark.Outdated(current));
  mark.Forget();
  // Forget makes the mark outdated again, as for a new window.
  EXPECT_TRUE(mark.Outdated(current));
}

TEST(ColorScheme, MarkTellsTheSchemeTakenLast) {
  CurrentScheme current;
  SchemeMark mark;
  // Taken is empty until the first Take. After that it reports the scheme last taken, not the one
  // currently selected.
  EXPECT_EQ(mark.Taken(), std::nullopt);
  const struct {
    SchemeId select;
    bool take;
    std::optional<SchemeId> taken;
  } steps[] = {
      {SchemeId::kSilver, true, SchemeId::kSilver},
      // Selected but not taken yet: the window still shows Silver.
      {SchemeId::kGreen, false, SchemeId::kSilver},
      {SchemeId::kGreen, true, SchemeId::kGreen},
      {SchemeId::kBlue, true, SchemeId::kBlue},
  };
  for (const auto& step : steps) {
    current.Select(step.select);
    if (step.take) mark.Take(current);
    EXPECT_EQ(mark.Taken(), step.taken) << IndexOf(step.select);
  }
}

// SurfaceOfClass compares whole class names in any case. Names that only start with a listed
// class, or are only part of one, get kWindow.
TEST(ColorScheme, ControlsTakeTheirSurfaceByWindowClass) {
  const struct {
    const char* windowClass;
    SchemeSurface surface;
  } cases[] = {
      // List and tree views: the window background, set on the control.
      {"SysListView32", SchemeSurface::kDataView},
      {"SysTreeView32", SchemeSurface::kDataView},
      {"syslistview32", SchemeSurface::kDataView},  // class names compare in any case
      // Fields: the list background.
      {"Edit", SchemeSurface::kField},
      {"EDIT", SchemeSurface::kField},
      {"ListBox", SchemeSurface::kField},
      {"LISTBOX", SchemeSurface::kField},
      {"ComboBox", SchemeSurface::kField},
      {"ComboLBox", SchemeSurface::kField},  // a combo box's dropped list
      {"ComboBoxEx32", SchemeSurface::kField},
      {"RichEdit20W", SchemeSurface::kField},
      // Everything else lies on the window background.
      {"Static", SchemeSurface::kWindow},
      {"Button", SchemeSurface::kWindow},
      {"msctls_trackbar32", SchemeSurface::kWindow},
      {"SysTabControl32", SchemeSurface::kWindow},
      {"TfrmPregunta", SchemeSurface::kWindow},
      {"", SchemeSurface::kWindow},
      {"Edit2", SchemeSurface::kWindow},        // no prefix matches
      {"SysListView", SchemeSurface::kWindow},  // nor a part
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SurfaceOfClass(c.windowClass), c.surface) << c.windowClass;
  }
}

}  // namespace
}  // namespace dv
