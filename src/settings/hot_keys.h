#pragma once
// The hot key is stored as a virtual-key code and shown by a key name.

#include <string>

namespace dv {

// "0".."9", "A".."Z" and "F1".."F12" give their codes; any other name 0.
int KeyNameToCode(const std::string& name);
// "F1".."F12" for 112..123; every other code gives the one character with
// that code.
std::string CodeToKeyName(int code);
// The codes that have a key name: the only ones valid in the options file.
bool IsValidHotKeyCode(int code);
// "<CTRL> <SHIFT> <ALT> <F7>" with only the parts that are set.
std::string HotKeyCombinationText(bool ctrl, bool shift, bool alt, int code);

}  // namespace dv
