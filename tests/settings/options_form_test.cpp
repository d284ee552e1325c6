// The options dialog without its window: what the controls show, the page
// defaults, the checks on accepting, and the values that reach the file.

#include "settings/options_form.h"

#include <gtest/gtest.h>

#include <set>

#include "options_file_fixture.h"
#include "settings/hot_keys.h"

namespace dv::test {
namespace {

// A file the fixture constructor creates, so checks that the file browser program exists can pass
// for this path.
constexpr char kExplorer[] = "C:\\WINDOWS\\explorer.exe";
// Also created by the constructor, for the same existence checks on the command shell path.
constexpr char kCmd[] = "C:\\WINDOWS\\system32\\cmd.exe";

// Hot keys of the whole desktop: other programs hold some; the program holds
// at most one.
class FakeHotKeys final : public HotKeyRegistrar {
 public:
  // Combination texts that Register refuses, as if another program already held them.
  std::set<std::string> heldByOthers;
  // The combination this registrar holds. While it is set, every further Register fails, so a new
  // key can only be taken after Unregister.
  std::optional<std::string> ours;
  // Every call in order, as "register <text>" or "unregister", including refused registrations, so
  // tests can check the order of release and registration.
  std::vector<std::string> calls;

  // Records the call first, then fails if the text is held by others or if a combination is
  // already ours; otherwise takes it.
  bool Register(const HotKeyCombination& c) override {
    calls.push_back("register " + c.Text());
    if (heldByOthers.count(c.Text()) || ours) return false;
    ours = c.Text();
    return true;
  }
  void Unregister() override {
    calls.push_back("unregister");
    ours.reset();
  }
};

class OptionsFormTest : public OptionsFileTest {
 protected:
  // Starts each test with both program files present, default options and F7 held by the program.
  // The calls log is cleared afterwards, so tests see only calls made while accepting.
  OptionsFormTest() {
    fs_.Put(kExplorer, "");
    fs_.Put(kCmd, "");
    options_ = Defaults();
    hotKeys_.Register(f7_);
    hotKeys_.calls.clear();
  }

  // The save callback fails without touching the file while saveWorks_ is false; otherwise it
  // writes the file at kPath. The run callback records the run-at-start value it is given. The
  // bounds test reads 11 back as left, 22 as top, 333 as height and 444 as width.
  AcceptResult Accept(const OptionsForm& form) {
    OptionsAcceptEnv env{dialogs_,
                         fs_,
                         hotKeys_,
                         registered_,
                         [this](const Options&) { return saveWorks_ && file_.Save(kPath); },
                         [this](bool run) { runValue_ = run; },
                         WindowBounds{11, 22, 333, 444}};
    // AcceptOptionsForm writes into options_ and changed_, and into registered_ through env; the
    // tests inspect all three afterwards.
    return AcceptOptionsForm(form, options_, changed_, env);
  }

  // What a fresh start reads back from the file.
  Options ReadBack() {
    // Starts from the defaults, so any field the file lacks reads back as its default rather than
    // as an unset value.
    Options read;
    OptionsFile reader({fs_, *xml_, dialogs_, "C:\\WINDOWS", "C:\\WINDOWS\\system32"}, read);
    reader.SetDefaults();
    // A missing or unreadable file fails the test here instead of returning defaults that could
    // pass a comparison by chance.
    EXPECT_TRUE(reader.Load(kPath));
    return read;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : dialogs_.shown) texts.push_back(m.text);
    return texts;
  }

