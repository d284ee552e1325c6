#pragma once
// "Dirvane Export Utility - Step 1 of 2": which lists to export and whether
// the recent lists carry their dates. Main thread only.

#include <windows.h>

#include <functional>

#include "export/report_writer.h"
#include "looks/win32/scheme_follower.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {

struct ExportStepOneHooks {
  std::function<void()> onContinue;
  std::function<void()> onCancel;
};

class ExportStepOne final : public Window {
 public:
  // Drawn in scheme, the scheme in force (Blue when null).
  explicit ExportStepOne(ExportStepOneHooks hooks, const CurrentScheme* scheme = nullptr);
  ~ExportStepOne() override;

  // Shows the window in front; without result rows the Find Folder box is
  // unchecked and disabled for this window's life.
  void Show(bool hasResults);
  void Hide() { ShowWindow(Handle(), SW_HIDE); }
  ExportSelection Selection() const;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void MakeControls();
  // The dates choice follows the two recent boxes.
  void EnableDateChoice();

  ExportStepOneHooks hooks_;
  SchemeFollower scheme_;
  UniqueFont font_;
  // The control that had the focus when the window was left, given it back
  // when the window is active again (as dialog boxes do).
  HWND lastFocus_ = nullptr;
  HWND findFolder_ = nullptr;
  HWND favorites_ = nullptr;
  HWND recentDocuments_ = nullptr;
  HWND recentFolders_ = nullptr;
  HWND datesGroup_ = nullptr;
  HWND pathOnly_ = nullptr;
  HWND withDates_ = nullptr;
};

}  // namespace dv
