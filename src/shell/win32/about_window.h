#pragma once
// The about window: the program's emblem, name and version, a few lines
// about it, and "OK". White whatever the scheme; only its bar takes the
// scheme's picture.

#include <windows.h>

#include <functional>
#include <string>

#include "looks/color_scheme.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"
#include "settings/options.h"
#include "shell/win32/secondary_looks.h"

namespace dv {

inline constexpr wchar_t kAboutClass[] = L"TfrmAboutBox";
inline constexpr wchar_t kAboutCaption[] = L"About Dirvane";
inline constexpr int kAboutClientWidth = 440;
inline constexpr int kAboutClientHeight = 236;

// Control ids, for the tests and the end-to-end driver.
enum AboutControl : int {
  kIdAboutOk = IDOK,
  kIdAboutProduct = 100,
  kIdAboutVersion,
  kIdAboutDescription,
  kIdAboutDetails,
  kIdAboutCopyright,
};

// What the window says beside its pictures.
struct AboutTexts {
  std::string versionLine;
  int year = 0;  // of the copyright line; 0 leaves it out
};

class AboutWindow final : private Window {
 public:
  // closed: "OK" (or any other way out) closed the window.
  AboutWindow(const CurrentScheme& scheme, const Options& options, std::function<void()> closed);
  ~AboutWindow() override;

  // Creates the window hidden, when it does not exist; false when it could
  // not be made.
  bool Prepare(HWND owner);
  // Fills it and shows it in front (creating it when needed).
  bool Show(HWND owner, const AboutTexts& texts);
  bool IsShown() const { return Handle() && IsWindowVisible(Handle()); }
  // Closes and destroys it; the next Show makes a new one.
  void Close();
  using Window::Handle;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint();

  SecondaryLooks looks_;
  std::function<void()> closed_;
  UniqueFont productFont_, boldFont_, textFont_, buttonFont_;
};

}  // namespace dv
