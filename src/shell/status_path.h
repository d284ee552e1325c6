#pragma once
// The status bar's path display: a path too wide for its panel is shown as
// its head, " ... " and its tail.

#include <string>
#include <string_view>

namespace dv {

struct PathDisplay {
  // Characters kept on each side, from the panel width and the width of "X".
  static int KeptCharacters(int panelWidth, int widthOfX);

  // drawnWidth: the path's width in the status bar font.
  static std::string Shorten(std::string_view path, int drawnWidth, int panelWidth, int kept);
};

}  // namespace dv
