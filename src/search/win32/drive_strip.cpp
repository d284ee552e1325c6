/*
 * Builds and drives the strip's controls as children of the panel window: four owner-drawn type
 * buttons, a vertical scroll bar, and one owner-drawn button for each entry the DriveFilter
 * returns for the drive table. Create must run first, since it sets parent_, which S() scales
 * every size by. Rebuild then makes the drive buttons, and Place lays them out in rows, scrolling
 * when they need more than kStripVisibleRows. Clicks come in through OnCommand and go to the
 * filter, and OnDrawItem paints each button from the filter's state, with buttons_ and
 * buttonWindows_ running in parallel, index for index.
 */
#include "search/win32/drive_strip.h"

#include <algorithm>

#include "platform/win32/wide.h"
#include "search/win32/panel_pictures.h"
#include "search/win32/search_panel_ids.h"

namespace dv {
namespace {

using namespace search_panel;

// Caption i belongs to the button with id kIdTypeAll + i, which OnCommand and OnDrawItem turn back
// into TypeButton i, so this order and the TypeButton values must agree.
constexpr const wchar_t* kTypeCaptions[4] = {L"All", L"Fix", L"Rem", L"Net"};

HMENU ControlId(UINT id) {
  return reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
}

}  // namespace

// The type buttons keep a 10 by 10 placeholder size until PlaceTypeButtons, and the scroll bar is
// hidden at once; only LayoutButtons shows it, when the rows overflow.
void DriveStrip::Create(HWND parent, HFONT typeFont) {
  parent_ = parent;
  typeFont_ = typeFont;
  // Nine pixels at 96 dots per inch, not nine points: the letters fit the
  // narrow buttons.
  driveFont_.reset(CreateFontW(-MulDiv(9, S(96), 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Verdana"));
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (int i = 0; i < 4; ++i) {
    typeButtons_[i] =
        CreateWindowExW(0, WC_BUTTONW, kTypeCaptions[i], WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0,
                        10, 10, parent, ControlId(kIdTypeAll + i), instance, nullptr);
  }
  scroll_ = CreateWindowExW(0, WC_SCROLLBARW, L"", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 10, 10,
                            parent, ControlId(kIdStripScroll), instance, nullptr);
  ShowWindow(scroll_, SW_HIDE);
}

// Replaces every drive button: clearing buttonWindows_ destroys the old windows through their
// owners, and the new ones are created without WS_VISIBLE, so they stay hidden until the next
// Place runs LayoutButtons.
void DriveStrip::Rebuild(bool allDown) {
  filter_.RebuildDriveButtons(allDown, drives_);
  std::vector<DriveButton> buttons = filter_.DriveButtons(drives_);
  buttonWindows_.clear();
  buttons_ = std::move(buttons);
  // With no searchable drive left the strip empties: a button for a drive
  // whose catalog went would filter nothing.
  for (const DriveButton& b : buttons_) {
    UniqueWindow button(CreateWindowExW(
        0, WC_BUTTONW, Wide(b.caption).c_str(), WS_CHILD | BS_OWNERDRAW, 0, 0, 10, 10, parent_,
        ControlId(kIdDrive0 + b.driveIndex), GetModuleHandleW(nullptr), nullptr));
    EnableWindow(button.get(), b.enabled);
    buttonWindows_.push_back(std::move(button));
  }
}

HWND DriveStrip::DriveButtonWindow(int driveIndex) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].driveIndex == driveIndex) return buttonWindows_[i].get();
  }
  return nullptr;
}

