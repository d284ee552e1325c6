#pragma once
// What the options dialog's controls hold, apart from the window: filled
// from the option values, reset page by page to the defaults, and checked
// and applied when the user accepts.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/user_dialogs.h"
#include "settings/hot_key_change.h"
#include "settings/options.h"

namespace dv {

enum class OptionsPage { kGeneral, kAppearance, kCatalog, kFindFolder, kApplications };

// The key list of the hot-key box, in its order: F1..F12, A..Z, 0..9.
const std::array<std::string, 48>& HotKeyNames();

struct SpinnerRange {
  int low;
  int high;
  int step = 1;
  int Clamp(int value) const { return value < low ? low : (value > high ? high : value); }
};

inline constexpr SpinnerRange kTranslucencyRange{155, 255};
inline constexpr SpinnerRange kWizardThresholdRange{100, 9990, 10};
inline constexpr SpinnerRange kHistoryCountRange{0, 16};
inline constexpr SpinnerRange kCharsToStartRange{2, 6};
inline constexpr SpinnerRange kMaxResultsRange{0, 10000};

// One command-line application: its field and its "Run maximized" box.
struct ApplicationField {
  std::string path;
  bool runMaximized = false;

  bool operator==(const ApplicationField&) const = default;
};

struct OptionsForm {
  // General
  bool runOnWindowsStart = false;
  bool trayIconAlwaysVisible = false;
  bool showWelcomeWindow = false;
  bool autoHide = false;  // false: "Keep Dirvane open ..."
  bool hotKeyCtrl = false;
  bool hotKeyShift = false;
  bool hotKeyAlt = false;
  std::string hotKeyName;  // empty: no key chosen
  // Appearance
  int colorSchemeIndex = 0;  // 0 Blue .. 3 Silver
  bool rememberBounds = false;
  bool translucency = false;
  int translucencyLevel = 220;
  // Catalog
  bool ignoreHiddenFolders = false;
  bool ignoreSystemFolders = false;
  bool recentDocsWizard = false;
  int wizardThreshold = 500;
  // Find Folder: the two number fields hold what the user typed.
  std::string charsToStartSearch;
  std::string maxSearchResults;
  bool ignoreCase = false;
  bool ignoreAccents = false;
  bool highlightKeywords = false;
  bool searchHistory = false;
  int historyCount = 12;
  // Applications
  bool customSearchApp = false;  // false: "Windows® search"
  ApplicationField fileSearch;
  ApplicationField fileExplorer;
  ApplicationField commandShell;

  bool operator==(const OptionsForm&) const = default;
};

// The controls as the dialog opens: each shows its option, spinners clamp
// to their ranges, an unknown hot key selects no key.
OptionsForm FillOptionsForm(const Options& options);

// The page's "Default" button: its controls take the defaults' values.
void ResetPage(OptionsForm& form, OptionsPage page, const Options& defaults);

// The main window's bounds, remembered when the box is checked.
struct WindowBounds {
  int left = 0, top = 0, height = 0, width = 0;
};

// What accepting needs from the rest of the program.
struct OptionsAcceptEnv {
  UserDialogs& dialogs;
  FileSystem& fs;
  HotKeyRegistrar& hotKey;
  // The combination registered now; follows a successful change.
  std::optional<HotKeyCombination>& registeredHotKey;
  // Writes DV_Options.XML; false when it could not.
  std::function<bool(const Options&)> save;
  // Writes or removes the run-at-log-on value.
  std::function<void(bool run)> runAtStartup;
  WindowBounds mainWindow;
};

struct AcceptResult {
  bool accepted = false;  // false: the dialog stays open as it is
  bool hotKeyChanged = false;
};

// Checks every field first, so that a refused form leaves the option values
// and the hot key as they were; then takes the hot key, assigns the values,
// the run-at-log-on value, and saves. optionsChanged is set when the values
// in memory differ from the file (a failed save).
AcceptResult AcceptOptionsForm(const OptionsForm& form, Options& options, bool& optionsChanged,
                               OptionsAcceptEnv& env);

// The program part of a command line: the text before its first "/".
std::string ProgramPart(const std::string& commandLine);

}  // namespace dv
