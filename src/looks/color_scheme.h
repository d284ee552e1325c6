#pragma once
// The four colour schemes every window of the program is drawn in, the
// option value each maps from and to, and the two small pieces of state a
// window needs to follow the scheme in force: the process-wide current
// scheme and each window's mark of the scheme it last took.
//
// How a window follows (Win32 half: looks/win32/scheme_follower.h): it keeps
// a SchemeFollower over the App's CurrentScheme, applies it once its
// controls are made and lets the follower see its messages; the follower
// takes the scheme again whenever the window becomes active after a change,
// and answers the background and control colour questions from it. The main
// window is told at once (the quick change and the options dialog's Accept
// force it); every other window catches up at its next activation.

#include <cstdint>
#include <optional>
#include <string_view>

namespace dv {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  constexpr bool operator==(const Rgb&) const = default;
};

// #RRGGBB as written in the colour tables.
constexpr Rgb RgbFromHex(std::uint32_t hex) {
  return Rgb{static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
             static_cast<std::uint8_t>(hex)};
}

// In the order of the menus and of the options dialog's list (the index).
enum class SchemeId { kBlue = 0, kOrange = 1, kGreen = 2, kSilver = 3 };
inline constexpr int kSchemeCount = 4;

struct ColorScheme {
  SchemeId id;
  const char* menuCaption;  // "Blue Kestrel " (the blank is the menu's own)
  Rgb labelText;
  Rgb lightLabelText;  // labels marked light: white on the dark bars
  Rgb windowBackground;
  Rgb listBackground;  // list boxes, combo boxes, edit fields
  const char* logoPicture;
  const char* barPicture;
  int openFolderImage;  // in the Disk Tree's and the favorites' picture list
  Rgb highlightFrame;   // outlines the matched text in the search results
  const char* optionsSample;
  // The drawn artwork: the bar picture's and the logo band's gradient ends.
  Rgb barTop, barBottom;
  Rgb logoLeft, logoRight;
};

const ColorScheme& SchemeOf(SchemeId id);

// The ColorScheme option: 1 Blue, 2 Orange, 3 Green, 4 Silver; any other
// value is Blue (the file is left as it is).
SchemeId SchemeFromOption(int optionValue);
int OptionValueOf(SchemeId id);
// A list or menu index 0 to 3; nothing for any other index.
std::optional<SchemeId> SchemeFromIndex(int index);
inline int IndexOf(SchemeId id) {
  return static_cast<int>(id);
}

// The scheme in force, selected at start-up from the option and changed by
// the quick change and the options dialog. Main thread only.
class CurrentScheme {
 public:
  const ColorScheme& Get() const { return SchemeOf(id_); }
  SchemeId Id() const { return id_; }
  void Select(SchemeId id) { id_ = id; }
  // An index outside 0 to 3 leaves the scheme unchanged (false).
  bool SelectIndex(int index);

 private:
  SchemeId id_ = SchemeId::kBlue;
};

// The scheme a window last took (none before its first), so that taking the
// same one again at each activation costs nothing.
class SchemeMark {
 public:
  bool Outdated(const CurrentScheme& current) const { return !taken_ || *taken_ != current.Id(); }
  void Take(const CurrentScheme& current) { taken_ = current.Id(); }
  void Forget() { taken_.reset(); }
  // The scheme taken last; nothing before the first.
  std::optional<SchemeId> Taken() const { return taken_; }

 private:
  std::optional<SchemeId> taken_;
};

// What a control of a window shows in the scheme, by its window class (the
// system's class names, in any case):
enum class SchemeSurface {
  // Labels, check boxes, buttons, panels and anything else: the label colour
  // (or the light one) on the window background.
  kWindow,
  // List views and tree views: the label colour on the window background,
  // set on the control itself.
  kDataView,
  // Edit fields, list boxes and combo boxes: the label colour on the list
  // background.
  kField,
};
SchemeSurface SurfaceOfClass(std::string_view windowClass);

}  // namespace dv
