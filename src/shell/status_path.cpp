#include "shell/status_path.h"

namespace dv {

int PathDisplay::KeptCharacters(int panelWidth, int widthOfX) {
  if (widthOfX <= 0 || panelWidth <= 0) return 0;
  return panelWidth / widthOfX / 2;
}

std::string PathDisplay::Shorten(std::string_view path, int drawnWidth, int panelWidth, int kept) {
  const size_t head = static_cast<size_t>(kept < 0 ? 0 : kept);
  // A head and a tail that would overlap show nothing shorter than the path.
  if (drawnWidth < panelWidth || 2 * head + 1 >= path.size()) return std::string(path);
  std::string shown(path.substr(0, head));
  shown += " ... ";
  shown += path.substr(path.size() - (head + 1));
  return shown;
}

}  // namespace dv
