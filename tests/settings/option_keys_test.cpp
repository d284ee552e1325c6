// The rules of DV_Options.XML held for every key at once: each key reaches its
// own value and comes back from a written file, bad text is repaired, numbers
// are taken up to the edges of their ranges, and keys are read only under
// their own spelling and section.

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "settings/options_file_fixture.h"

namespace dv {
namespace {

using test::Document;
using test::kPath;
using test::OptionsFileTest;
using test::Section;

// Section that holds the switches named in OtherValue::needs. A test writes the switch there, set
// to "True", ahead of the key it gates.
constexpr char kSwitchesSection[] = "General";

// For every key in file order: a valid value other than its default, and the
// switch that must be on (read before it) for the value to be taken.
struct OtherValue {
  const char* key;
  const char* text;
  // Null when the key takes its value with no switch. Otherwise it names the switch key, which the
  // tests put in an earlier section of the same file.
  const char* needs = nullptr;
};

// Must stay in kOptionKeys order: the tests pair the two arrays index by index and assert that the
// names match, and the first test also checks the count. Each text must differ from the key's
// default, and the first test checks this before relying on it.
const OtherValue kOtherValues[] = {
    {"ApplicationLanguage", "english"},
    {"RunOnWindowsStart", "False"},
    {"SystemTrayIconAlwaysVisible", "False"},
    {"ShowWelcomeWindow", "False"},
    {"IgnoreHiddenFolders", "False"},
    {"IgnoreSystemFolders", "False"},
    {"AutoHideOnExploreOpenSearch", "False"},
    {"HotKeyCtrl", "True"},
    {"HotKeyShift", "True"},
    {"HotKeyAlt", "True"},
    {"HotKeyVirtuaKeyCode", "90"},
    {"RememberFormSizeAndPosition", "True"},
    {"RememberFormSizeAndPositionLeft", "12", "RememberFormSizeAndPosition"},
    {"RememberFormSizeAndPositionTop", "34", "RememberFormSizeAndPosition"},
    {"RememberFormSizeAndPositionHeight", "600", "RememberFormSizeAndPosition"},
    {"RememberFormSizeAndPositionWidth", "800", "RememberFormSizeAndPosition"},
    {"RestartMaximized", "True"},
    {"Translucency", "True"},
    {"TranslucencyValue", "180", "Translucency"},
    {"ColorScheme", "3"},
    {"RFQJDrivesPanelExpanded", "False"},
    {"RecentDocsWizard", "False"},
    {"RecentDocsWizardThreshold", "700"},
    {"FileSearchApp", "C:\\Tools\\find.exe /s"},
    {"FileSearchAppRunMax", "0"},
    {"FileExplorer", "D:\\Browse.exe /e"},
    {"FileExplorerRunMax", "0"},
    {"CommandShell", "D:\\Shell.exe /k"},
    {"CommandShellRunMax", "1"},
    {"IgnoreCharCase", "False"},
    {"IgnoreCharAccents", "False"},
    {"HighlightSearchKeywords", "False"},
    {"CharsToStartSearch", "5"},
    {"MaxSearchResults", "0"},
    {"SearchHistory", "False"},
    {"SearchHistoryMax", "16"},
};

// Read wherever they stand.
const std::set<std::string> kAnySectionKeys = {"IgnoreHiddenFolders", "IgnoreSystemFolders",
                                               "RecentDocsWizard", "RecentDocsWizardThreshold"};
// Take any text as it is.
const std::set<std::string> kFreeTextKeys = {"FileSearchApp", "FileExplorer", "CommandShell"};

// Finds a key by name. For an unknown name it records a non-fatal failure and returns the first
// key, so the caller still gets a reference and the loop carries on.
const OptionKey& Key(const std::string& name) {
  for (const OptionKey& key : kOptionKeys) {
    if (key.name == name) return key;
  }
  ADD_FAILURE() << "no key " << name;
  return kOptionKeys[0];
}

class OptionKeysTest : public OptionsFileTest {
 protected:
  // Loads a file of the given sections over the defaults.
  void LoadFresh(const std::vector<Section>& sections) {
    // Resetting first keeps values from an earlier iteration out of this load. The file then
    // overrides only the keys it names.
    file_.SetDefaults();
    LoadOver(sections);
  }
  // Loads a file of the given sections over the values held now.
  void LoadOver(const std::vector<Section>& sections) {
    // The file on the fake disk is replaced on every call. A failed ASSERT here ends only this
    // helper, so the calling test keeps running.
    fs_.Put(kPath, Document(sections));
    ASSERT_TRUE(file_.Load(kPath));
  }
  // Tests compare options through this text form, so a failure names the key and shows both values
  // as text.
  std::string Text(const OptionKey& key) const { return OptionText(options_, key); }
};

TEST_F(OptionKeysTest, EveryKeyIsReadIntoItsOwnValueAndWrittenBack) {
  // A missing or extra entry would pair keys with the wrong values, so the lengths are checked
  // before anything else.
  ASSERT_EQ(std::size(kOtherValues), kOptionKeys.size());
  for (size_t i = 0; i < kOptionKeys.size(); ++i) {
    const OptionKey& key = kOptionKeys[i];
    const OtherValue& other = kOtherValues[i];
    ASSERT_STREQ(key.name, other.key);
    SCOPED_TRACE(key.name);
    std::vector<Section> sections;
    // A gated key is only taken when its switch was read before it, so the switch section goes
    // first in the file.
    if (other.needs) sections.push_back({kSwitchesSection, {{other.needs, "True"}}});
    // This first load sets the baseline: the defaults, plus the switch if the key needs one.
    LoadFresh(sections);
    const Options before = options_;
    // Guards the table: if the new text equalled the current one, the test would pass without
    // proving that the key was read.
    ASSERT_NE(Text(key), other.text);

    sections.push_back({key.section, {{key.name, other.text}}});
    LoadFresh(sections);
    EXPECT_FALSE(file_.Repaired());
    // This key, and no other, holds the new value.
    for (const OptionKey& k : kOptionKeys) {
      // Every key is compared, so a value read into the wrong field shows up twice: the target
      // keeps its old text and some other key changes. The pointer comparison picks out the key
      // under test.
      EXPECT_EQ(Text(k), &k == &key ? std::string(other.text) : OptionText(before, k)) << k.name;
    }

    // Round trip: save, reset to defaults, then load again. The file that Save wrote must read
    // back with no repair and give exactly the same options.
    const Options read = options_;
    ASSERT_TRUE(file_.Save(kPath));
    file_.SetDefaults();
    ASSERT_TRUE(file_.Load(kPath));
    EXPECT_FALSE(file_.Repaired());
    EXPECT_EQ(options_, read);
  }
}

// Each of the five texts is invalid for every key except the three command lines: empty, a word, a
// leading blank, a decimal point and a hex literal. The command lines store any text unchanged.
TEST_F(OptionKeysTest, BadTextBecomesTheDefaultAndRewritesTheFileExceptInCommandLines) {
  const Options defaults = Defaults();
  for (const OptionKey& key : kOptionKeys) {
    for (const char* bad : {"", "maybe", " 1", "1.0", "0x10"}) {
      SCOPED_TRACE(std::string(key.name) + "=\"" + bad + "\"");
      // The exact text placed on disk is kept so the free-text branch can prove the file was left
      // byte for byte.
      const std::string original = Document({{key.section, {{key.name, bad}}}});
      file_.SetDefaults();
      fs_.Put(kPath, original);
      ASSERT_TRUE(file_.Load(kPath));
      if (kFreeTextKeys.count(key.name)) {
        EXPECT_EQ(Text(key), bad);
        EXPECT_FALSE(file_.Repaired());
        EXPECT_EQ(fs_.Get(kPath), original);
      } else {
        // The other keys were absent and stay at their defaults, while the bad key falls back to
        // its default, so the whole struct equals the defaults.
        EXPECT_EQ(options_, defaults);
        EXPECT_TRUE(file_.Repaired());
        const std::string written = fs_.Get(kPath);
        // The rewrite must hold the key in the form key="default text", for example
        // HotKeyVirtuaKeyCode="118".
        EXPECT_NE(written.find(std::string(key.name) + "=\"" + OptionText(defaults, key) + "\""),
                  std::string::npos)
            << written;
      }
    }
  }
  // Repairing bad text never shows a dialog.
  EXPECT_TRUE(dialogs_.shown.empty());
}

// What a number outside its range becomes.
enum class Outside {
  kDefault,           // the default, the file as it is
  kDefaultRewritten,  // the default, and the file is rewritten
  kUnchanged,         // the value read before stays
  kStoredOnly,        // stored, but the window does not take it
};

struct RangeCase {
  const char* key;
  int low, high;
  Outside outside;
  // Pointer to the matching RememberedBounds member, or null. Only the four window keys set it,
  // because only their in-range values also reach Bounds().
  std::optional<int> RememberedBounds::*bound = nullptr;
};

// HotKeyVirtuaKeyCode has three rows because its valid values form three separate ranges. For
// example, 57 is read, while 58 becomes the default 118 and the file is rewritten. The full-int
// rows only test the edges, since no int lies beyond them.
const RangeCase kRanges[] = {
    {"HotKeyVirtuaKeyCode", 48, 57, Outside::kDefaultRewritten},
    {"HotKeyVirtuaKeyCode", 65, 90, Outside::kDefaultRewritten},
    {"HotKeyVirtuaKeyCode", 112, 123, Outside::kDefaultRewritten},
    {"RememberFormSizeAndPositionLeft", 0, 700, Outside::kStoredOnly, &RememberedBounds::left},
    {"RememberFormSizeAndPositionTop", 0, 700, Outside::kStoredOnly, &RememberedBounds::top},
    {"RememberFormSizeAndPositionHeight", 200, 1280, Outside::kStoredOnly,
     &RememberedBounds::height},
    {"RememberFormSizeAndPositionWidth", 200, 1680, Outside::kStoredOnly, &RememberedBounds::width},
    {"TranslucencyValue", 100, 255, Outside::kUnchanged},
    {"RecentDocsWizardThreshold", 100, 9990, Outside::kUnchanged},
    {"CharsToStartSearch", 2, 6, Outside::kDefault},
    {"MaxSearchResults", 0, 10000, Outside::kDefault},
    {"SearchHistoryMax", 0, 16, Outside::kUnchanged},
    // Every 32-bit number.
    {"ColorScheme", INT_MIN, INT_MAX, Outside::kDefault},
    {"FileSearchAppRunMax", INT_MIN, INT_MAX, Outside::kDefault},
    {"FileExplorerRunMax", INT_MIN, INT_MAX, Outside::kDefault},
    {"CommandShellRunMax", INT_MIN, INT_MAX, Outside::kDefault},
};

TEST_F(OptionKeysTest, NumbersAreTakenUpToTheEdgesOfTheirRange) {
  const Options defaults = Defaults();
  // Both switches are on for every row, so TranslucencyValue and the four window keys are taken
  // whenever they are in range.
  const Section switches = {kSwitchesSection,
                            {{"Translucency", "True"}, {"RememberFormSizeAndPosition", "True"}}};
  for (const RangeCase& c : kRanges) {
    const OptionKey& key = Key(c.key);
    // Pairs each end of the range with the number just past it. The values are computed in long
    // long so that low - 1 cannot overflow. The pair is left empty at INT_MIN or INT_MAX, where
    // the next number is not an int. For example, {2, 6} gives (2, 1) and (6, 7).
    const std::pair<int, std::optional<long long>> edges[] = {
        {c.low, c.low == INT_MIN ? std::nullopt : std::optional<long long>(c.low - 1LL)},
        {c.high, c.high == INT_MAX ? std::nullopt : std::optional<long long>(c.high + 1LL)}};
    for (const auto& [edge, beyond] : edges) {
      const std::string inside = std::to_string(edge);
      SCOPED_TRACE(std::string(c.key) + " " + inside);
      LoadFresh({switches, {key.section, {{key.name, inside}}}});
      EXPECT_EQ(Text(key), inside);
      EXPECT_FALSE(file_.Repaired());
      if (c.bound) {
        // An in-range window value must also set its bound.
        EXPECT_EQ(file_.Bounds().*c.bound, edge);
      }
      // A full-width range has no outside number to try.
      if (!beyond) continue;

      // Over the value just read.
      const std::string outside = std::to_string(*beyond);
      SCOPED_TRACE(outside);
      // LoadOver keeps the edge value just read, without resetting to defaults. That is what tells
      // kUnchanged apart from kDefault.
      LoadOver({switches, {key.section, {{key.name, outside}}}});
      // Traces: TranslucencyValue 255 then 256 is kUnchanged, so "255" is expected.
      // CharsToStartSearch 6 then 7 is kDefault, so its default is expected.
      // RememberFormSizeAndPositionLeft 700 then 701 is kStoredOnly, so "701" is expected.
      const std::string expected = c.outside == Outside::kUnchanged    ? inside
                                   : c.outside == Outside::kStoredOnly ? outside
                                                                       : OptionText(defaults, key);
      EXPECT_EQ(Text(key), expected);
      // Only kDefaultRewritten marks the file as repaired; the other three cases leave the file as
      // it is.
      EXPECT_EQ(file_.Repaired(), c.outside == Outside::kDefaultRewritten);
      if (c.bound) {
        // The bound set by the previous in-range load must be cleared, even when the option itself
        // stores the outside value.
        EXPECT_FALSE(file_.Bounds().*c.bound);
      }
    }
  }
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(OptionKeysTest, KeysAreReadOnlyUnderTheirOwnSpellingAndSection) {
  for (size_t i = 0; i < kOptionKeys.size(); ++i) {
    const OptionKey& key = kOptionKeys[i];
    const OtherValue& other = kOtherValues[i];
    ASSERT_STREQ(key.name, other.key);
    std::vector<Section> sections;
    if (other.needs) sections.push_back({kSwitchesSection, {{other.needs, "True"}}});
    LoadFresh(sections);
    const Options before = options_;

    // Chooses a section that is not the key's own: keys in General move to DiskTreeSearch, and
    // every other key moves to General.
    const std::string otherSection =
        std::string_view(key.section) == kSectionGeneral ? kSectionDiskTreeSearch : kSectionGeneral;
    std::string lowerCase = key.name;
    // Each char is cast to unsigned char before tolower, because passing a negative value other
    // than EOF is undefined behaviour.
    for (char& ch : lowerCase) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool anySection = kAnySectionKeys.count(key.name) > 0;
    // Five wrong places: another real section, Favorites, the right section name with a trailing
    // blank, the key in lower case, and the key with an extra "s". Only the keys in
    // kAnySectionKeys are read in the first three places, and no key is read in the last two.
    const struct {
      std::string section, name;
      bool read;
    } places[] = {
        {otherSection, key.name, anySection},
        {"Favorites", key.name, anySection},
        {std::string(key.section) + " ", key.name, anySection},
        {key.section, lowerCase, false},
        {key.section, key.name + std::string("s"), false},
    };
    for (const auto& place : places) {
      SCOPED_TRACE("\"" + place.section + "\" \"" + place.name + "\"");
      // The switch sections are copied in, so a gated key would be taken if its place were
      // accepted.
      std::vector<Section> file = sections;
      file.push_back({place.section, {{place.name, other.text}}});
      LoadFresh(file);
      if (place.read) {
        EXPECT_EQ(Text(key), other.text);
      } else {
        // Not read means nothing changed at all, not merely this one key.
        EXPECT_EQ(options_, before);
      }
      // A misplaced or misspelled key is ignored and never causes a rewrite.
      EXPECT_FALSE(file_.Repaired());
    }
  }
}

TEST_F(OptionKeysTest, OtherSpellingsOfTheKeysAreIgnored) {
  // Several of these names are spellings of Options fields, but the file is read by key names
  // only.
  LoadFresh({{kSectionGeneral,
              {{"HotKeyVirtualKeyCode", "90"},
               {"HotKeyCode", "90"},
               {"DrivesPanelExpanded", "False"},
               {"RememberWindowBounds", "True"},
               {"FileExplorerRunMaximized", "0"}}}});
  EXPECT_EQ(options_, Defaults());
  EXPECT_FALSE(file_.Repaired());
}

}  // namespace
}  // namespace dv
