#include "settings/options.h"

namespace dv {

Options DefaultOptions(const std::string& windowsFolder, const std::string& systemFolder) {
  Options options;
  options.FileExplorer = windowsFolder + "\\explorer.exe /e";
  // Two blanks before /k and one after cd, as the command is composed.
  options.CommandShell = systemFolder + "\\cmd.exe  /k cd ";
  return options;
}

#define DV_KEY(section, name, inDefault)      \
  OptionKey {                                 \
    section, #name, &Options::name, inDefault \
  }

const std::array<OptionKey, 36> kOptionKeys = {
    DV_KEY(kSectionGeneral, ApplicationLanguage, true),
    DV_KEY(kSectionGeneral, RunOnWindowsStart, true),
    DV_KEY(kSectionGeneral, SystemTrayIconAlwaysVisible, true),
    DV_KEY(kSectionGeneral, ShowWelcomeWindow, false),
    DV_KEY(kSectionGeneral, IgnoreHiddenFolders, true),
    DV_KEY(kSectionGeneral, IgnoreSystemFolders, true),
    DV_KEY(kSectionGeneral, AutoHideOnExploreOpenSearch, true),
    DV_KEY(kSectionGeneral, HotKeyCtrl, true),
    DV_KEY(kSectionGeneral, HotKeyShift, true),
    DV_KEY(kSectionGeneral, HotKeyAlt, true),
    DV_KEY(kSectionGeneral, HotKeyVirtuaKeyCode, true),
    DV_KEY(kSectionGeneral, RememberFormSizeAndPosition, true),
    DV_KEY(kSectionGeneral, RememberFormSizeAndPositionLeft, true),
    DV_KEY(kSectionGeneral, RememberFormSizeAndPositionTop, true),
    DV_KEY(kSectionGeneral, RememberFormSizeAndPositionHeight, true),
    DV_KEY(kSectionGeneral, RememberFormSizeAndPositionWidth, true),
    DV_KEY(kSectionGeneral, RestartMaximized, false),
    DV_KEY(kSectionGeneral, Translucency, true),
    DV_KEY(kSectionGeneral, TranslucencyValue, true),
    DV_KEY(kSectionGeneral, ColorScheme, true),
    DV_KEY(kSectionGeneral, RFQJDrivesPanelExpanded, true),
    DV_KEY(kSectionGeneral, RecentDocsWizard, true),
    DV_KEY(kSectionGeneral, RecentDocsWizardThreshold, true),
    DV_KEY(kSectionGeneral, FileSearchApp, true),
    DV_KEY(kSectionGeneral, FileSearchAppRunMax, true),
    DV_KEY(kSectionGeneral, FileExplorer, true),
    DV_KEY(kSectionGeneral, FileExplorerRunMax, true),
    DV_KEY(kSectionGeneral, CommandShell, true),
    DV_KEY(kSectionGeneral, CommandShellRunMax, true),
    DV_KEY(kSectionDiskTreeSearch, IgnoreCharCase, true),
    DV_KEY(kSectionDiskTreeSearch, IgnoreCharAccents, true),
    DV_KEY(kSectionDiskTreeSearch, HighlightSearchKeywords, false),
    DV_KEY(kSectionDiskTreeSearch, CharsToStartSearch, true),
    DV_KEY(kSectionDiskTreeSearch, MaxSearchResults, true),
    DV_KEY(kSectionDiskTreeSearch, SearchHistory, true),
    DV_KEY(kSectionDiskTreeSearch, SearchHistoryMax, true),
};

#undef DV_KEY

std::string OptionText(const Options& options, const OptionKey& key) {
  struct Visitor {
    const Options& o;
    std::string operator()(bool Options::*m) const { return o.*m ? "True" : "False"; }
    std::string operator()(int Options::*m) const { return std::to_string(o.*m); }
    std::string operator()(std::string Options::*m) const { return o.*m; }
  };
  return std::visit(Visitor{options}, key.member);
}

}  // namespace dv
