#pragma once
// The drive strip of the Find Folder panel: the type filter's toggles in the
// bottom bar, the arrow that shows and hides the strip, and the drive toggles
// above the bar with their scroll bar. It shows the drive filter and hands
// it the user's clicks. Its buttons are controls of the panel's window, which
// lays the strip out and passes it their messages.

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <vector>

#include "catalog/drive_table.h"
#include "platform/win32/gdi_objects.h"
#include "search/drive_filter.h"
#include "search/win32/search_panel_hooks.h"

namespace dv {

// What a click on the strip changed, for the panel to follow.
enum class FilterChange { kNone, kDrives, kTypes };

class DriveStrip {
 public:
  DriveStrip(DriveFilter& filter, const DriveTable& drives, HIMAGELIST images,
             SearchPanelHooks& hooks)
      : filter_(filter), drives_(drives), images_(images), hooks_(hooks) {}
  DriveStrip(const DriveStrip&) = delete;
  DriveStrip& operator=(const DriveStrip&) = delete;

  // The type buttons (drawn in typeFont, which stays the caller's) and the
  // scroll bar; the drive buttons come with Rebuild.
  void Create(HWND parent, HFONT typeFont);
  // One button per drive with a searchable catalog; with allDown all of
  // them selected.
  void Rebuild(bool allDown);

  // --- Layout, in the parent's client coordinates ---
  void PlaceArrow(const RECT& box) { arrowRect_ = box; }
  void PlaceTypeButtons(int left, int top, int buttonWidth, int buttonHeight);
  // How tall the strip is over a bar of this width (nothing while hidden).
  int HeightFor(int width) const;
  void Place(const RECT& strip);
  // Background and arrow; the buttons draw themselves.
  void Paint(HDC dc) const;
  void SetBackground(COLORREF colour) { background_ = colour; }

  void Show(bool shown) { shown_ = shown; }
  bool Shown() const { return shown_; }
  bool ArrowHit(POINT point) const { return PtInRect(&arrowRect_, point) != FALSE; }

  // --- From the parent ---
  FilterChange OnCommand(UINT id, UINT code);
  void OnDrawItem(const DRAWITEMSTRUCT* item);
  // False when the message is another scroll bar's.
  bool OnScroll(HWND bar, WPARAM wParam);

  // --- State as shown ---
  FilterIndicators Indicators() const { return filter_.RefreshIndicators(drives_); }
  const std::vector<DriveButton>& Buttons() const { return buttons_; }
  HWND TypeButtonWindow(TypeButton button) const { return typeButtons_[static_cast<int>(button)]; }
  HWND DriveButtonWindow(int driveIndex) const;
  HWND ScrollBar() const { return scroll_; }
  RECT ArrowRect() const { return arrowRect_; }
  RECT Rect() const { return rect_; }

 private:
  int S(int pixels) const { return ScaleForWindow(parent_, pixels); }
  void LayoutButtons();
  void OnDriveButton(int driveIndex);
  void OnTypeButton(TypeButton button);

  DriveFilter& filter_;
  const DriveTable& drives_;
  HIMAGELIST images_;
  SearchPanelHooks& hooks_;

  HWND parent_ = nullptr;
  HWND typeButtons_[4] = {};
  HWND scroll_ = nullptr;
  std::vector<UniqueWindow> buttonWindows_;  // as buttons_
  HFONT typeFont_ = nullptr;
  UniqueFont driveFont_;
  COLORREF background_ = GetSysColor(COLOR_WINDOW);

  std::vector<DriveButton> buttons_;
  bool shown_ = false;
  RECT arrowRect_{};
  RECT rect_{};
  int rows_ = 0;
  int firstRow_ = 0;  // scrolled rows
};

}  // namespace dv
