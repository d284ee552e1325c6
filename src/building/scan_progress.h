/*
 * Declares ScanProgress, which drives a ProgressView and an EventLog supplied through
 * ProgressEnvironment and owns the Watchdog that guards scheduled scans. The environment's two
 * callbacks are asked for the main window's visibility and the auto-scan time-out only when they
 * are called, not once at construction. WatchdogTimedOut routes a watchdog request into the same
 * CancelScan path as a user cancel; the only difference is the reason text.
 */
#pragma once
// The progress window's logic: its texts, the bar, the update counter that
// the watchdog watches, the cancel request and the folders-scanned counter.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "building/progress_view.h"
#include "building/watchdog.h"
#include "platform/event_log.h"

namespace dv {

// Fixed caption texts, kept as string_view constants so they can be passed directly where an
// OptText is taken.
inline constexpr std::string_view kAutoScanCaption = "Auto Scanning Drive: ";
inline constexpr std::string_view kScanDriveCaption = "Scanning Drive: ";
inline constexpr std::string_view kScanFolderCaption = "Scanning Folder: ";
inline constexpr std::string_view kFoldersScannedCaption = "Folders Scanned:  ";
inline constexpr std::string_view kPreparingCaption = "Preparing to scan ... ";
inline constexpr std::string_view kSavingCaption = "Saving in progress ... ";
inline constexpr std::string_view kCancellingCaption = "Cancel in progress ... ";
inline constexpr std::string_view kDeletingCaption = "Deleting in progress ... ";
// The two reasons CancelScan receives; WatchdogTimedOut passes kCancelByWatchdog.
inline constexpr std::string_view kCancelByUser = "User";
inline constexpr std::string_view kCancelByWatchdog = "WatchDog Time Out";

using OptText = std::optional<std::string_view>;

// ScanProgress keeps a copy of this struct, but view and eventLog are references, so the objects
// they name must outlive the ScanProgress.
struct ProgressEnvironment {
  ProgressView& view;
  EventLog& eventLog;
  std::function<bool()> mainWindowVisible;
  std::function<int()> autoScanTimeOut;  // seconds; 0 or less: no watchdog
};

// Copying is deleted: the owned Watchdog cannot be copied, and two copies would share one view and
// event log.
class ScanProgress {
 public:
  explicit ScanProgress(ProgressEnvironment env);
  ~ScanProgress();
  ScanProgress(const ScanProgress&) = delete;
  ScanProgress& operator=(const ScanProgress&) = delete;

  // shorten1 and shorten2 decide, line by line, whether the text goes through Shorten; barMin and
  // barMax give the bar's range.
  void OpenProgress(std::string_view caption1, std::string_view value1, OptText caption2,
                    std::string_view value2, int barMin, int barMax, bool shorten1, bool shorten2);
  void UpdateProgress(OptText caption1, OptText value1, OptText caption2, OptText value2,
                      bool shorten1, bool shorten2);
  void StepProgress(int n);
  void CloseProgress();
  void CancelScan(std::string_view reason);
  // The watchdog's request, arriving on the main thread.
  void WatchdogTimedOut() { CancelScan(kCancelByWatchdog); }

  bool IsOpen() const { return open_; }

  // Shared with the scanner.
  bool cancelRequest = false;
  // Plain public fields that the scanner reads and writes directly, with no accessor in between.
  int32_t foldersScanned = 0;

  // What the window shows (for tests and the window itself).
  const std::string& Line1() const { return line1_; }
  const std::string& Line2() const { return line2_; }
  bool Line2Visible() const { return line2Visible_; }
  const std::string& Line1Caption() const { return caption1_; }
  int BarPosition() const { return barPos_; }
  int BarMaximum() const { return barMax_; }
  int UpdateCount() const { return updates_; }
  Watchdog& GetWatchdog() { return watchdog_; }

 private:
  std::string Shorten(const std::string& text, bool shorten);
  void SetLine1(std::string text);
  void SetLine2(std::string text, bool visible);

  ProgressEnvironment env_;
  // Watchdog's destructor stops and joins its thread, so destroying a ScanProgress waits for that
  // thread to end. This happens before env_, which is declared earlier, is destroyed.
  Watchdog watchdog_;
  bool open_ = false;
  std::string caption1_, value1_, caption2_, value2_;
  std::string line1_, line2_;
  bool line2Visible_ = false;
  // The bar's range is 0 to 100 until it is set.
  int barMin_ = 0, barMax_ = 100, barPos_ = 0;
  int updates_ = 0;
  int shortenWidth_ = 0;
  std::string ellipsis_ = " ... ";
};

}  // namespace dv
