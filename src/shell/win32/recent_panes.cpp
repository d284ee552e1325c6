/*
 * Owns the two Recent pages and the objects they share, and answers the pages' hooks by passing
 * calls on to the folder actions, the status bar and the clock. The constructor builds both pages
 * over one shortcut reader and cache and registers each page as a tab. PageAt maps a tab number
 * back to its page. Start has to be called after construction before the lists hold anything. The
 * maintenance wizard is made on first need in CheckRecentDocuments and then kept.
 */
#include "shell/win32/recent_panes.h"

namespace dv {

RecentPanes::RecentPanes(HWND main, App& app, MainFrame& frame, FolderActions& actions,
                         UserDialogs& dialogs, Launcher& launcher, std::function<void()> hideMain,
                         std::function<bool()> shiftHeld)
    : app_(app),
      frame_(frame),
      actions_(actions),
      hideMain_(std::move(hideMain)),
      shiftHeld_(std::move(shiftHeld)),
      dialogs_(dialogs),
      launcher_(launcher),
      cleaner_(lister_, app.services.fs, dialogs) {
  // The hooks base is private, so the pages get this object through an explicit cast. reader_ and
  // shortcuts_ are declared before the pages, so they exist by now.
  auto& hooks = static_cast<RecentPageHooks&>(*this);
  folders_ =
      std::make_unique<RecentPage>(main, RecentListKind::kFolders, reader_, shortcuts_, hooks);
  docs_ =
      std::make_unique<RecentPage>(main, RecentListKind::kDocuments, reader_, shortcuts_, hooks);
  // PageAt and PageChosen compare against the tab numbers AddPage returns; until then both numbers
  // stay -1.
  foldersTab_ = frame_.AddPage(L"Recent Folders", folders_->Handle());
  docsTab_ = frame_.AddPage(L"Recent Docs", docs_->Handle());
}

RecentPanes::~RecentPanes() = default;

void RecentPanes::FollowScheme(const SchemeFollower& scheme) {
  folders_->FollowScheme(scheme);
  docs_->FollowScheme(scheme);
}

void RecentPanes::Start() {
  const std::string& folder = app_.system.recentFolder;
  for (RecentPage* page : {folders_.get(), docs_.get()}) {
    // Each page is filled before it starts following changes.
    page->Start(folder);
    page->FollowChanges();
  }
}

RecentExportList RecentPanes::ExportList(RecentListKind kind) {
  RecentPage& page = kind == RecentListKind::kFolders ? *folders_ : *docs_;
  // The page is refreshed first, so the report matches the folder now rather than the last
  // listing.
  page.Refresh();
  RecentExportList list;
  list.filterText = std::string(DateChoiceText(page.Choice()));
  const ShellFolderList& rows = page.List();
  list.rows.reserve(rows.RowCount());
  for (size_t i = 0; i < rows.RowCount(); ++i) {
    const ShellItem& item = rows.Row(i);
    RecentExportRow row;
    // A shortcut the reader cannot read leaves the target empty. modified keeps its default unless
    // the row's date was found, while the date text is copied either way.
    if (const auto target = reader_.Read(item.path)) row.target = target->targetPath;
    if (item.date.lookup == ItemDate::Lookup::kFound) row.modified = item.date.when;
    row.modifiedText = item.modifiedText;
    list.rows.push_back(std::move(row));
  }
  return list;
}

void RecentPanes::CheckRecentDocuments(bool taskRunning) {
  const std::string& folder = app_.system.recentFolder;
  if (!RecentDocsWizardDue(app_.options.RecentDocsWizard, app_.options.RecentDocsWizardThreshold,
                           folder, cleaner_)) {
    return;
  }
  // A modal message or question dialog disables the main window.
  const HWND main = GetAncestor(frame_.Toolbar().Handle(), GA_ROOT);
  // A modal dialog disables the main window, so that test and taskRunning both keep the wizard
  // from opening over another window.
  if (taskRunning || !IsWindowEnabled(main)) return;
  if (!wizard_) {
    // The wizard is built once and reused by later calls. Its folder lambda reads the Recent
    // folder at each call, so a changed path is seen, and its enable lambda touches only the
    // toolbar.
    wizard_ = std::make_unique<RecentDocsWizard>(RecentDocsWizardContext{
        cleaner_, launcher_, dialogs_, app_.services.clock,
        [this] { return app_.system.recentFolder; },
        [this](bool enabled) { EnableWindow(frame_.Toolbar().Handle(), enabled); }, &app_.scheme});
  }
  wizard_->Show();
}

RecentPage* RecentPanes::PageAt(int tab) {
  if (tab == foldersTab_) return folders_.get();
  if (tab == docsTab_) return docs_.get();
  return nullptr;
}

void RecentPanes::PageChosen(int tab) {
  if (RecentPage* page = PageAt(tab)) {
    frame_.Status().ClearTexts();
    page->ShowStatus();
    SetFocus(page->List().Handle());
  }
}

void RecentPanes::ExploreFolder(const std::string& path) {
  actions_.ExploreFolder(path);
}

void RecentPanes::SearchFilesInFolder(const std::string& path) {
  actions_.SearchFilesInFolder(path);
}

void RecentPanes::HideForOpen() {
  // The Shift key reverses the option. With auto-hide on, a plain open hides the main window and
  // Shift+open keeps it. With auto-hide off, only Shift+open hides it.
  if (app_.options.AutoHideOnExploreOpenSearch != shiftHeld_()) hideMain_();
}

void RecentPanes::ShowPath(const std::string& path) {
  frame_.Status().ShowPath(path);
}

void RecentPanes::SetCounter(const std::string& text) {
  frame_.Status().SetCounterText(text);
}

void RecentPanes::Beep() {
  MessageBeep(0);
}

LocalDateTime RecentPanes::Now() {
  return app_.services.clock.Now();
}

}  // namespace dv
