#include "drives/autorun_icon.h"

#include <charconv>

#include "common/ascii.h"

namespace dv {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Windows drops trailing dots and blanks from a name, so "..", ". ." and
// "..." all end up as a parent or current folder reference.
bool OnlyDotsAndBlanks(std::string_view part) {
  for (char c : part) {
    if (c != '.' && c != ' ') return false;
  }
  return true;
}

std::optional<int> WholeNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

bool IsSafeAutorunPath(std::string_view value) {
  if (value.empty() || IsSeparator(value.front())) return false;
  if (value.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  for (;;) {
    size_t end = start;
    while (end < value.size() && !IsSeparator(value[end])) ++end;
    const std::string_view part = value.substr(start, end - start);
    if (part.empty() || OnlyDotsAndBlanks(part)) return false;
    if (end == value.size()) return true;
    start = end + 1;
  }
}

std::optional<IconSource> FindAutorunIcon(DriveProbe& probe, char letter) {
  const std::string root = std::string(1, letter) + ":\\";
  const std::string inf = root + "autorun.inf";
  if (!probe.FileExists(inf)) return std::nullopt;
  const std::string value(TrimBlanks(probe.ReadIniValue(inf, "Autorun", "ICON")));
  if (value.empty()) return std::nullopt;

  if (IsSafeAutorunPath(value) && probe.FileExists(root + value))
    return IconSource{root + value, 0};

  const size_t comma = value.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::optional<int> index = WholeNumber(std::string_view(value).substr(comma + 1));
  if (!index) return std::nullopt;
  const std::string name(TrimBlanks(std::string_view(value).substr(0, comma)));
  if (!IsSafeAutorunPath(name)) return std::nullopt;
  const std::string file = root + name;
  if (!probe.FileExists(file)) return std::nullopt;
  const int count = probe.CountIcons(file);
  if (count < 1 || *index > count - 1) return std::nullopt;
  return IconSource{file, *index};
}

}  // namespace dv
