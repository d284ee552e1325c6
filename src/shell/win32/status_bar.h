#pragma once
// StatusBar1: panel 0 shows a path (shortened in the middle when too wide),
// panel 1 the event log's new-warnings light, panel 2 the page's counter.

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <functional>
#include <string>

#include "platform/win32/gdi_objects.h"

namespace dv {

enum class WarningLight { kOff, kOn, kUnavailable };

class StatusBar {
 public:
  explicit StatusBar(HWND parent);

  HWND Handle() const { return window_.get(); }
  int Height() const;
  // The parent's WM_SIZE: the bar follows and panel 0 takes the width left.
  void Layout();
  void SetImages(HIMAGELIST images) { images_ = images; }

  void ShowPath(const std::string& path);
  const std::string& FullPath() const { return fullPath_; }
  const std::string& DisplayedPath() const { return shownPath_; }
  void SetCounterText(const std::string& text);
  void ClearTexts();

  // Each call of the 1000 ms timer flips the light while warnings wait.
  void SetWarningLight(WarningLight light);
  void Blink();
  void OnWarningLightClick(std::function<void()> handler) { onLight_ = std::move(handler); }

  // The parent's WM_DRAWITEM and WM_NOTIFY for the bar; true when handled.
  bool DrawItem(const DRAWITEMSTRUCT& item);
  bool Notify(const NMHDR& header);

 private:
  void Recompute();
  void DrawLight(HDC dc, const RECT& r) const;

  UniqueWindow window_;
  HIMAGELIST images_ = nullptr;
  std::string fullPath_;
  std::string shownPath_;
  std::wstring shownWide_;
  std::wstring counter_;
  int kept_ = 0;
  int panel0Width_ = 0;
  WarningLight light_ = WarningLight::kOff;
  bool blinkPhase_ = false;
  std::function<void()> onLight_;
};

}  // namespace dv
