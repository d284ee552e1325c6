#pragma once
// The main window's children, top to bottom: the toolbar, the title panel,
// the "Root Folder Quick Jump" bar and drives panel, a splitter, the page
// control with the Disk Tree page (the Disk Tree above the Find Folder
// panel), and the status bar.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "looks/win32/scheme_follower.h"
#include "shell/win32/band_window.h"
#include "shell/win32/main_menu.h"
#include "shell/win32/splitter.h"
#include "shell/win32/status_bar.h"

namespace dv {

class MainFrame {
 public:
  // The frame's bands and splitters show the main window's scheme.
  MainFrame(HWND main, HICON icon, HIMAGELIST driveImages, const SchemeFollower& scheme);
  MainFrame(const MainFrame&) = delete;
  MainFrame& operator=(const MainFrame&) = delete;

  // The main window's WM_SIZE.
  void Layout();
  // The two halves of the Disk Tree page; the frame only positions them.
  void SetDiskTreePage(HWND tree, HWND search);
  // A page after the Disk Tree page, filling the page control's room while
  // its tab is chosen; returns its tab index.
  int AddPage(const wchar_t* caption, HWND page);
  int CurrentPage() const;
  void SelectPage(int index);
  // The user chose another tab (after the pages were shown and hidden).
  std::function<void(int page)> onPageChanged;

  HWND DriveList() const { return drives_; }
  StatusBar& Status() { return *status_; }
  MainToolbar& Toolbar() { return *toolbar_; }

  bool DrivesPanelExpanded() const { return drivesExpanded_; }
  void SetDrivesPanelExpanded(bool expanded);
  // The user clicked the drives panel's arrow (after it toggled).
  std::function<void(bool expanded)> onDrivesPanelToggled;
  // A splitter moved: the Disk Tree page repaints.
  std::function<void()> onSplitterMoved;
  // A drive chosen in the quick jump list: its root "X:\".
  std::function<void(const std::string& root)> onQuickJump;

  // The main window's WM_NOTIFY for the frame's own controls.
  bool Notify(const NMHDR& header, LRESULT& result);

 private:
  void PlaceDiskTreePage(const RECT& page, bool visible);
  void ShowChosenPage();

  HWND main_;
  std::unique_ptr<MainToolbar> toolbar_;
  std::unique_ptr<BandWindow> logo_;
  std::unique_ptr<BandWindow> drivesTitle_;
  HWND drives_ = nullptr;
  std::unique_ptr<Splitter> drivesSplitter_;
  HWND tabs_ = nullptr;
  std::unique_ptr<Splitter> pageSplitter_;
  std::unique_ptr<StatusBar> status_;
  HWND tree_ = nullptr;
  HWND search_ = nullptr;
  std::vector<HWND> pages_;  // tab 1 on
  HFONT font_ = nullptr;

  bool drivesExpanded_ = true;
  int drivesHeight_ = 86;    // designed pixels, 40 to 120
  double treeShare_ = 0.45;  // of the Disk Tree page's height
};

}  // namespace dv
