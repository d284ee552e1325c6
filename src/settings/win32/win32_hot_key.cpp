/*
 * Registers and removes the program's global hot key on one window under a fixed id.
 */
#include "settings/win32/win32_hot_key.h"

namespace dv {

bool Win32HotKey::Register(const HotKeyCombination& combination) {
  return RegisterHotKey(window_, id_, combination.Modifiers(),
                        static_cast<UINT>(combination.code)) != FALSE;
}

void Win32HotKey::Unregister() {
  UnregisterHotKey(window_, id_);
}

}  // namespace dv
