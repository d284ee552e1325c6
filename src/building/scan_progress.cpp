/*
 * Drives the progress window through the ProgressView interface, with a watchdog whose callback
 * only posts a time-out to the main thread. OpenProgress creates the window if needed, resets the
 * bar and the update count, and composes each line from a caption and a value. It arms the
 * watchdog only for the auto-scan caption with a positive time-out. UpdateProgress and
 * StepProgress do nothing while the window is closed, and each update raises the count the
 * watchdog compares. CloseProgress joins the watchdog before it clears the state and destroys the
 * window.
 */
#include "building/scan_progress.h"

#include <chrono>

#include "common/ascii.h"

namespace dv {
namespace {

// A missing part counts as empty, so Join(none, "x") gives "x".
std::string Join(OptText a, OptText b) {
  std::string s(a.value_or(std::string_view()));
  s.append(b.value_or(std::string_view()));
  return s;
}

}  // namespace

ScanProgress::ScanProgress(ProgressEnvironment env)
    : env_(std::move(env)), watchdog_([this] { env_.view.PostWatchdogTimeOut(); }) {}

// Joining first keeps the watchdog callback from using env_.view after the members are gone.
ScanProgress::~ScanProgress() {
  watchdog_.StopAndJoin();
}

// Text that fits the line is kept whole. Otherwise the first n and last n + 1 characters are kept
// around the ellipsis. With n = 25, an 80-character path becomes 25 characters, " ... ", then the
// last 26.
std::string ScanProgress::Shorten(const std::string& text, bool shorten) {
  if (!shorten || env_.view.TextWidth(text) < env_.view.LineWidth()) return text;
  const size_t n = static_cast<size_t>(shortenWidth_ > 0 ? shortenWidth_ : 0);
  if (text.size() <= 2 * n + 1) return text;
  return text.substr(0, n) + ellipsis_ + text.substr(text.size() - (n + 1));
}

void ScanProgress::SetLine1(std::string text) {
  line1_ = std::move(text);
  env_.view.SetLine1(line1_);
}

void ScanProgress::SetLine2(std::string text, bool visible) {
  line2_ = std::move(text);
  line2Visible_ = visible;
  env_.view.SetLine2(line2_, visible);
}

void ScanProgress::OpenProgress(std::string_view caption1, std::string_view value1,
                                OptText caption2, std::string_view value2, int barMin, int barMax,
                                bool shorten1, bool shorten2) {
  if (!open_) env_.view.Create();
  open_ = true;
  watchdog_.SetWindowOpen(true);
  if (env_.mainWindowVisible && env_.mainWindowVisible()) env_.view.SetVisible(true);
  barPos_ = 0;
  barMin_ = barMin;
  barMax_ = barMax;
  env_.view.SetBar(barMin_, barMax_, barPos_);
  updates_ = 0;
  watchdog_.SetUpdateCount(0);
  ellipsis_ = " ... ";
  caption1_ = caption1;
  value1_ = value1;
  caption2_ = caption2.value_or(std::string_view());
  value2_ = value2;
  const int xWidth = env_.view.TextWidth("X");
  shortenWidth_ = xWidth > 0 ? env_.view.LineWidth() / xWidth / 2 : 0;
  SetLine1(Shorten(caption1_ + value1_, shorten1));
  if (caption2) {
    SetLine2(Shorten(caption2_ + value2_, shorten2), true);
  } else {
    SetLine2({}, false);
  }
  watchdog_.SetJudging(caption1_ == kAutoScanCaption);
  watchdog_.ResetLastSeen(updates_);
  const int timeOut = env_.autoScanTimeOut ? env_.autoScanTimeOut() : 0;
  if (caption1_ == kAutoScanCaption && timeOut > 0) {
    // The setting is in seconds. Widening to int64_t before multiplying by 1000 keeps large values
    // from overflowing int.
    watchdog_.Arm(std::chrono::milliseconds(int64_t{timeOut} * 1000));
  }
}

void ScanProgress::UpdateProgress(OptText caption1, OptText value1, OptText caption2,
                                  OptText value2, bool shorten1, bool shorten2) {
  if (!open_) return;
  if (value1) value1_ = *value1;
  if (value2) value2_ = *value2;
  // If there is no main-window callback, each update hides the window.
  env_.view.SetVisible(env_.mainWindowVisible && env_.mainWindowVisible());
  watchdog_.SetUpdateCount(++updates_);
  if (caption1 || value1) {
    caption1_ = caption1.value_or(std::string_view());
    watchdog_.SetJudging(caption1_ == kAutoScanCaption);
    SetLine1(Shorten(Join(caption1, value1), shorten1));
  }
  if (caption2 || value2) {
    caption2_ = caption2.value_or(std::string_view());
    SetLine2(Shorten(Join(caption2, value2), shorten2), line2Visible_);
  }
}

void ScanProgress::StepProgress(int n) {
  if (!open_) return;
  // A full bar wraps to zero before stepping. With a maximum of 100, position 98 plus 5 clamps to
  // 100, and the next step of 5 gives 5.
  if (barPos_ >= barMax_) barPos_ = 0;
  barPos_ = barPos_ + n > barMax_ ? barMax_ : barPos_ + n;
  env_.view.SetBar(barMin_, barMax_, barPos_);
}

void ScanProgress::CloseProgress() {
  if (!open_) return;
  // Stop wakes the watchdog from its sleep, so the wait is short.
  watchdog_.StopAndJoin();
  watchdog_.SetWindowOpen(false);
  watchdog_.SetJudging(false);
  caption1_.clear();
  value1_.clear();
  caption2_.clear();
  value2_.clear();
  updates_ = 0;
  watchdog_.SetUpdateCount(0);
  open_ = false;
  env_.view.Destroy();
}

void ScanProgress::CancelScan(std::string_view reason) {
  if (!open_) return;
  // Only an auto-scan cancel writes the two warnings, using the uppercased drive letter from
  // value1_.
  if (caption1_ == kAutoScanCaption) {
    cancelRequest = true;
    std::string letter = value1_;
    for (char& c : letter) c = AsciiUpper(c);
    env_.eventLog.LogEvent(
        "WARNING", "[AutoScan]: Task for drive " + letter + ":  canceled by " + std::string(reason),
        false);
    env_.eventLog.LogEvent(
        "WARNING", "[AutoScan]: Task finished for drive  " + letter + ":  with Errors.", true);
    env_.eventLog.RaiseNewWarnings();
    watchdog_.Stop();
  } else if (caption1_ == kScanDriveCaption || caption1_ == kScanFolderCaption) {
    cancelRequest = true;
  }
}

}  // namespace dv