  // Key code 118 with no modifiers, whose text the registrar and the messages show as "<F7>".
  const HotKeyCombination f7_{false, false, false, 118};
  FakeHotKeys hotKeys_;
  // Matches the registration made in the constructor; AcceptOptionsForm replaces it only when a
  // new combination registers.
  std::optional<HotKeyCombination> registered_ = f7_;
  bool saveWorks_ = true;
  bool changed_ = false;
  std::optional<bool> runValue_;
};

// Out-of-range values from the file are clamped when shown. Translucency 120 shows 155, threshold
// 50 shows 100, history 40 shows 16, and scheme 9 falls back to index 0.
TEST_F(OptionsFormTest, FillingShowsTheOptionsAndClampsTheSpinners) {
  options_.TranslucencyValue = 120;  // the file allows 100, the spinner starts at 155
  options_.RecentDocsWizardThreshold = 50;
  options_.SearchHistoryMax = 40;
  options_.ColorScheme = 9;
  options_.HotKeyVirtualKeyCode = 'Q';
  options_.HotKeyAlt = true;
  options_.FileSearchApp = "C:\\Tools\\find.exe /s";
  options_.CommandShellRunMaximized = 1;
  const OptionsForm form = FillOptionsForm(options_);
  EXPECT_EQ(form.translucencyLevel, 155);
  EXPECT_EQ(form.wizardThreshold, 100);
  EXPECT_EQ(form.historyCount, 16);
  EXPECT_EQ(form.colorSchemeIndex, 0);
  EXPECT_EQ(form.hotKeyName, "Q");
  EXPECT_TRUE(form.hotKeyAlt);
  // A non-empty search program turns the custom switch on and fills the path field; the defaults
  // below leave the switch off and the field blank.
  EXPECT_TRUE(form.customSearchApp);
  EXPECT_EQ(form.fileSearch.path, "C:\\Tools\\find.exe /s");
  EXPECT_TRUE(form.commandShell.runMaximized);
  EXPECT_FALSE(FillOptionsForm(Defaults()).customSearchApp);
  EXPECT_EQ(FillOptionsForm(Defaults()).fileSearch.path, "");
}

TEST_F(OptionsFormTest, AcceptingUnchangedFormKeepsEveryValue) {
  // The hot key is already the program's: no new registration, no message.
  const Options before = options_;
  const AcceptResult result = Accept(FillOptionsForm(options_));
  EXPECT_TRUE(result.accepted);
  EXPECT_FALSE(result.hotKeyChanged);
  // The streamed text is built only when the check fails, and a failure means at least one message
  // was shown, so index 0 exists.
  EXPECT_TRUE(dialogs_.shown.empty()) << Texts()[0];
  EXPECT_TRUE(hotKeys_.calls.empty());
  EXPECT_EQ(options_, before);
  // Saving and reading back loses or alters no field.
  EXPECT_EQ(ReadBack(), before);
  // The run-at-start callback gets the form's value, true in the defaults.
  EXPECT_EQ(runValue_, true);
}

// A translucency level read from the file below the spinner's range is
// stored as the spinner shows it.
TEST_F(OptionsFormTest, ALowTranslucencyIsStoredAsTheSpinnerShowsIt) {
  options_.Translucency = true;
  options_.TranslucencyValue = 120;
  ASSERT_TRUE(Accept(FillOptionsForm(options_)).accepted);
  // Accepting the untouched form stores 155, not the 120 it was loaded with.
  EXPECT_EQ(ReadBack().TranslucencyValue, 155);
}

// One accept attempt: the two text fields as typed, what the file should then hold, and the
// message expected when storedChars is empty.
struct NumberCase {
  const char* name;
  std::string chars;
  std::string maxResults;
  std::optional<int> storedChars;  // nullopt: refused
  int storedMax = 0;
  const char* message = "";
};

class OptionsNumberTest : public OptionsFormTest,
                          public ::testing::WithParamInterface<NumberCase> {};

// ignoreCase is switched off so that the outcome is visible both ways. A refused form must leave
// IgnoreCharCase at its default of true, while an accepted form stores false.
TEST_P(OptionsNumberTest, IsStoredAndReadBackOrRefused) {
  const NumberCase& c = GetParam();
  OptionsForm form = FillOptionsForm(options_);
  form.charsToStartSearch = c.chars;
  form.maxSearchResults = c.maxResults;
  form.ignoreCase = false;
  const AcceptResult result = Accept(form);
  if (!c.storedChars) {
    EXPECT_FALSE(result.accepted);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text, c.message);
    // Nothing is taken from a refused form, nothing written.
    EXPECT_TRUE(options_.IgnoreCharCase);
    EXPECT_FALSE(fs_.FileExists(kPath));
    // A refusal on a number comes before any hot-key call is made.
    EXPECT_TRUE(hotKeys_.calls.empty());
    return;
  }
  ASSERT_TRUE(result.accepted) << Texts()[0];
  const Options read = ReadBack();
  EXPECT_EQ(read.CharsToStartSearch, *c.storedChars);
  EXPECT_EQ(read.MaxSearchResults, c.storedMax);
  EXPECT_FALSE(read.IgnoreCharCase);
}

