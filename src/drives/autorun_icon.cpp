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

// CON, PRN, AUX, NUL, COM0 to COM9 and LPT0 to LPT9 (also with the
// superscript digits 1, 2, 3 of Windows-1252) name devices whatever their
// extension ("nul.ico") or trailing blanks: opening one may block the
// thread that asked, or read from a port.
bool IsDosDeviceName(std::string_view part) {
  std::string_view base = part.substr(0, part.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string upper(base);
  for (char& c : upper) c = AsciiUpper(c);
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
  if (upper.size() != 4 || !(upper.starts_with("COM") || upper.starts_with("LPT"))) return false;
  const auto digit = static_cast<unsigned char>(upper[3]);
  return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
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
    if (part.empty() || OnlyDotsAndBlanks(part) || IsDosDeviceName(part)) return false;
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
