#pragma once
// The "Recent Documents Maintenance Wizard": a small always-on-top window
// that shows how many shortcuts the Recent folder holds and offers to clean
// it (after asking) or to open it in the file browser. Not modal; the main
// toolbar is disabled while it shows. Main thread only.

#include <windows.h>

#include <functional>
#include <string>

#include "looks/win32/scheme_follower.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/user_dialogs.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"
#include "recent/recent_docs_cleaner.h"

namespace dv {

struct RecentDocsWizardContext {
  RecentDocsCleaner& cleaner;
  Launcher& launcher;
  UserDialogs& dialogs;
  Clock& clock;
  // A fresh path of the Recent folder at each use.
  std::function<std::string()> recentFolder;
  // The main toolbar: off while the wizard shows.
  std::function<void(bool enabled)> enableToolbar;
  // The scheme in force (Blue when null).
  const CurrentScheme* scheme = nullptr;
};

class RecentDocsWizard final : public Window {
 public:
  explicit RecentDocsWizard(RecentDocsWizardContext context);
  ~RecentDocsWizard() override;

  // Fills the two values and shows the window (again), in front.
  void Show();
  bool Showing() const { return Handle() && IsWindowVisible(Handle()); }
  std::wstring TotalText() const;
  std::wstring OldestDateText() const;

  // The buttons, as a click runs them.
  void Clean();
  void ViewFolder();
  void Close();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void MakeControls();

  RecentDocsWizardContext context_;
  SchemeFollower scheme_{context_.scheme};
  UniqueFont font_;
  HWND total_ = nullptr;
  HWND oldest_ = nullptr;
};

}  // namespace dv
