#pragma once
// Control and tooltip ids inside the Find Folder panel.

#include <windows.h>

namespace dv::search_panel {

enum : UINT {
  kIdCombo = 101,
  kIdWholeWords,
  kIdList,
  kIdExplore,
  kIdSearch,
  kIdStripScroll,
  kIdTypeAll = 110,  // then Fix, Rem, Net
  kIdDrive0 = 200,   // plus the drive index
};

// Tools of the tooltip control that cover painted areas of the panel.
enum : UINT_PTR {
  kTipDriveLamp = 1,
  kTipDriveLabel,
  kTipArrow,
  kTipTypeLamp,
  kTipTypeLabel,
};

// Designed sizes in pixels at 96 dots per inch.
inline constexpr int kTitleHeight = 28;
inline constexpr int kBottomHeight = 31;
inline constexpr int kMargin = 4;
inline constexpr int kBoxWidth = 200;
inline constexpr int kCheckWidth = 13;
inline constexpr int kPictureSize = 16;
inline constexpr int kLampBox = 16;
inline constexpr int kLampSize = 12;
inline constexpr int kTypeButtonWidth = 47;
inline constexpr int kTypeButtonHeight = 25;
inline constexpr int kDriveButtonWidth = 43;
inline constexpr int kDriveButtonHeight = 22;
inline constexpr int kActionButtonWidth = 75;
inline constexpr int kStripVisibleRows = 3;
inline constexpr int kHistoryRows = 12;
// The list view draws a row's text this far inside its label rectangle.
inline constexpr int kLabelTextIndent = 2;

}  // namespace dv::search_panel
