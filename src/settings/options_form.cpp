/*
 * Moves option values into the options dialog's form and back. FillOptionsForm turns stored values
 * into field contents, clamping numbers with each spinner's range and mapping unknown scheme
 * numbers or keys to the first or an empty choice; ResetPage puts one page's fields back to what
 * the defaults would show. AcceptOptionsForm checks the application paths, the two typed numbers
 * and the hot key in turn, stopping at the first failure with a message, then copies every field
 * into a new Options, applies it and asks the environment to save it.
 */
#include "settings/options_form.h"

#include "common/ascii.h"
#include "settings/hot_keys.h"
#include "settings/options_file.h"

namespace dv {
namespace {

constexpr char kCr[] = "\r";
constexpr int kSchemeCount = 4;
constexpr char kWindowsSearch[] = "WS";

// Builds the names in list order, F1 to F12, then A to Z, then 0 to 9, which fill the 48 slots
// exactly (12 + 26 + 10).
std::array<std::string, 48> MakeHotKeyNames() {
  std::array<std::string, 48> names;
  size_t i = 0;
  for (int code = 112; code <= 123; ++code) names[i++] = CodeToKeyName(code);
  for (char c = 'A'; c <= 'Z'; ++c) names[i++] = std::string(1, c);
  for (char c = '0'; c <= '9'; ++c) names[i++] = std::string(1, c);
  return names;
}

// A name counts only when it equals a listed one exactly; case matters, so "a" is not listed.
bool IsListedKey(const std::string& name) {
  for (const std::string& listed : HotKeyNames()) {
    if (listed == name) return true;
  }
  return false;
}

// An application field that can be used: not blank, and its program there or
// accepted anyway.
bool CheckApplication(const ApplicationField& field, const char* label, OptionsAcceptEnv& env) {
  const std::string trimmed(TrimBlanks(field.path));
  if (trimmed.empty()) {
    env.dialogs.ShowTypedMessage(
        std::string(label) + " Application Path is Empty" + kCr + "Please, enter a valid Path",
        MessageType::kWarning, MessageButtons::kOk);
    return false;
  }
  // Only the program part must exist, so arguments after a slash do not make an existing program's
  // line fail.
  if (env.fs.FileExists(ProgramPart(field.path))) return true;
  return env.dialogs.ShowTypedMessage("Cannot access " + std::string(label) + " path: [" + trimmed +
                                          "]" + kCr + kCr + "Use path anyway ?",
                                      MessageType::kWarning, MessageButtons::kYesNo) == kResultYes;
}

// A number field: a whole number within the spinner's range.
std::optional<int> CheckNumber(const std::string& text, const SpinnerRange& range,
                               const char* label, OptionsAcceptEnv& env) {
  int value = 0;
  // Surrounding blanks are trimmed before parsing, so " 4 " is taken as 4, while the message
  // quotes the text as typed.
  if (!ParseDecimalInteger(TrimBlanks(text), value)) {
    env.dialogs.ShowTypedMessage("'" + text + "' is not a valid integer value", MessageType::kError,
                                 MessageButtons::kOk);
    return std::nullopt;
  }
  if (value < range.low || value > range.high) {
    env.dialogs.ShowTypedMessage(std::string(label) + " must be between " +
                                     std::to_string(range.low) + " and " +
                                     std::to_string(range.high),
                                 MessageType::kWarning, MessageButtons::kOk);
    return std::nullopt;
  }
  return value;
}

bool TakeHotKey(const HotKeyCombination& wanted, OptionsAcceptEnv& env, bool& changed) {
  // Kept to name the old combination in the message; both results that use it arise only when a
  // combination was registered before, so it holds a value there.
  const std::optional<HotKeyCombination> before = env.registeredHotKey;
  const HotKeyChange change = ChangeHotKey(env.hotKey, env.registeredHotKey, wanted);
  // True when the registered combination differs from before: on kChanged, and also on
  // kTakenOldLost below, where none is registered any more.
  changed = change == HotKeyChange::kChanged;
  if (change == HotKeyChange::kUnchanged || change == HotKeyChange::kChanged) return true;
  std::string text = "Sorry, Hot Key  " + wanted.Text() + kCr + "is already in use by Windows." +
                     kCr + "Please, try a different combination";
  if (change == HotKeyChange::kTakenOldKept) {
    text += std::string(kCr) + kCr + "The Hot Key " + before->Text() + " still works.";
  } else if (change == HotKeyChange::kTakenOldLost) {
    text += std::string(kCr) + kCr + "The Hot Key " + before->Text() +
            " could not be registered again either.";
    changed = true;  // the program has no hot key now
  }
  env.dialogs.ShowTypedMessage(text, MessageType::kInformation, MessageButtons::kOk);
  return false;
}

}  // namespace

// Built on the first call and shared by every later one.
const std::array<std::string, 48>& HotKeyNames() {
  static const std::array<std::string, 48> names = MakeHotKeyNames();
  return names;
}

// Everything before the first slash is the program, and a line without a slash is all program,
// since substr with npos keeps the whole text: "C:\Windows\explorer.exe /e" gives
// "C:\Windows\explorer.exe", and a quoted path loses its quotes.
std::string ProgramPart(const std::string& commandLine) {
  const size_t slash = commandLine.find('/');
  std::string_view program = TrimBlanks(std::string_view(commandLine).substr(0, slash));
  // A quoted program path may hold blanks.
  if (program.size() >= 2 && program.front() == '"' && program.back() == '"') {
    program = program.substr(1, program.size() - 2);
  }
  return std::string(program);
}

OptionsForm FillOptionsForm(const Options& o) {
  OptionsForm form;
  form.runOnWindowsStart = o.RunOnWindowsStart;
  form.trayIconAlwaysVisible = o.SystemTrayIconAlwaysVisible;
  form.showWelcomeWindow = o.ShowWelcomeWindow;
  form.autoHide = o.AutoHideOnExploreOpenSearch;
  form.hotKeyCtrl = o.HotKeyCtrl;
  form.hotKeyShift = o.HotKeyShift;
  form.hotKeyAlt = o.HotKeyAlt;
  // A stored code with no key name, or one that is not listed, leaves the key field empty, which
  // Accept refuses until a key is picked.
  const std::string key = IsValidHotKeyCode(o.HotKeyVirtualKeyCode)
                              ? CodeToKeyName(o.HotKeyVirtualKeyCode)
                              : std::string();
  form.hotKeyName = IsListedKey(key) ? key : std::string();

  // A scheme number the program does not know shows (and applies) as Blue.
  form.colorSchemeIndex =
      o.ColorScheme >= 1 && o.ColorScheme <= kSchemeCount ? o.ColorScheme - 1 : 0;
  form.rememberBounds = o.RememberWindowBounds;
  form.translucency = o.Translucency;
  form.translucencyLevel = kTranslucencyRange.Clamp(o.TranslucencyValue);

  form.ignoreHiddenFolders = o.IgnoreHiddenFolders;
  form.ignoreSystemFolders = o.IgnoreSystemFolders;
  form.recentDocsWizard = o.RecentDocsWizard;
  form.wizardThreshold = kWizardThresholdRange.Clamp(o.RecentDocsWizardThreshold);

  form.charsToStartSearch = std::to_string(kCharsToStartRange.Clamp(o.CharsToStartSearch));
  form.maxSearchResults = std::to_string(kMaxResultsRange.Clamp(o.MaxSearchResults));
  form.ignoreCase = o.IgnoreCharCase;
  form.ignoreAccents = o.IgnoreCharAccents;
  form.highlightKeywords = o.HighlightSearchKeywords;
  form.searchHistory = o.SearchHistory;
  form.historyCount = kHistoryCountRange.Clamp(o.SearchHistoryMax);

  // Any FileSearchApp other than exactly "WS" counts as a custom program; with "WS" the path field
  // is left empty. A run-maximized value shows as ticked only when it is exactly 1.
  form.customSearchApp = o.FileSearchApp != kWindowsSearch;
  form.fileSearch = {form.customSearchApp ? o.FileSearchApp : std::string(),
                     o.FileSearchAppRunMaximized == 1};
  form.fileExplorer = {o.FileExplorer, o.FileExplorerRunMaximized == 1};
  form.commandShell = {o.CommandShell, o.CommandShellRunMaximized == 1};
  return form;
}

void ResetPage(OptionsForm& form, OptionsPage page, const Options& d) {
  // The whole default form is built once and only the chosen page's fields are copied from it;
  // fields of the other pages keep what the user has entered.
  const OptionsForm defaults = FillOptionsForm(d);
  switch (page) {
    case OptionsPage::kGeneral:
      // The welcome window's box has no default: it is the user's to keep.
      form.runOnWindowsStart = defaults.runOnWindowsStart;
      form.trayIconAlwaysVisible = defaults.trayIconAlwaysVisible;
      form.autoHide = defaults.autoHide;
      form.hotKeyCtrl = defaults.hotKeyCtrl;
      form.hotKeyShift = defaults.hotKeyShift;
      form.hotKeyAlt = defaults.hotKeyAlt;
      form.hotKeyName = defaults.hotKeyName;
      return;
    case OptionsPage::kAppearance:
      form.colorSchemeIndex = defaults.colorSchemeIndex;
      form.rememberBounds = defaults.rememberBounds;
      form.translucency = defaults.translucency;
      // The level is taken from d directly rather than from the clamped default form.
      form.translucencyLevel = d.TranslucencyValue;
      return;
    case OptionsPage::kCatalog:
      form.ignoreHiddenFolders = defaults.ignoreHiddenFolders;
      form.ignoreSystemFolders = defaults.ignoreSystemFolders;
      form.recentDocsWizard = defaults.recentDocsWizard;
      form.wizardThreshold = defaults.wizardThreshold;
      return;
    case OptionsPage::kFindFolder:
      // Highlighting has no default either.
      form.ignoreCase = defaults.ignoreCase;
      form.ignoreAccents = defaults.ignoreAccents;
      form.charsToStartSearch = defaults.charsToStartSearch;
      form.maxSearchResults = defaults.maxSearchResults;
      form.searchHistory = defaults.searchHistory;
      form.historyCount = defaults.historyCount;
      return;
    case OptionsPage::kApplications:
      // The custom search line stays in its field for a later switch back.
      form.customSearchApp = defaults.customSearchApp;
      form.fileSearch.runMaximized = defaults.fileSearch.runMaximized;
      form.fileExplorer = defaults.fileExplorer;
      form.commandShell = defaults.commandShell;
      return;
  }
}

AcceptResult AcceptOptionsForm(const OptionsForm& form, Options& options, bool& optionsChanged,
                               OptionsAcceptEnv& env) {
  AcceptResult result;
  // The checks run in this order and each ends the accept at its first failure with accepted left
  // unset, so later checks and the hot key change are not reached and options stays untouched.
  if (form.customSearchApp && !CheckApplication(form.fileSearch, "File Search", env)) {
    return result;
  }
  if (!CheckApplication(form.fileExplorer, "File Browser", env)) return result;
  if (!CheckApplication(form.commandShell, "Command Shell", env)) return result;
  const std::optional<int> chars = CheckNumber(form.charsToStartSearch, kCharsToStartRange,
                                               "Number of chars to start search", env);
  if (!chars) return result;
  const std::optional<int> maxResults =
      CheckNumber(form.maxSearchResults, kMaxResultsRange, "Max search results", env);
  if (!maxResults) return result;
  // KeyNameToCode gives 0 for any name it does not know, which counts as no key selected.
  if (form.hotKeyName.empty() || KeyNameToCode(form.hotKeyName) == 0) {
    env.dialogs.ShowTypedMessage(
        std::string("No Hot Key selected") + kCr + "Please, select a Hot Key combination",
        MessageType::kInformation, MessageButtons::kOk);
    return result;
  }
  const HotKeyCombination hotKey{form.hotKeyCtrl, form.hotKeyShift, form.hotKeyAlt,
                                 KeyNameToCode(form.hotKeyName)};
  // The hot key is changed before any value is copied, so if it cannot be taken options stays
  // unchanged, while hotKeyChanged may already be true.
  if (!TakeHotKey(hotKey, env, result.hotKeyChanged)) return result;

  // Works on a copy and assigns it whole, so options is never left half filled.
  Options o = options;
  // The language is always stored as English, whatever was read before.
  o.ApplicationLanguage = "English";
  o.RunOnWindowsStart = form.runOnWindowsStart;
  o.IgnoreHiddenFolders = form.ignoreHiddenFolders;
  o.IgnoreSystemFolders = form.ignoreSystemFolders;
  o.AutoHideOnExploreOpenSearch = form.autoHide;
  o.SystemTrayIconAlwaysVisible = form.trayIconAlwaysVisible;
  o.ShowWelcomeWindow = form.showWelcomeWindow;
  o.RememberWindowBounds = form.rememberBounds;
  // With remembering on, the main window's present bounds are stored; with it off, the previously
  // stored bounds stay as they were.
  if (form.rememberBounds) {
    o.RememberedWindowLeft = env.mainWindow.left;
    o.RememberedWindowTop = env.mainWindow.top;
    o.RememberedWindowHeight = env.mainWindow.height;
    o.RememberedWindowWidth = env.mainWindow.width;
  }
  o.FileSearchApp = form.customSearchApp ? form.fileSearch.path : kWindowsSearch;
  o.FileSearchAppRunMaximized = form.fileSearch.runMaximized ? 1 : 0;
  o.FileExplorer = form.fileExplorer.path;
  o.FileExplorerRunMaximized = form.fileExplorer.runMaximized ? 1 : 0;
  o.CommandShell = form.commandShell.path;
  o.CommandShellRunMaximized = form.commandShell.runMaximized ? 1 : 0;
  o.HotKeyCtrl = hotKey.ctrl;
  o.HotKeyShift = hotKey.shift;
  o.HotKeyAlt = hotKey.alt;
  o.HotKeyVirtualKeyCode = hotKey.code;
  // The list index counts from zero and the stored scheme number from one: index 0 is stored as 1.
  o.ColorScheme = form.colorSchemeIndex + 1;
  o.Translucency = form.translucency;
  o.TranslucencyValue = kTranslucencyRange.Clamp(form.translucencyLevel);
  o.RecentDocsWizard = form.recentDocsWizard;
  o.RecentDocsWizardThreshold = kWizardThresholdRange.Clamp(form.wizardThreshold);
  o.IgnoreCharCase = form.ignoreCase;
  o.IgnoreCharAccents = form.ignoreAccents;
  o.HighlightSearchKeywords = form.highlightKeywords;
  o.CharsToStartSearch = *chars;
  o.MaxSearchResults = *maxResults;
  o.SearchHistory = form.searchHistory;
  o.SearchHistoryMax = kHistoryCountRange.Clamp(form.historyCount);
  options = o;

  // Both callbacks are optional; a missing save counts as a failed one.
  if (env.runAtStartup) env.runAtStartup(o.RunOnWindowsStart);
  if (!env.save || !env.save(options)) {
    // The values stay in memory and are written again at exit.
    optionsChanged = true;
    env.dialogs.ShowTypedMessage("Could not save application options.", MessageType::kError,
                                 MessageButtons::kOk);
    return result;
  }
  // After a successful save nothing is left to write, so the flag is cleared even if an earlier
  // failure had set it.
  optionsChanged = false;
  result.accepted = true;
  return result;
}

}  // namespace dv
