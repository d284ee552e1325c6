#pragma once
// The main toolbar greyed while a window that asks for it is open (the
// options dialog, the about window). Holds nest: the buttons come back when
// the last hold goes, and only those that were enabled before the first.

#include <windows.h>

#include <utility>
#include <vector>

namespace dv {

class ToolbarLock {
 public:
  void Hold(HWND toolbar);
  void Release(HWND toolbar);
  bool Held() const { return holds_ > 0; }

 private:
  int holds_ = 0;
  std::vector<std::pair<unsigned, bool>> before_;  // command, enabled
};

}  // namespace dv
