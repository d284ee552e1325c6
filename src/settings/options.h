#pragma once
// The option values: one set for the whole program, named by their keys in
// DV_Options.XML.

#include <array>
#include <string>
#include <variant>

namespace dv {

struct Options {
  // General
  std::string ApplicationLanguage = "English";
  bool RunOnWindowsStart = true;
  bool SystemTrayIconAlwaysVisible = true;
  bool ShowWelcomeWindow = true;
  bool IgnoreHiddenFolders = true;
  bool IgnoreSystemFolders = true;
  bool AutoHideOnExploreOpenSearch = true;
  bool HotKeyCtrl = false;
  bool HotKeyShift = false;
  bool HotKeyAlt = false;
  int HotKeyVirtuaKeyCode = 118;  // F7
  bool RememberFormSizeAndPosition = false;
  int RememberFormSizeAndPositionLeft = 0;
  int RememberFormSizeAndPositionTop = 0;
  int RememberFormSizeAndPositionHeight = 768;
  int RememberFormSizeAndPositionWidth = 1024;
  bool RestartMaximized = false;
  bool Translucency = false;
  int TranslucencyValue = 220;
  int ColorScheme = 1;
  bool RFQJDrivesPanelExpanded = true;
  bool RecentDocsWizard = true;
  int RecentDocsWizardThreshold = 500;
  std::string FileSearchApp = "WS";
  int FileSearchAppRunMax = 1;
  std::string FileExplorer;  // needs the Windows folder: see DefaultOptions
  int FileExplorerRunMax = 1;
  std::string CommandShell;  // needs the system folder: see DefaultOptions
  int CommandShellRunMax = 0;
  // DiskTreeSearch
  bool IgnoreCharCase = true;
  bool IgnoreCharAccents = true;
  bool HighlightSearchKeywords = true;
  int CharsToStartSearch = 3;
  int MaxSearchResults = 1000;
  bool SearchHistory = true;
  int SearchHistoryMax = 12;

  bool operator==(const Options&) const = default;
};

// Every option at its default. The two folders are the Windows and the
// system folder of the machine.
Options DefaultOptions(const std::string& windowsFolder, const std::string& systemFolder);

inline constexpr char kSectionGeneral[] = "General";
inline constexpr char kSectionDiskTreeSearch[] = "DiskTreeSearch";
// Sections written empty after the two that hold keys.
inline constexpr std::array<const char*, 3> kEmptySections = {"Favorites", "RecentFolders",
                                                              "RecentDocs"};

struct OptionKey {
  const char* section;
  const char* name;
  std::variant<bool Options::*, int Options::*, std::string Options::*> member;
  bool inDefaultFile;  // the default file leaves a few keys out
};

// Every key in file order.
extern const std::array<OptionKey, 36> kOptionKeys;

// The text of an option's value as the file holds it.
std::string OptionText(const Options& options, const OptionKey& key);

}  // namespace dv
