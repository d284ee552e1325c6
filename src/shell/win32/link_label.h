#pragma once
// A link: a round arrow and an underlined text that act on a click, or on
// Enter or Space while it has the focus. It tells its parent with a posted
// WM_COMMAND (its id, BN_CLICKED) and takes its colours from the parent's
// answer to WM_CTLCOLORSTATIC, as a label does.

#include <windows.h>

#include <string>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {

inline constexpr wchar_t kLinkLabelClass[] = L"DvLinkLabel";

class LinkLabel final : private Window {
 public:
  LinkLabel() = default;
  ~LinkLabel() override;

  // A child of parent at the given place (the arrow takes the left, as wide as
  // the link is high); false when it could not be made.
  bool Open(HWND parent, int id, const std::wstring& text, const RECT& place, HFONT font);
  using Window::Handle;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint();
  void Activate();

  UniqueFont font_;
  bool pressed_ = false;
};

}  // namespace dv
