#pragma once
// The help viewer seam on HTML Help (hhctrl.ocx). The library is loaded on
// first use rather than linked: the import library is not part of every
// MinGW, and a machine without the viewer still runs the program. Main
// thread only: the viewer's windows belong to the thread that opens them.

#include <windows.h>

#include <string>

#include "platform/help_viewer.h"

namespace dv {

class HtmlHelpViewer final : public HelpViewer {
 public:
  // Viewer windows are owned by owner (may be null).
  explicit HtmlHelpViewer(HWND owner = nullptr) : owner_(owner) {}
  // Closes every viewer window before the library goes: a viewer left open
  // would run code that is no longer mapped.
  ~HtmlHelpViewer() override;
  HtmlHelpViewer(const HtmlHelpViewer&) = delete;
  HtmlHelpViewer& operator=(const HtmlHelpViewer&) = delete;

  void SetOwner(HWND owner) { owner_ = owner; }
  bool OpenContents(const std::string& file) override;

 private:
  using HtmlHelpFunction = HWND(WINAPI*)(HWND, const wchar_t*, UINT, DWORD_PTR);
  bool Load();

  HWND owner_;
  HMODULE library_ = nullptr;
  HtmlHelpFunction htmlHelp_ = nullptr;
  bool loadTried_ = false;
};

}  // namespace dv
