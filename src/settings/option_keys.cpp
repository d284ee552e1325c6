/*
 * Fills the table of options file keys, in the order the writer emits them within each section,
 * and looks rows up by name. Small helpers build the common row shapes so that each row states
 * only its member, default and range. FindOptionKey is what the reader calls for each attribute it
 * meets; OptionText turns a held value into the attribute text the writer stores.
 */
#include "settings/option_keys.h"

#include "settings/hot_keys.h"

namespace dv {
namespace {

// Short names for the rows.
constexpr const char* kGeneral = kSectionGeneral;
constexpr const char* kSearch = kSectionDiskTreeSearch;
constexpr KeyScope kOwn = KeyScope::kOwnSection;
constexpr KeyScope kAny = KeyScope::kAnySection;
// Names the false passed as a row's fifth field, so that such a row reads as leaving its key out
// of a newly created default file.
constexpr bool kLeftOutOfDefaultFile = false;

constexpr BooleanValue Boolean(bool Options::*member, bool defaultValue) {
  return {member, defaultValue};
}
// A text with no folder in front of its default, taking any text when it is read.
constexpr TextValue Text(std::string Options::*member, const char* defaultValue) {
  return {member, DefaultFolder::kNone, defaultValue};
}
// A number that is taken whatever it is.
constexpr IntegerValue AnyInteger(int Options::*member, int defaultValue) {
  // No low, high or valid check is set, so every parsed int passes the range test in ApplyValue;
  // only text that is not a whole number falls back to the default.
  return {member, defaultValue};
}
// A remembered window bound: always stored, and taken for the window while
// RememberFormSizeAndPosition is on and it lies in range.
constexpr IntegerValue Bound(int Options::*member, int defaultValue, int low, int high,
                             std::optional<int> RememberedBounds::*remembered) {
  // rememberedWhileOn makes the reader copy the number into RememberedBounds only while
  // RememberWindowBounds already holds true; kStoredOnly keeps an out-of-range number in Options
  // anyway, so a Left of 900 is written back as 900 but is never remembered for the window.
  return {.member = member,
          .defaultValue = defaultValue,
          .low = low,
          .high = high,
          .rememberedWhileOn = &Options::RememberWindowBounds,
          .rejected = Rejected::kStoredOnly,
          .remembered = remembered};
}
// A setting of a feature that a switch turns on: taken in range whether the
// switch is on or not (it is used only while it is); otherwise the value
// stays.
constexpr IntegerValue Switched(int Options::*member, int defaultValue, int low, int high) {
  // With kUnchanged, an out-of-range number such as a TranslucencyValue of 300 leaves whatever
  // Options held before the key was read, which after SetDefaults is 220.
  return {.member = member,
          .defaultValue = defaultValue,
          .low = low,
          .high = high,
          .rejected = Rejected::kUnchanged};
}

}  // namespace

// Holds 36 rows. The RememberFormSizeAndPosition row comes before the four bound rows, so a
// written file lists the switch first; a bound read before the switch is stored but not
// remembered. Each name must appear once, since FindOptionKey stops at the first row with that
// name.
constinit const std::array<OptionKey, 36> kOptionKeys = {{
    {kGeneral, "ApplicationLanguage",
     TextValue{&Options::ApplicationLanguage, DefaultFolder::kNone, "English",
               TextRule::kDefaultInAnyCase}},
    {kGeneral, "RunOnWindowsStart", Boolean(&Options::RunOnWindowsStart, true)},
    {kGeneral, "SystemTrayIconAlwaysVisible", Boolean(&Options::SystemTrayIconAlwaysVisible, true)},
    {kGeneral, "ShowWelcomeWindow", Boolean(&Options::ShowWelcomeWindow, true), kOwn,
     kLeftOutOfDefaultFile},
    {kGeneral, "IgnoreHiddenFolders", Boolean(&Options::IgnoreHiddenFolders, true), kAny},
    {kGeneral, "IgnoreSystemFolders", Boolean(&Options::IgnoreSystemFolders, true), kAny},
    {kGeneral, "AutoHideOnExploreOpenSearch", Boolean(&Options::AutoHideOnExploreOpenSearch, true)},
    {kGeneral, "HotKeyCtrl", Boolean(&Options::HotKeyCtrl, false)},
    {kGeneral, "HotKeyShift", Boolean(&Options::HotKeyShift, false)},
    {kGeneral, "HotKeyAlt", Boolean(&Options::HotKeyAlt, false)},
    {kGeneral, "HotKeyVirtuaKeyCode",
     IntegerValue{.member = &Options::HotKeyVirtualKeyCode,
                  .defaultValue = 118,  // F7
                  .valid = IsValidHotKeyCode,
                  .rejected = Rejected::kDefaultRepaired}},
    {kGeneral, "RememberFormSizeAndPosition", Boolean(&Options::RememberWindowBounds, false)},
    {kGeneral, "RememberFormSizeAndPositionLeft",
     Bound(&Options::RememberedWindowLeft, 0, 0, 700, &RememberedBounds::left)},
    {kGeneral, "RememberFormSizeAndPositionTop",
     Bound(&Options::RememberedWindowTop, 0, 0, 700, &RememberedBounds::top)},
    {kGeneral, "RememberFormSizeAndPositionHeight",
     Bound(&Options::RememberedWindowHeight, 768, 200, 1280, &RememberedBounds::height)},
    {kGeneral, "RememberFormSizeAndPositionWidth",
     Bound(&Options::RememberedWindowWidth, 1024, 200, 1680, &RememberedBounds::width)},
    {kGeneral, "RestartMaximized", Boolean(&Options::RestartMaximized, false), kOwn,
     kLeftOutOfDefaultFile},
    {kGeneral, "Translucency", Boolean(&Options::Translucency, false)},
    {kGeneral, "TranslucencyValue", Switched(&Options::TranslucencyValue, 220, 100, 255)},
    {kGeneral, "ColorScheme", AnyInteger(&Options::ColorScheme, 1)},
    {kGeneral, "RFQJDrivesPanelExpanded", Boolean(&Options::DrivesPanelExpanded, true)},
    {kGeneral, "RecentDocsWizard", Boolean(&Options::RecentDocsWizard, true), kAny},
    {kGeneral, "RecentDocsWizardThreshold",
     Switched(&Options::RecentDocsWizardThreshold, 500, 100, 9990), kAny},
    {kGeneral, "FileSearchApp", Text(&Options::FileSearchApp, "WS")},
    {kGeneral, "FileSearchAppRunMax", AnyInteger(&Options::FileSearchAppRunMaximized, 1)},
    {kGeneral, "FileExplorer",
     TextValue{&Options::FileExplorer, DefaultFolder::kWindows, "\\explorer.exe /e"}},
    {kGeneral, "FileExplorerRunMax", AnyInteger(&Options::FileExplorerRunMaximized, 1)},
    // Two blanks before /k and one after cd, as the command is composed.
    {kGeneral, "CommandShell",
     TextValue{&Options::CommandShell, DefaultFolder::kSystem, "\\cmd.exe  /k cd "}},
    {kGeneral, "CommandShellRunMax", AnyInteger(&Options::CommandShellRunMaximized, 0)},
    {kSearch, "IgnoreCharCase", Boolean(&Options::IgnoreCharCase, true)},
    {kSearch, "IgnoreCharAccents", Boolean(&Options::IgnoreCharAccents, true)},
    {kSearch, "HighlightSearchKeywords", Boolean(&Options::HighlightSearchKeywords, true), kOwn,
     kLeftOutOfDefaultFile},
    {kSearch, "CharsToStartSearch",
     IntegerValue{.member = &Options::CharsToStartSearch, .defaultValue = 3, .low = 2, .high = 6}},
    {kSearch, "MaxSearchResults",
     IntegerValue{
         .member = &Options::MaxSearchResults, .defaultValue = 1000, .low = 0, .high = 10000}},
    {kSearch, "SearchHistory", Boolean(&Options::SearchHistory, true)},
    {kSearch, "SearchHistoryMax", Switched(&Options::SearchHistoryMax, 12, 0, 16)},
}};

const OptionKey* FindOptionKey(std::string_view section, std::string_view name) {
  for (const OptionKey& key : kOptionKeys) {
    if (key.name != name) continue;
    // A matching name under a section that does not fit ends the search with null instead of
    // looking further, so a kOwnSection key such as CharsToStartSearch written under General is
    // ignored.
    if (key.scope == KeyScope::kAnySection || key.section == section) return &key;
    return nullptr;
  }
  return nullptr;
}

std::string OptionText(const Options& options, const OptionKey& key) {
  struct Visitor {
    const Options& o;
    // True and False are read back by the reader's letter-case-blind comparison; integers are
    // written in plain decimal, which ParseDecimalInteger accepts, minus sign included.
    std::string operator()(const BooleanValue& v) const { return o.*v.member ? "True" : "False"; }
    std::string operator()(const IntegerValue& v) const { return std::to_string(o.*v.member); }
    std::string operator()(const TextValue& v) const { return o.*v.member; }
  };
  return std::visit(Visitor{options}, key.value);
}

}  // namespace dv