// Chars to start search accept 2 to 6 and max results 0 to 10000, both inclusive, and blanks
// around a number are dropped. Text that is not a number, an empty field and 99999999999, which is
// too large for an int, give the "not a valid integer" message with the text quoted. Each case
// name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Fields, OptionsNumberTest,
    ::testing::Values(NumberCase{"lowest", "2", "0", 2, 0},
                      NumberCase{"highest", "6", "10000", 6, 10000},
                      NumberCase{"blanksAround", " 4 ", "500", 4, 500},
                      NumberCase{"charsBelow", "1", "100", std::nullopt, 0,
                                 "Number of chars to start search must be between 2 and 6"},
                      NumberCase{"charsAbove", "7", "100", std::nullopt, 0,
                                 "Number of chars to start search must be between 2 and 6"},
                      NumberCase{"maxAbove", "3", "10001", std::nullopt, 0,
                                 "Max search results must be between 0 and 10000"},
                      NumberCase{"maxNegative", "3", "-1", std::nullopt, 0,
                                 "Max search results must be between 0 and 10000"},
                      NumberCase{"charsWord", "three", "100", std::nullopt, 0,
                                 "'three' is not a valid integer value"},
                      NumberCase{"maxEmpty", "3", "", std::nullopt, 0,
                                 "'' is not a valid integer value"},
                      NumberCase{"maxHuge", "3", "99999999999", std::nullopt, 0,
                                 "'99999999999' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values behind a switch that is off are still stored, and the colour scheme is stored one above
// its list index, so index 3 is read back as 4.
TEST_F(OptionsFormTest, SpinnerValuesAreStoredEvenWhileTheirSwitchIsOff) {
  OptionsForm form = FillOptionsForm(options_);
  form.searchHistory = false;
  form.historyCount = 5;
  form.recentDocsWizard = true;
  form.wizardThreshold = 1230;
  form.translucency = true;
  form.translucencyLevel = 200;
  form.colorSchemeIndex = 3;
  ASSERT_TRUE(Accept(form).accepted);
  const Options read = ReadBack();
  EXPECT_FALSE(read.SearchHistory);
  // The history count is checked on options_ rather than on the read-back file.
  EXPECT_EQ(options_.SearchHistoryMax, 5);
  EXPECT_EQ(read.RecentDocsWizardThreshold, 1230);
  EXPECT_EQ(read.TranslucencyValue, 200);
  EXPECT_EQ(read.ColorScheme, 4);
}

// The answers queue feeds, in order, the yes/no questions shown for paths that cannot be found.
struct ApplicationCase {
  const char* name;
  bool custom;
  std::string search;
  std::string explorer;
  std::deque<int> answers;  // of the "Use path anyway ?" questions
  bool accepted;
  std::vector<std::string> messages;
};

class OptionsApplicationTest : public OptionsFormTest,
                               public ::testing::WithParamInterface<ApplicationCase> {};

// An accepted form stores "WS" as the search program unless the custom switch is on. A refused
// form leaves options_ at the defaults.
TEST_P(OptionsApplicationTest, PathIsCheckedBeforeItIsTaken) {
  const ApplicationCase& c = GetParam();
  OptionsForm form = FillOptionsForm(options_);
  form.customSearchApp = c.custom;
  form.fileSearch.path = c.search;
  form.fileExplorer.path = c.explorer;
  dialogs_.typedAnswers = c.answers;
  EXPECT_EQ(Accept(form).accepted, c.accepted);
  EXPECT_EQ(Texts(), c.messages);
  if (c.accepted) {
    const Options read = ReadBack();
    EXPECT_EQ(read.FileSearchApp, c.custom ? c.search : "WS");
    EXPECT_EQ(read.FileExplorer, c.explorer);
  } else {
    EXPECT_EQ(options_, Defaults());
  }
}

// Any path is accepted while the custom switch is off, and surrounding quotes are dropped before
// the check. A missing program asks whether to use the path anyway, and the question quotes the
// whole field, arguments included. Yes accepts and no refuses. A field of only blanks is refused
// at once, with no question.
INSTANTIATE_TEST_SUITE_P(
    Paths, OptionsApplicationTest,
    ::testing::Values(
        // Only the text before the first "/" names the program.
        ApplicationCase{
            "programBeforeSlash", false, "", "C:\\WINDOWS\\explorer.exe /e", {}, true, {}},
        ApplicationCase{
            "quotedProgram", false, "", "\"C:\\WINDOWS\\explorer.exe\" /e", {}, true, {}},
        ApplicationCase{
            "windowsSearchIgnoresTheField", false, "", "C:\\WINDOWS\\explorer.exe", {}, true, {}},
        ApplicationCase{"missingSearchAnsweredYes",
                        true,
                        "C:\\Tools\\find.exe /q",
                        "C:\\WINDOWS\\explorer.exe /e",
                        {kResultYes},
                        true,
                        {"Cannot access File Search path: [C:\\Tools\\find.exe /q]\r\rUse path "
                         "anyway ?"}},
        ApplicationCase{"missingSearchAnsweredNo",
                        true,
                        "C:\\Tools\\find.exe /q",
                        "C:\\WINDOWS\\explorer.exe /e",
                        {kResultNo},
                        false,
                        {"Cannot access File Search path: [C:\\Tools\\find.exe /q]\r\rUse path "
                         "anyway ?"}},
        ApplicationCase{"blankSearch",
                        true,
                        "   ",
                        "C:\\WINDOWS\\explorer.exe /e",
                        {},
                        false,
                        {"File Search Application Path is Empty\rPlease, enter a valid Path"}},
        ApplicationCase{"blankBrowser",
                        false,
                        "",
                        "",
                        {},
                        false,
                        {"File Browser Application Path is Empty\rPlease, enter a valid Path"}},
        ApplicationCase{"missingBrowserAnsweredNo",
                        false,
                        "",
                        "D:\\explore.exe",
                        {kResultNo},
                        false,
                        {"Cannot access File Browser path: [D:\\explore.exe]\r\rUse path anyway "
                         "?"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Changing the combination reports hotKeyChanged and registers the new key.
TEST_F(OptionsFormTest, ANewHotKeyReplacesTheOldOne) {
  OptionsForm form = FillOptionsForm(options_);
  form.hotKeyCtrl = true;
  form.hotKeyAlt = true;
  form.hotKeyName = "G";
  const AcceptResult result = Accept(form);
  ASSERT_TRUE(result.accepted);
  EXPECT_TRUE(result.hotKeyChanged);
  // The old combination is let go first, or it would stay the program's too.
  EXPECT_EQ(hotKeys_.calls, (std::vector<std::string>{"unregister", "register <CTRL> <ALT> <G>"}));
  // registered_ now holds the new combination, whose text lists the modifiers before the key name.
  EXPECT_EQ(registered_->Text(), "<CTRL> <ALT> <G>");
  const Options read = ReadBack();
  EXPECT_TRUE(read.HotKeyCtrl && read.HotKeyAlt && !read.HotKeyShift);
  EXPECT_EQ(read.HotKeyVirtualKeyCode, 'G');
}

// Registration of the new key fails after the old one was released, so the old key is registered
// again and the message says it still works. The ignoreHiddenFolders edit shows that nothing else
// on the form is taken either, and no file is written.
TEST_F(OptionsFormTest, AHotKeyTakenByAnotherProgramLeavesTheOldOneWorking) {
  hotKeys_.heldByOthers = {"<CTRL> <SHIFT> <F9>"};
  OptionsForm form = FillOptionsForm(options_);
  form.hotKeyCtrl = true;
  form.hotKeyShift = true;
  form.hotKeyName = "F9";
  form.ignoreHiddenFolders = false;
  const AcceptResult result = Accept(form);
  EXPECT_FALSE(result.accepted);
  EXPECT_FALSE(result.hotKeyChanged);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Sorry, Hot Key  <CTRL> <SHIFT> <F9>\ris already in use by Windows.\r"
                         "Please, try a different combination\r\rThe Hot Key <F7> still works."}));
  EXPECT_EQ(hotKeys_.ours, "<F7>");
  EXPECT_EQ(registered_, f7_);
  EXPECT_EQ(options_, Defaults());
  EXPECT_FALSE(fs_.FileExists(kPath));
}

// An empty key name is refused before the registrar is called at all.
TEST_F(OptionsFormTest, NoHotKeyChosenIsRefused) {
  OptionsForm form = FillOptionsForm(options_);
  form.hotKeyName.clear();
  EXPECT_FALSE(Accept(form).accepted);
  EXPECT_EQ(
      Texts(),
      (std::vector<std::string>{"No Hot Key selected\rPlease, select a Hot Key combination"}));
  EXPECT_TRUE(hotKeys_.calls.empty());
}

// Remembering the bounds stores the window bounds passed in the accept environment, not values
// from the form.
TEST_F(OptionsFormTest, RememberingTheBoundsTakesTheWindowsCurrentOnes) {
  OptionsForm form = FillOptionsForm(options_);
  form.rememberBounds = true;
  ASSERT_TRUE(Accept(form).accepted);
  const Options read = ReadBack();
  EXPECT_TRUE(read.RememberWindowBounds);
  EXPECT_EQ(read.RememberedWindowLeft, 11);
  EXPECT_EQ(read.RememberedWindowTop, 22);
  EXPECT_EQ(read.RememberedWindowHeight, 333);
  EXPECT_EQ(read.RememberedWindowWidth, 444);
}

// The file already holds earlier content, and the failing save leaves it untouched. The options
// and the changed flag are still updated, so the edited values remain in memory.
TEST_F(OptionsFormTest, AFailedSaveKeepsTheDialogOpenAndTheValuesForExit) {
  fs_.Put(kPath, "the last good file");
  saveWorks_ = false;
  OptionsForm form = FillOptionsForm(options_);
  form.runOnWindowsStart = false;
  EXPECT_FALSE(Accept(form).accepted);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Could not save application options."}));
  EXPECT_FALSE(options_.RunOnWindowsStart);
  EXPECT_TRUE(changed_);
  EXPECT_EQ(fs_.Get(kPath), "the last good file");
}

// Each page reset restores only its own fields from the defaults. The defaults used here are hot
// key F7, scheme index 0, translucency off at 220, threshold 500, 3 chars and 12 history entries.
// Fields with no default keep their edited value.
TEST_F(OptionsFormTest, EachDefaultButtonResetsOnlyItsPage) {
  const Options defaults = Defaults();
  OptionsForm changed = FillOptionsForm(defaults);
  changed.runOnWindowsStart = false;
  changed.showWelcomeWindow = false;
  changed.hotKeyName = "A";
  changed.autoHide = false;
  changed.colorSchemeIndex = 2;
  changed.translucency = true;
  changed.translucencyLevel = 160;
  changed.ignoreHiddenFolders = false;
  changed.wizardThreshold = 900;
  changed.charsToStartSearch = "5";
  changed.highlightKeywords = false;
  changed.historyCount = 3;
  changed.customSearchApp = true;
  changed.fileSearch = {"C:\\x.exe", false};
  changed.fileExplorer = {"C:\\y.exe", false};

  OptionsForm form = changed;
  ResetPage(form, OptionsPage::kGeneral, defaults);
  EXPECT_TRUE(form.runOnWindowsStart && form.autoHide);
  EXPECT_EQ(form.hotKeyName, "F7");
  EXPECT_FALSE(form.showWelcomeWindow);  // no default value
  EXPECT_EQ(form.colorSchemeIndex, 2);

  form = changed;
  ResetPage(form, OptionsPage::kAppearance, defaults);
  EXPECT_EQ(form.colorSchemeIndex, 0);
  EXPECT_FALSE(form.translucency);
  EXPECT_EQ(form.translucencyLevel, 220);
  EXPECT_EQ(form.hotKeyName, "A");

  form = changed;
  ResetPage(form, OptionsPage::kCatalog, defaults);
  EXPECT_TRUE(form.ignoreHiddenFolders);
  EXPECT_EQ(form.wizardThreshold, 500);

  form = changed;
  ResetPage(form, OptionsPage::kFindFolder, defaults);
  EXPECT_EQ(form.charsToStartSearch, "3");
  EXPECT_EQ(form.historyCount, 12);
  EXPECT_FALSE(form.highlightKeywords);  // no default value

  form = changed;
  ResetPage(form, OptionsPage::kApplications, defaults);
  EXPECT_FALSE(form.customSearchApp);
  EXPECT_TRUE(form.fileSearch.runMaximized);
  // The search path keeps its edited text even though the switch and the run-maximized flag are
  // reset.
  EXPECT_EQ(form.fileSearch.path, "C:\\x.exe");
  EXPECT_EQ(form.fileExplorer.path, "C:\\WINDOWS\\explorer.exe /e");
  EXPECT_TRUE(form.fileExplorer.runMaximized);
  EXPECT_EQ(form.commandShell.path, "C:\\WINDOWS\\system32\\cmd.exe  /k cd ");
}

// Each listed name maps to a distinct valid code, 48 in all. F1 to F12 fill indexes 0 to 11, so
// "A" follows at 12, and "9" ends the list.
TEST_F(OptionsFormTest, TheKeyListHoldsEveryValidCodeOnce) {
  std::set<int> codes;
  for (const std::string& name : HotKeyNames()) codes.insert(KeyNameToCode(name));
  EXPECT_EQ(codes.size(), 48u);
  for (int code : codes) EXPECT_TRUE(IsValidHotKeyCode(code)) << code;
  EXPECT_EQ(HotKeyNames().front(), "F1");
  EXPECT_EQ(HotKeyNames()[12], "A");
  EXPECT_EQ(HotKeyNames().back(), "9");
}

}  // namespace
}  // namespace dv::test
