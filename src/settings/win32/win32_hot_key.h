#pragma once
// The program's global hot key, registered on its main window.

#include <windows.h>

#include "settings/hot_key_change.h"

namespace dv {

class Win32HotKey final : public HotKeyRegistrar {
 public:
  Win32HotKey(HWND window, int id) : window_(window), id_(id) {}
  bool Register(const HotKeyCombination& combination) override;
  void Unregister() override;

 private:
  HWND window_;
  int id_;
};

}  // namespace dv
