#pragma once
// The "Recent Folders" and "Recent Docs" pages of the main window over the
// user's Recent folder, wired to the folder actions and the status bar.
// Main thread only.

#include <windows.h>

#include <functional>
#include <memory>

#include "actions/folder_actions.h"
#include "recent/win32/recent_page.h"
#include "recent/win32/win32_shortcut_reader.h"
#include "shell/app.h"
#include "shell/win32/main_frame.h"

namespace dv {

class RecentPanes final : private RecentPageHooks {
 public:
  RecentPanes(HWND main, App& app, MainFrame& frame, FolderActions& actions,
              std::function<void()> hideMain, std::function<bool()> shiftHeld);
  ~RecentPanes() override;
  RecentPanes(const RecentPanes&) = delete;
  RecentPanes& operator=(const RecentPanes&) = delete;

  // Fills both lists with "Show All" and follows the Recent folder's changes
  // from then on.
  void Start();
  // A tab was chosen: a recent page shows its status.
  void PageChosen(int page);
  RecentPage* PageAt(int tab);

 private:
  // RecentPageHooks
  void ExploreFolder(const std::string& path) override;
  void SearchFilesInFolder(const std::string& path) override;
  void HideForOpen() override;
  void ShowPath(const std::string& path) override;
  void SetCounter(const std::string& text) override;
  void Beep() override;
  LocalDateTime Now() override;

  App& app_;
  MainFrame& frame_;
  FolderActions& actions_;
  std::function<void()> hideMain_;
  std::function<bool()> shiftHeld_;
  Win32ShortcutReader reader_;
  std::unique_ptr<RecentPage> folders_;
  std::unique_ptr<RecentPage> docs_;
  int foldersTab_ = -1;
  int docsTab_ = -1;
};

}  // namespace dv
