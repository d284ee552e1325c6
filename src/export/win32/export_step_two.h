#pragma once
// "Dirvane Export Utility - Step 2 of 2": the report format, the output file
// and whether its folder opens afterwards. Main thread only.

#include <windows.h>

#include <functional>
#include <string>

#include "export/export_path.h"
#include "looks/win32/scheme_follower.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/window_base.h"

namespace dv {

struct ExportStepTwoHooks {
  std::function<void()> onBack;
  std::function<void()> onExport;
  std::function<void()> onCancel;
};

class ExportStepTwo final : public Window {
 public:
  // Drawn in scheme, the scheme in force (Blue when null).
  ExportStepTwo(ExportStepTwoHooks hooks, std::string defaultFolder,
                const CurrentScheme* scheme = nullptr);
  ~ExportStepTwo() override;

  // An empty path field gets the default file; then the window shows in
  // front with "Export" focused.
  void Show();
  void Hide() { ShowWindow(Handle(), SW_HIDE); }

  ReportFormat Format() const;
  bool OpenFolderAfter() const;
  std::string PathField() const;
  void SetPathField(const std::string& path);
  // The extension rule on the path field.
  void ApplyRule();
  // "Browse ...": the save dialog; cancelling empties the field.
  void Browse();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void MakeControls();

  ExportStepTwoHooks hooks_;
  std::string defaultFolder_;
  SchemeFollower scheme_;
  UniqueFont font_;
  // The control that had the focus when the window was left, given it back
  // when the window is active again (as dialog boxes do).
  HWND lastFocus_ = nullptr;
  HWND textFormat_ = nullptr;
  HWND tableFormat_ = nullptr;
  HWND path_ = nullptr;
  HWND openFolder_ = nullptr;
  HWND export_ = nullptr;
};

}  // namespace dv
