#pragma once
// The "Recent Folders" and "Recent Docs" pages of the main window over the
// user's Recent folder, wired to the folder actions and the status bar.
// Main thread only.

#include <windows.h>

#include <functional>
#include <memory>

#include "actions/folder_actions.h"
#include "export/report_writer.h"
#include "platform/launcher.h"
#include "platform/user_dialogs.h"
#include "recent/recent_docs_cleaner.h"
#include "recent/shortcut_cache.h"
#include "recent/win32/recent_docs_wizard.h"
#include "recent/win32/recent_page.h"
#include "recent/win32/win32_recent_folder_lister.h"
#include "recent/win32/win32_shortcut_reader.h"
#include "shell/app.h"
#include "shell/win32/main_frame.h"

namespace dv {

class RecentPanes final : private RecentPageHooks {
 public:
  RecentPanes(HWND main, App& app, MainFrame& frame, FolderActions& actions, UserDialogs& dialogs,
              Launcher& launcher, std::function<void()> hideMain, std::function<bool()> shiftHeld);
  ~RecentPanes() override;
  RecentPanes(const RecentPanes&) = delete;
  RecentPanes& operator=(const RecentPanes&) = delete;

  // Fills both lists with "Show All" and follows the Recent folder's changes
  // from then on.
  void Start();
  // A tab was chosen: a recent page shows its status.
  void PageChosen(int page);
  RecentPage* PageAt(int tab);

  // Once per run, at the first entry into the Disk Tree page: shows the
  // maintenance wizard when it is switched on and the Recent folder holds
  // more files than its threshold. taskRunning: the scan progress window is
  // up, which holds the wizard back (as a modal dialog does).
  void CheckRecentDocuments(bool taskRunning);
  RecentDocsWizard* Wizard() { return wizard_.get(); }
  // The list refreshed, then its rows for a report: each shortcut's target
  // (empty when unreadable), its Modified date and the filter's text.
  RecentExportList ExportList(RecentListKind kind);
  // The main window took a colour scheme: both pages follow it, and the
  // wizard opens in it.
  void FollowScheme(const SchemeFollower& scheme);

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
  UserDialogs& dialogs_;
  Launcher& launcher_;
  Win32ShortcutReader reader_;
  ShortcutCache shortcuts_{reader_};
  Win32RecentFolderLister lister_;
  RecentDocsCleaner cleaner_;
  std::unique_ptr<RecentDocsWizard> wizard_;
  std::unique_ptr<RecentPage> folders_;
  std::unique_ptr<RecentPage> docs_;
  int foldersTab_ = -1;
  int docsTab_ = -1;
};

}  // namespace dv
