#pragma once
// The progress window as the progress logic sees it: two lines, a bar and a
// Cancel button. The Windows build shows a real window; tests record.

#include <string>
#include <string_view>

namespace dv {

class ProgressView {
 public:
  virtual ~ProgressView() = default;
  // Creates the window when there is none (hidden, placed on the screen).
  virtual void Create() = 0;
  virtual void Destroy() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetLine1(std::string_view text) = 0;
  virtual void SetLine2(std::string_view text, bool visible) = 0;
  virtual void SetBar(int minimum, int maximum, int position) = 0;
  // Pixel widths in the lines' font.
  virtual int LineWidth() = 0;
  virtual int TextWidth(std::string_view text) = 0;
  // Called on the watchdog thread: must only post to the main thread, which
  // then calls ScanProgress::WatchdogTimedOut.
  virtual void PostWatchdogTimeOut() = 0;
};

}  // namespace dv
