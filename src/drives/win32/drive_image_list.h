#pragma once
// The drive image list of the drive lists: 22 pictures drawn here at 32 by
// 32 pixels, then the icons of discs appended as they are met.

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include "drives/drive_images.h"
#include "platform/win32/gdi_objects.h"

namespace dv {

class Win32DriveImages final : public DriveImages {
 public:
  Win32DriveImages();

  HIMAGELIST Handle() const { return list_.get(); }
  int StandardCount() const override { return standardCount_; }
  int Count() const override;
  int AppendIcon(const IconSource& icon) override;

 private:
  UniqueImageList list_;
  int standardCount_ = 0;
};

}  // namespace dv