void DriveStrip::PlaceTypeButtons(int left, int top, int buttonWidth, int buttonHeight) {
  for (int i = 0; i < 4; ++i) {
    SetWindowPos(typeButtons_[i], nullptr, left + i * buttonWidth, top, buttonWidth, buttonHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Zero while hidden or empty. The width is turned into 96-dot units before layout: at 144 dots per
// inch S(96) is 144, so 300 pixels lay out as 200. The height is capped at kStripVisibleRows rows,
// and the rest are reached by scrolling.
int DriveStrip::HeightFor(int width) const {
  if (!shown_ || buttons_.empty()) return 0;
  const int rows =
      LayoutDriveStrip(static_cast<int>(buttons_.size()), MulDiv(width, 96, S(96))).rows;
  return std::min(rows, kStripVisibleRows) * S(kDriveButtonHeight);
}

void DriveStrip::Place(const RECT& strip) {
  rect_ = strip;
  LayoutButtons();
}

void DriveStrip::LayoutButtons() {
  const int count = static_cast<int>(buttonWindows_.size());
  const bool shown = shown_ && count > 0;
  const int width = rect_.right - rect_.left;
  const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  const int dpi = S(96);
  // Layout works in 96-dot units, as in HeightFor. When the rows overflow the visible count, the
  // strip is laid out again one scroll bar narrower, which may add rows.
  DriveStripLayout layout = LayoutDriveStrip(count, MulDiv(width, 96, dpi));
  const bool scrolls = shown && layout.rows > kStripVisibleRows;
  if (scrolls) layout = LayoutDriveStrip(count, MulDiv(width - scrollWidth, 96, dpi));
  rows_ = layout.rows;
  const int visible = std::min(rows_, kStripVisibleRows);
  // Keeps the scroll position in range after a resize or a scroll message: with 2 of 5 rows
  // visible, firstRow_ stays within 0 to 3.
  firstRow_ = std::clamp(firstRow_, 0, std::max(0, rows_ - visible));

  const int buttonWidth = S(kDriveButtonWidth), buttonHeight = S(kDriveButtonHeight);
  for (int i = 0; i < count; ++i) {
    // Rows count from the first visible row: with 3 buttons a row and firstRow_ 1, button 7 lands
    // in row 1, column 1. Buttons outside the visible rows are hidden, not destroyed.
    const int row = i / layout.buttonsPerRow - firstRow_;
    const int column = i % layout.buttonsPerRow;
    const bool inView = shown && row >= 0 && row < visible;
    SetWindowPos(buttonWindows_[static_cast<size_t>(i)].get(), nullptr, column * buttonWidth,
                 rect_.top + row * buttonHeight, buttonWidth, buttonHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | (inView ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  }
  if (scrolls) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // A range of 0 to rows_ - 1 with a page of visible rows lets the thumb reach rows_ - visible,
    // the same limit as the clamp in the layout.
    si.nMax = rows_ - 1;
    si.nPage = static_cast<UINT>(visible);
    si.nPos = firstRow_;
    SetScrollInfo(scroll_, SB_CTL, &si, TRUE);
    SetWindowPos(scroll_, nullptr, rect_.right - scrollWidth, rect_.top, scrollWidth,
                 rect_.bottom - rect_.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  } else {
    ShowWindow(scroll_, SW_HIDE);
  }
}

// Page codes move one row, as line codes do. Any new position, even one out of range such as rows_
// for SB_BOTTOM, is clamped by LayoutButtons, and unhandled codes are still claimed as this bar's.
bool DriveStrip::OnScroll(HWND bar, WPARAM wParam) {
  if (bar != scroll_) return false;
  int first = firstRow_;
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
    case SB_PAGEUP:
      --first;
      break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
      ++first;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      first = HIWORD(wParam);
      break;
    case SB_TOP:
      first = 0;
      break;
    case SB_BOTTOM:
      first = rows_;
      break;
    default:
      return true;
  }
  firstRow_ = first;
  LayoutButtons();
  InvalidateRect(parent_, &rect_, TRUE);
  return true;
}

void DriveStrip::Paint(HDC dc) const {
  if (rect_.bottom > rect_.top) {
    UniqueBrush strip(CreateSolidBrush(background_));
    FillRect(dc, &rect_, strip.get());
  }
  DrawStripArrow(dc, arrowRect_, shown_);
}

FilterChange DriveStrip::OnCommand(UINT id, UINT code) {
  if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return FilterChange::kNone;
  if (id >= kIdTypeAll && id < kIdTypeAll + 4) {
    OnTypeButton(static_cast<TypeButton>(id - kIdTypeAll));
    return FilterChange::kTypes;
  }
  if (id >= kIdDrive0 && id < kIdDrive0 + kDriveCount) {
    OnDriveButton(static_cast<int>(id - kIdDrive0));
    return FilterChange::kDrives;
  }
  return FilterChange::kNone;
}

void DriveStrip::OnDriveButton(int driveIndex) {
  if (!filter_.ClickDriveButton(driveIndex, drives_)) hooks_.Beep();
  // buttons_ is fetched again so the redrawn buttons show the filter's new down states; the
  // windows are kept, so the filter has to return the same buttons in the same order.
  buttons_ = filter_.DriveButtons(drives_);
  for (const UniqueWindow& button : buttonWindows_) InvalidateRect(button.get(), nullptr, TRUE);
}

void DriveStrip::OnTypeButton(TypeButton button) {
  if (!filter_.ClickTypeButton(button)) hooks_.Beep();
  for (HWND h : typeButtons_) InvalidateRect(h, nullptr, TRUE);
}

void DriveStrip::OnDrawItem(const DRAWITEMSTRUCT* item) {
  if (item->CtlType != ODT_BUTTON) return;
  ToggleLook look;
  wchar_t caption[8] = {};
  GetWindowTextW(item->hwndItem, caption, 8);
  look.caption = caption;
  look.enabled = (item->itemState & ODS_DISABLED) == 0;
  look.pressed = (item->itemState & ODS_SELECTED) != 0;
  const UINT id = item->CtlID;
  if (id >= kIdTypeAll && id < kIdTypeAll + 4) {
    look.down = filter_.IsDown(static_cast<TypeButton>(id - kIdTypeAll));
    look.font = typeFont_;
  } else {
    // Any id outside the type range is taken as a drive button; its look comes from the buttons_
    // entry with that drive index, and with no entry it is drawn up and without a picture.
    const int drive = static_cast<int>(id) - kIdDrive0;
    for (const DriveButton& b : buttons_) {
      if (b.driveIndex != drive) continue;
      look.down = b.down;
      look.images = images_;
      look.image = b.image;
    }
    look.font = driveFont_.get();
  }
  DrawToggleButton(item->hDC, item->rcItem, look);
}

}  // namespace dv
