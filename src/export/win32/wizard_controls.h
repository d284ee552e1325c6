#pragma once
// Makes the child controls of a wizard window from sizes designed at 96 dots
// per inch, all in the window's font.

#include <windows.h>

namespace dv {

class WizardControls {
 public:
  WizardControls(HWND window, HFONT font) : window_(window), font_(font) {}

  HWND Add(const wchar_t* kind, const wchar_t* text, DWORD style, int x, int y, int width,
           int height, int id = 0) const;

 private:
  HWND window_;
  HFONT font_;
};

// Places the window centred on the screen and on
// top, with a client area of the designed size.
void CentreWizardWindow(HWND window, int width, int height);

bool IsChecked(HWND button);
void SetChecked(HWND button, bool checked);

}  // namespace dv
