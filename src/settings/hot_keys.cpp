/*
 * Maps hot key codes to the names the options file and the form use, and back: digits and capital
 * letters stand for themselves, and F1 to F12 count up from kF1.
 */
#include "settings/hot_keys.h"

namespace dv {
namespace {

constexpr int kF1 = 112;
constexpr int kF12 = 123;

}  // namespace

int KeyNameToCode(const std::string& name) {
  if (name.size() == 1) {
    const char c = name[0];
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return c;
    return 0;
  }
  // Longer names are matched by building each F name in turn, so "F7" gives 118 while "f7" or
  // "F13" gives 0.
  for (int code = kF1; code <= kF12; ++code) {
    if (name == CodeToKeyName(code)) return code;
  }
  return 0;
}

std::string CodeToKeyName(int code) {
  if (code >= kF1 && code <= kF12) {
    std::string name(1, 'F');
    name.append(std::to_string(code - kF1 + 1));
    return name;
  }
  return std::string(1, static_cast<char>(code));
}

bool IsValidHotKeyCode(int code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
         (code >= kF1 && code <= kF12);
}

std::string HotKeyCombinationText(bool ctrl, bool shift, bool alt, int code) {
  std::string text;
  if (ctrl) text += "<CTRL> ";
  if (shift) text += "<SHIFT> ";
  if (alt) text += "<ALT> ";
  text += '<';
  text.append(CodeToKeyName(code));
  text += '>';
  return text;
}

}  // namespace dv
