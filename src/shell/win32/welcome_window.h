#pragma once
// The "Welcome to Dirvane" window: the F7 tip with its pulsing key, links to
// the help and the tips, and "Don't show this message again". Modeless, on
// top; it takes translucency and the colour scheme when it becomes active.

#include <windows.h>

#include <functional>

#include "looks/color_scheme.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"
#include "settings/options.h"
#include "shell/welcome_rules.h"
#include "shell/win32/link_label.h"
#include "shell/win32/secondary_looks.h"

namespace dv {

inline constexpr wchar_t kWelcomeClass[] = L"TfrmWelcome";
inline constexpr wchar_t kWelcomeCaption[] = L"Welcome to Dirvane";
inline constexpr int kWelcomeWidth = 647;
inline constexpr int kWelcomeHeight = 517;

// Control ids, for the tests and the end-to-end driver.
enum WelcomeControl : int {
  kIdWelcomeHeading = 100,
  kIdWelcomeTipPicture,
  kIdWelcomeTipLabel,
  kIdWelcomeTipText,
  kIdWelcomeF7Key,
  kIdWelcomeLearnMore,
  kIdWelcomeHelpLink,
  kIdWelcomeTipsLink,
  kIdWelcomeCloseLink,
  kIdWelcomeDontShowAgain,
};

struct WelcomeHooks {
  std::function<void()> hideMain;
  std::function<void()> showHelp;
  std::function<void()> showTips;
  // The window has closed, whichever way; the box's state at that moment.
  std::function<void(bool dontShowAgain)> closed;
};

class WelcomeWindow final : private Window {
 public:
  // The hooks must not destroy this object; it stays for the next opening.
  WelcomeWindow(const CurrentScheme& scheme, const Options& options, WelcomeHooks hooks);
  ~WelcomeWindow() override;

  // Creates the window when it does not exist and shows it in front; false
  // when it could not be made.
  bool Show(HWND owner);
  bool IsOpen() const { return Handle() != nullptr; }
  // Records the box and closes the window (it is destroyed).
  void Close();
  using Window::Handle;

 private:
  bool Open(HWND owner);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint();
  void Pulse();
  void Command(int id);

  SecondaryLooks looks_;
  WelcomeHooks hooks_;
  LinkLabel helpLink_, tipsLink_, closeLink_;
  HWND key_ = nullptr;
  HWND dontShowAgain_ = nullptr;
  HWND focus_ = nullptr;  // the control that had the focus last
  PictureBox keyBox_ = kF7KeyAtRest;
  UniqueFont headingFont_, boldFont_, textFont_, linkFont_, boxFont_;
};

}  // namespace dv
