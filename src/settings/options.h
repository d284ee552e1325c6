#pragma once
// The option values: one set for the whole program, named after their keys in
// DV_Options.XML, a few of them spelled plainly where the key misleads. Each
// value's key, default and file rules are one row of kOptionKeys
// (option_keys.h).

#include <string>

namespace dv {

struct Options {
  // Every value at its default, the two command lines empty: they need the
  // machine's folders (see DefaultOptions).
  Options();

  // General
  std::string ApplicationLanguage;
  bool RunOnWindowsStart;
  bool SystemTrayIconAlwaysVisible;
  bool ShowWelcomeWindow;
  bool IgnoreHiddenFolders;
  bool IgnoreSystemFolders;
  bool AutoHideOnExploreOpenSearch;
  bool HotKeyCtrl;
  bool HotKeyShift;
  bool HotKeyAlt;
  int HotKeyVirtualKeyCode;   // key HotKeyVirtuaKeyCode
  bool RememberWindowBounds;  // keys RememberFormSizeAndPosition...
  int RememberedWindowLeft;
  int RememberedWindowTop;
  int RememberedWindowHeight;
  int RememberedWindowWidth;
  bool RestartMaximized;
  bool Translucency;
  int TranslucencyValue;
  int ColorScheme;
  bool DrivesPanelExpanded;  // the Root Folder Quick Jump drives panel
  bool RecentDocsWizard;
  int RecentDocsWizardThreshold;
  std::string FileSearchApp;
  int FileSearchAppRunMaximized;  // 1 runs it maximized (keys ...RunMax, as below)
  std::string FileExplorer;
  int FileExplorerRunMaximized;
  std::string CommandShell;
  int CommandShellRunMaximized;
  // DiskTreeSearch
  bool IgnoreCharCase;
  bool IgnoreCharAccents;
  bool HighlightSearchKeywords;
  int CharsToStartSearch;
  int MaxSearchResults;
  bool SearchHistory;
  int SearchHistoryMax;

  bool operator==(const Options&) const = default;
};

// Every option at its default. The two folders are the Windows and the
// system folder of the machine.
Options DefaultOptions(const std::string& windowsFolder, const std::string& systemFolder);

}  // namespace dv
