#pragma once
// The option values: one set for the whole program, named by their keys in
// DV_Options.XML. Their defaults and file rules are rows of kOptionKeys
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
  int HotKeyVirtuaKeyCode;
  bool RememberFormSizeAndPosition;
  int RememberFormSizeAndPositionLeft;
  int RememberFormSizeAndPositionTop;
  int RememberFormSizeAndPositionHeight;
  int RememberFormSizeAndPositionWidth;
  bool RestartMaximized;
  bool Translucency;
  int TranslucencyValue;
  int ColorScheme;
  bool RFQJDrivesPanelExpanded;
  bool RecentDocsWizard;
  int RecentDocsWizardThreshold;
  std::string FileSearchApp;
  int FileSearchAppRunMax;
  std::string FileExplorer;
  int FileExplorerRunMax;
  std::string CommandShell;
  int CommandShellRunMax;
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
