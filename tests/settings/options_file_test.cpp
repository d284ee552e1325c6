/*
 * Tests OptionsFile end to end on the fake disk. They cover each key's default, the default file
 * written when none exists, save-and-load round trips, and how single values are read, repaired or
 * ignored. They also check that switches keep the values they gate wherever those values stand. A
 * damaged file is moved to a .BAD name beside it and replaced with defaults. Failed moves,
 * deletes, writes and reads each end in the dialogs whose texts are checked. DamagedFileName and
 * ParseDecimalInteger are also tested on their own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "settings/options_file_fixture.h"

namespace dv {
namespace {

using test::Document;
using test::Entry;
using test::EntryCollector;
using test::FakeFileSystem;
using test::FsOp;
using test::kBadPath;
using test::kPath;
using test::OptionsFileTest;
using test::Section;

TEST_F(OptionsFileTest, EveryKeyHasItsDefault) {
  // Listed in kOptionKeys order, so the table also pins the key names. FileExplorer and
  // CommandShell take their defaults from the fixture's two folders; the CommandShell text keeps
  // its double blank and trailing blank exactly.
  const std::pair<const char*, const char*> expected[] = {
      {"ApplicationLanguage", "English"},
      {"RunOnWindowsStart", "True"},
      {"SystemTrayIconAlwaysVisible", "True"},
      {"ShowWelcomeWindow", "True"},
      {"IgnoreHiddenFolders", "True"},
      {"IgnoreSystemFolders", "True"},
      {"AutoHideOnExploreOpenSearch", "True"},
      {"HotKeyCtrl", "False"},
      {"HotKeyShift", "False"},
      {"HotKeyAlt", "False"},
      {"HotKeyVirtuaKeyCode", "118"},
      {"RememberFormSizeAndPosition", "False"},
      {"RememberFormSizeAndPositionLeft", "0"},
      {"RememberFormSizeAndPositionTop", "0"},
      {"RememberFormSizeAndPositionHeight", "768"},
      {"RememberFormSizeAndPositionWidth", "1024"},
      {"RestartMaximized", "False"},
      {"Translucency", "False"},
      {"TranslucencyValue", "220"},
      {"ColorScheme", "1"},
      {"RFQJDrivesPanelExpanded", "True"},
      {"RecentDocsWizard", "True"},
      {"RecentDocsWizardThreshold", "500"},
      {"FileSearchApp", "WS"},
      {"FileSearchAppRunMax", "1"},
      {"FileExplorer", "C:\\WINDOWS\\explorer.exe /e"},
      {"FileExplorerRunMax", "1"},
      {"CommandShell", "C:\\WINDOWS\\system32\\cmd.exe  /k cd "},
      {"CommandShellRunMax", "0"},
      {"IgnoreCharCase", "True"},
      {"IgnoreCharAccents", "True"},
      {"HighlightSearchKeywords", "True"},
      {"CharsToStartSearch", "3"},
      {"MaxSearchResults", "1000"},
      {"SearchHistory", "True"},
      {"SearchHistoryMax", "12"},
  };
  ASSERT_EQ(std::size(expected), kOptionKeys.size());
  for (size_t i = 0; i < kOptionKeys.size(); ++i) {
    EXPECT_STREQ(kOptionKeys[i].name, expected[i].first);
    EXPECT_EQ(OptionText(options_, kOptionKeys[i]), expected[i].second) << expected[i].first;
  }
}

TEST_F(OptionsFileTest, MissingFileBecomesADefaultFileWithoutThreeKeys) {
  // Loading a path with no file writes a default file there and succeeds without any dialog.
  ASSERT_TRUE(file_.Load(kPath));
  EXPECT_EQ(options_, Defaults());
  EXPECT_TRUE(dialogs_.shown.empty());

  const EntryCollector written = ParseWritten();
  EXPECT_EQ(written.root, "DirvaneData");
  EXPECT_EQ(written.schema, "SchemaVersion=1.0");
  // Sections are written in this fixed order. The last three hold no option keys, since the
  // expected entries include only option keys.
  EXPECT_EQ(written.sections, (std::vector<std::string>{"General", "DiskTreeSearch", "Favorites",
                                                        "RecentFolders", "RecentDocs"}));
  std::vector<Entry> expected;
  for (const OptionKey& key : kOptionKeys) {
    if (key.inDefaultFile) expected.push_back({key.section, key.name, OptionText(options_, key)});
  }
  EXPECT_EQ(written.entries, expected);
  // Exactly the keys whose inDefaultFile is false are left out, and there are three of them, named
  // below.
  EXPECT_EQ(expected.size(), kOptionKeys.size() - 3);
  for (const Entry& e : written.entries) {
    EXPECT_NE(e.key, "ShowWelcomeWindow");
    EXPECT_NE(e.key, "RestartMaximized");
    EXPECT_NE(e.key, "HighlightSearchKeywords");
  }

  // Reading it back needs no repair and gives the defaults.
  const std::string created = fs_.Get(kPath);
  ASSERT_TRUE(file_.Load(kPath));
  EXPECT_FALSE(file_.Repaired());
  EXPECT_EQ(fs_.Get(kPath), created);
  EXPECT_EQ(options_, Defaults());
}

TEST_F(OptionsFileTest, SaveWritesEveryKeyAndLoadReadsItBack) {
  options_.ApplicationLanguage = "english";
  options_.RunOnWindowsStart = false;
  options_.ShowWelcomeWindow = false;
  options_.HotKeyCtrl = true;
  options_.HotKeyVirtualKeyCode = 'Z';
  options_.RememberWindowBounds = true;
  options_.RememberedWindowLeft = 12;
  options_.RememberedWindowWidth = 900;
  options_.Translucency = true;
  options_.TranslucencyValue = 180;
  options_.ColorScheme = 3;
  options_.RecentDocsWizardThreshold = 700;
  // Quotes, angle brackets and apostrophes must be escaped by the writer to survive the round
  // trip.
  options_.FileSearchApp = "C:\\Tools\\find \"grep\" <x> 'y'.exe /s";
  options_.FileExplorer = "C:\\Programme\\\xC9xplorateur.exe /e";
  options_.CommandShellRunMaximized = 1;
  options_.HighlightSearchKeywords = false;
  options_.CharsToStartSearch = 5;
  options_.MaxSearchResults = 0;
  options_.SearchHistoryMax = 16;
  const Options saved = options_;
  ASSERT_TRUE(file_.Save(kPath));
  // A full save writes every key, including the three that the default file leaves out.
  EXPECT_EQ(ParseWritten().entries.size(), kOptionKeys.size());

  file_.SetDefaults();
  ASSERT_TRUE(file_.Load(kPath));
  EXPECT_FALSE(file_.Repaired());
  EXPECT_EQ(options_, saved);
  // The bounds come back because RememberWindowBounds is on and both values are in range: 12 lies
  // within 0 to 700, and 900 within 200 to 1680.
  EXPECT_EQ(file_.Bounds().left, 12);
  EXPECT_EQ(file_.Bounds().width, 900);
  EXPECT_TRUE(dialogs_.shown.empty());
}

struct ValueCase {
  const char* section;
  const char* key;
  const char* value;
  const char* optionKey;  // the option looked at afterwards
  const char* expected;   // its text
  bool rewritten;
};

class OptionsValueTest : public OptionsFileTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(OptionsValueTest, ReadsRepairsOrIgnoresTheValue) {
  const ValueCase& c = GetParam();
  const std::string original = Document({{c.section, {{c.key, c.value}}}});
  fs_.Put(kPath, original);
  ASSERT_TRUE(file_.Load(kPath));
  // The last key whose name equals optionKey is kept. Names are unique, so this is the only match.
  const OptionKey* key = nullptr;
  for (const OptionKey& k : kOptionKeys) {
    if (std::string_view(k.name) == c.optionKey) key = &k;
  }
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(OptionText(options_, *key), c.expected);
  EXPECT_EQ(file_.Repaired(), c.rewritten);
  // Repaired() and a changed file must agree: a repair always rewrites the file, and no other case
  // touches it.
  EXPECT_EQ(fs_.Get(kPath) != original, c.rewritten);
  if (c.rewritten) {
    // The rewrite holds the current values of every key.
    const EntryCollector written = ParseWritten();
    // A rewrite is a full save, so it holds every key, unlike the default file, which is three
    // keys short.
    EXPECT_EQ(written.entries.size(), kOptionKeys.size());
    bool found = false;
    for (const Entry& e : written.entries) {
      if (e.key == c.optionKey) {
        found = true;
        EXPECT_EQ(e.value, c.expected);
      }
    }
    EXPECT_TRUE(found);
  }
  EXPECT_TRUE(dialogs_.shown.empty());
}

// Traces: "YES" is not a boolean, so it becomes "True" with a rewrite, while "false" and "FaLsE"
// are read. "91" lies between the key-code ranges, so it becomes 118 with a rewrite. "+2" is read
// but " 2" is not. "99999999999" overflows an int. An out-of-range number for TranslucencyValue,
// RecentDocsWizardThreshold, CharsToStartSearch, MaxSearchResults or SearchHistoryMax falls back
// to its default without a rewrite, while bad text in those keys is rewritten. RecentDocsWizard is
// read under DiskTreeSearch, so its bad text there triggers a rewrite.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsValueTest,
    ::testing::Values(
        ValueCase{"General", "RunOnWindowsStart", "YES", "RunOnWindowsStart", "True", true},
        ValueCase{"General", "RunOnWindowsStart", "false", "RunOnWindowsStart", "False", false},
        ValueCase{"General", "RunOnWindowsStart", "FaLsE", "RunOnWindowsStart", "False", false},
        ValueCase{"General", "HotKeyCtrl", "TRUE", "HotKeyCtrl", "True", false},
        ValueCase{"General", "HotKeyCtrl", "", "HotKeyCtrl", "False", true},
        ValueCase{"General", "HotKeyVirtuaKeyCode", "90", "HotKeyVirtuaKeyCode", "90", false},
        ValueCase{"General", "HotKeyVirtuaKeyCode", "91", "HotKeyVirtuaKeyCode", "118", true},
        ValueCase{"General", "HotKeyVirtuaKeyCode", "F7", "HotKeyVirtuaKeyCode", "118", true},
        ValueCase{"General", "HotKeyVirtuaKeyCode", "48", "HotKeyVirtuaKeyCode", "48", false},
        ValueCase{"General", "HotKeyVirtuaKeyCode", "123", "HotKeyVirtuaKeyCode", "123", false},
        ValueCase{"General", "HotKeyVirtuaKeyCode", "124", "HotKeyVirtuaKeyCode", "118", true},
        ValueCase{"General", "ApplicationLanguage", "ENGLISH", "ApplicationLanguage", "ENGLISH",
                  false},
        ValueCase{"General", "ApplicationLanguage", "Deutsch", "ApplicationLanguage", "English",
                  true},
        ValueCase{"General", "ColorScheme", "77", "ColorScheme", "77", false},
        ValueCase{"General", "ColorScheme", "+2", "ColorScheme", "2", false},
        ValueCase{"General", "ColorScheme", " 2", "ColorScheme", "1", true},
        ValueCase{"General", "ColorScheme", "99999999999", "ColorScheme", "1", true},
        ValueCase{"General", "ColorScheme", "-", "ColorScheme", "1", true},
        ValueCase{"General", "FileExplorerRunMax", "yes", "FileExplorerRunMax", "1", true},
        ValueCase{"General", "CommandShellRunMax", "2.5", "CommandShellRunMax", "0", true},
        ValueCase{"General", "FileSearchAppRunMax", "0", "FileSearchAppRunMax", "0", false},
        ValueCase{"General", "FileSearchApp", "", "FileSearchApp", "", false},
        ValueCase{"General", "RememberFormSizeAndPositionLeft", "5000",
                  "RememberFormSizeAndPositionLeft", "5000", false},
        ValueCase{"General", "RememberFormSizeAndPositionTop", "top",
                  "RememberFormSizeAndPositionTop", "0", true},
        ValueCase{"General", "TranslucencyValue", "abc", "TranslucencyValue", "220", true},
        // Kept while Translucency is off, for when it is turned on.
        ValueCase{"General", "TranslucencyValue", "150", "TranslucencyValue", "150", false},
        ValueCase{"General", "TranslucencyValue", "99", "TranslucencyValue", "220", false},
        ValueCase{"General", "RecentDocsWizardThreshold", "1000", "RecentDocsWizardThreshold",
                  "1000", false},
        ValueCase{"General", "RecentDocsWizardThreshold", "99", "RecentDocsWizardThreshold", "500",
                  false},
        ValueCase{"DiskTreeSearch", "CharsToStartSearch", "9", "CharsToStartSearch", "3", false},
        ValueCase{"DiskTreeSearch", "CharsToStartSearch", "1", "CharsToStartSearch", "3", false},
        ValueCase{"DiskTreeSearch", "CharsToStartSearch", "6", "CharsToStartSearch", "6", false},
        ValueCase{"DiskTreeSearch", "CharsToStartSearch", "three", "CharsToStartSearch", "3", true},
        ValueCase{"DiskTreeSearch", "MaxSearchResults", "-1", "MaxSearchResults", "1000", false},
        ValueCase{"DiskTreeSearch", "MaxSearchResults", "10000", "MaxSearchResults", "10000",
                  false},
        ValueCase{"DiskTreeSearch", "MaxSearchResults", "10001", "MaxSearchResults", "1000", false},
        ValueCase{"DiskTreeSearch", "SearchHistoryMax", "16", "SearchHistoryMax", "16", false},
        ValueCase{"DiskTreeSearch", "SearchHistoryMax", "17", "SearchHistoryMax", "12", false},
        ValueCase{"DiskTreeSearch", "HighlightSearchKeywords", "no", "HighlightSearchKeywords",
                  "True", true},
        // Keys compare case-sensitively and belong to their own section.
        ValueCase{"General", "runonwindowsstart", "False", "RunOnWindowsStart", "True", false},
        ValueCase{"DiskTreeSearch", "RunOnWindowsStart", "False", "RunOnWindowsStart", "True",
                  false},
        ValueCase{"General", "IgnoreCharCase", "False", "IgnoreCharCase", "True", false},
        ValueCase{"general", "RunOnWindowsStart", "False", "RunOnWindowsStart", "True", false},
        // These three are read in any section.
        ValueCase{"DiskTreeSearch", "IgnoreHiddenFolders", "False", "IgnoreHiddenFolders", "False",
                  false},
        ValueCase{"Elsewhere", "IgnoreSystemFolders", "False", "IgnoreSystemFolders", "False",
                  false},
        ValueCase{"DiskTreeSearch", "RecentDocsWizard", "maybe", "RecentDocsWizard", "True",
                  true}));

// TranslucencyValue is read before its switch and is still kept. RecentDocsWizardThreshold and
// SearchHistoryMax are kept even though their switches are False.
TEST_F(OptionsFileTest, SwitchedValuesAreKeptWhereverTheirSwitchStands) {
  fs_.Put(kPath,
          Document({{"General",
                     {{"TranslucencyValue", "150"},  // before its switch
                      {"Translucency", "True"},
                      {"RecentDocsWizard", "False"},
                      {"RecentDocsWizardThreshold", "800"},
                      {"RememberFormSizeAndPositionLeft", "10"},  // not yet on
                      {"RememberFormSizeAndPosition", "True"},
                      {"RememberFormSizeAndPositionTop", "701"},
                      {"RememberFormSizeAndPositionHeight", "1280"},
                      {"RememberFormSizeAndPositionWidth", "199"}}},
                    {"DiskTreeSearch", {{"SearchHistory", "False"}, {"SearchHistoryMax", "3"}}}}));
  ASSERT_TRUE(file_.Load(kPath));
  EXPECT_TRUE(options_.Translucency);
  EXPECT_EQ(options_.TranslucencyValue, 150);
  EXPECT_EQ(options_.RecentDocsWizardThreshold, 800);
  EXPECT_EQ(options_.SearchHistoryMax, 3);
  // Every remembered value is kept; only those in range while the option was
  // on take the window's place.
  EXPECT_EQ(options_.RememberedWindowLeft, 10);
  EXPECT_EQ(options_.RememberedWindowTop, 701);
  EXPECT_EQ(options_.RememberedWindowWidth, 199);
  EXPECT_FALSE(file_.Bounds().left);
  EXPECT_FALSE(file_.Bounds().top);
  EXPECT_EQ(file_.Bounds().height, 1280);
  EXPECT_FALSE(file_.Bounds().width);
  EXPECT_FALSE(file_.Repaired());

  fs_.Put(kPath, Document({{"General", {{"Translucency", "True"}, {"TranslucencyValue", "99"}}}}));
  // With the switch on, 99 is below 100 and gives the default 220. The next load runs over 220
  // without a reset and takes the edge value 100.
  file_.SetDefaults();
  ASSERT_TRUE(file_.Load(kPath));
  EXPECT_EQ(options_.TranslucencyValue, 220);
  fs_.Put(kPath, Document({{"General", {{"Translucency", "True"}, {"TranslucencyValue", "100"}}}}));
  ASSERT_TRUE(file_.Load(kPath));
  EXPECT_EQ(options_.TranslucencyValue, 100);
}

TEST_F(OptionsFileTest, ARepairRewritesEverySwitchedValueAsRead) {
  // The bad boolean makes the reader rewrite the file.
  fs_.Put(kPath,
          Document({{"General",
                     {{"TranslucencyValue", "150"},
                      {"Translucency", "True"},
                      {"RecentDocsWizard", "False"},
                      {"RecentDocsWizardThreshold", "800"},
                      {"HotKeyCtrl", "perhaps"}}},
                    {"DiskTreeSearch", {{"SearchHistory", "no"}, {"SearchHistoryMax", "3"}}}}));
  ASSERT_TRUE(file_.Load(kPath));
  ASSERT_TRUE(file_.Repaired());
  const auto written = ParseWritten().entries;
  // An absent key returns a marker, so the failure shows readable text instead of an empty value.
  const auto valueOf = [&](const std::string& key) {
    for (const Entry& e : written) {
      if (e.key == key) return e.value;
    }
    return std::string("(missing)");
  };
  EXPECT_EQ(valueOf("TranslucencyValue"), "150");
  EXPECT_EQ(valueOf("Translucency"), "True");
  EXPECT_EQ(valueOf("RecentDocsWizardThreshold"), "800");
  EXPECT_EQ(valueOf("SearchHistoryMax"), "3");
  // The bad boolean is written back as its default.
  EXPECT_EQ(valueOf("HotKeyCtrl"), "False");
}

TEST_F(OptionsFileTest, ControlCharacterReferencesLoadAsBlanksAndTheRepairIsWritten) {
  fs_.Put(
      kPath,
      Document({{"General",
                 {{"CommandShell", "D:\\cmd.exe&#9;/k&#10;cd&#13;"}, {"HotKeyCtrl", "perhaps"}}}}));
  ASSERT_TRUE(file_.Load(kPath));
  // Each of the three character references loads as one blank.
  EXPECT_EQ(options_.CommandShell, "D:\\cmd.exe /k cd ");
  EXPECT_TRUE(file_.Repaired());
  EXPECT_TRUE(dialogs_.shown.empty());
  // The rewrite happened and holds what was read.
  OptionsFile again({fs_, *xml_, dialogs_, "C:\\WINDOWS", "C:\\WINDOWS\\system32"}, options_);
  options_.CommandShell.clear();
  ASSERT_TRUE(again.Load(kPath));
  EXPECT_FALSE(again.Repaired());
  EXPECT_EQ(options_.CommandShell, "D:\\cmd.exe /k cd ");
}

TEST_F(OptionsFileTest, ADamagedFileIsMovedAsideInItsOwnFolder) {
  // ".XML" in the folder names must not be taken for the file's extension; only the file name
  // itself gets .BAD.
  const std::string folder = "C:\\Users\\al.XML\\AppData.XML";
  const std::string path = folder + "\\DV_Options.XML";
  fs_.Put(path, "damaged");
  ASSERT_TRUE(file_.Load(path));
  EXPECT_EQ(fs_.Get(folder + "\\DV_Options.BAD"), "damaged");
  // No .BAD name is made from a folder part of the path.
  EXPECT_FALSE(fs_.FileExists("C:\\Users\\al.BAD"));
  EXPECT_TRUE(fs_.FileExists(path));
}

TEST_F(OptionsFileTest, ABadRunMaxValueDoesNotStopTheReading) {
  fs_.Put(kPath, Document({{"General",
                            {{"FileExplorerRunMax", "yes"},
                             {"CommandShell", "D:\\cmd.exe /k"},
                             {"CommandShellRunMax", "1"}}},
                           {"DiskTreeSearch", {{"CharsToStartSearch", "4"}}}}));
  ASSERT_TRUE(file_.Load(kPath));
  // The bad text falls back to its default of 1. Reading then continues through the later keys and
  // the next section, and the file is rewritten.
  EXPECT_EQ(options_.FileExplorerRunMaximized, 1);
  EXPECT_EQ(options_.CommandShell, "D:\\cmd.exe /k");
  EXPECT_EQ(options_.CommandShellRunMaximized, 1);
  EXPECT_EQ(options_.CharsToStartSearch, 4);
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_TRUE(file_.Repaired());
}

TEST_F(OptionsFileTest, MissingKeysKeepTheirDefaultsAndOtherNodesAreIgnored) {
  // Neither the root's name nor the section element's name is checked. The Item inside Section is
  // read with both of its attributes. The section's own attribute, the Deeper element, comments
  // and text are skipped. IgnoreHiddenFolders is taken from a section with no CatName because that
  // key is read in any section.
  fs_.Put(kPath,
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!-- edited by hand -->\n"
          "<Whatever>\n"
          "  <Section CatName=\"General\" RunOnWindowsStart=\"False\">\n"
          "    <!-- a comment -->\n"
          "    <Item FileSearchApp=\"C:\\S&#233;arch &#x20;find.exe\" HotKeyAlt=\"True\">\n"
          "      <Deeper HotKeyShift=\"True\"/>\n"
          "    </Item>\n"
          "    text between items\n"
          "  </Section>\n"
          "  <Options>\n"
          "    <Item IgnoreHiddenFolders=\"False\"/>\n"
          "  </Options>\n"
          "  <Options CatName=\"Favorites\"><Item Anything=\"x\"/></Options>\n"
          "</Whatever>\n");
  ASSERT_TRUE(file_.Load(kPath));
  Options expected = Defaults();
  // The literal is split so the hex escape ends before "a", which would otherwise be read as
  // another hex digit. The text's blank and its reference give two blanks in a row.
  expected.FileSearchApp =
      "C:\\S\xE9"
      "arch  find.exe";
  expected.HotKeyAlt = true;
  expected.IgnoreHiddenFolders = false;
  EXPECT_EQ(options_, expected);
  EXPECT_FALSE(file_.Repaired());
}

struct DamagedCase {
  const char* name;
  const char* contents;
};

class DamagedOptionsTest : public OptionsFileTest,
                           public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedOptionsTest, IsMovedToBadAndReplacedByDefaults) {
  const std::string damaged = GetParam().contents;
  fs_.Put(kPath, damaged);
  fs_.Put(kBadPath, "an older damaged file");
  options_.ColorScheme = 4;  // nothing of the damaged file may come through
  // The Truncated case holds ColorScheme="4", so any partial read of the damaged file would leave
  // 4 here.
  file_.SetDefaults();
  ASSERT_TRUE(file_.Load(kPath));
  // The older .BAD file is replaced by the newly damaged one.
  EXPECT_EQ(fs_.Get(kBadPath), damaged);
  EXPECT_EQ(options_, Defaults());
  // What remains at kPath is a fresh default file, three keys short of a full save.
  EXPECT_EQ(ParseWritten().entries.size(), kOptionKeys.size() - 3);
  EXPECT_TRUE(dialogs_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedOptionsTest,
    ::testing::Values(DamagedCase{"NotXml", "this is not xml"}, DamagedCase{"Empty", ""},
                      DamagedCase{"Truncated",
                                  "<DirvaneData SchemaVersion=\"1.0\"><Options CatName=\"General\">"
                                  "<Item ColorScheme=\"4\"/><Item RunOnWindowsStart=\"Fal"},
                      DamagedCase{"TwoRoots", "<DirvaneData/><DirvaneData/>"},
                      DamagedCase{"BadEntity",
                                  "<DirvaneData><Options CatName=\"General\">"
                                  "<Item ColorScheme=\"&nope;\"/></Options></DirvaneData>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsFileTest, DamagedFileThatCannotBeMovedIsReportedAndKept) {
  fs_.Put(kPath, "garbage");
  fs_.FailOn(FsOp::kMoveReplace);
  // When the move fails, Load returns false, leaves the damaged file in place and shows one
  // question dialog with the error picture. The \r characters in the message are its line breaks.
  EXPECT_FALSE(file_.Load(kPath));
  EXPECT_EQ(fs_.Get(kPath), "garbage");
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].means, "Ask");
  EXPECT_EQ(dialogs_.shown[0].caption, "Accept");
  EXPECT_EQ(dialogs_.shown[0].detail, static_cast<int>(AskPicture::kError));
  EXPECT_EQ(dialogs_.shown[0].text,
            std::string("Options File is corrupt and can not be deleted:\r[") + kPath +
                "]\rPlease, try to delete it manually");
}

TEST_F(OptionsFileTest, OlderBadFileThatCannotBeDeletedIsReported) {
  fs_.Put(kPath, "garbage");
  fs_.Put(kBadPath, "older");
  fs_.FailOn(FsOp::kDelete);
  // When the older .BAD file cannot be deleted, nothing is moved and both files keep their
  // contents.
  EXPECT_FALSE(file_.Load(kPath));
  EXPECT_EQ(fs_.Get(kPath), "garbage");
  EXPECT_EQ(fs_.Get(kBadPath), "older");
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_NE(dialogs_.shown[0].text.find("can not be deleted"), std::string::npos);
}

TEST_F(OptionsFileTest, DefaultFileThatCannotBeWrittenIsReported) {
  fs_.FailOn(FsOp::kWriteNew);
  // With no file and a failing write, two dialogs appear in order: a plain one carrying the file
  // system's message, then the question dialog. The options keep their defaults.
  EXPECT_FALSE(file_.Load(kPath));
  EXPECT_FALSE(fs_.FileExists(kPath));
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  EXPECT_EQ(dialogs_.shown[0].means, "Plain");
  EXPECT_EQ(dialogs_.shown[0].text, "IoError error raised, with message : Simulated failure.");
  EXPECT_EQ(dialogs_.shown[1].means, "Ask");
  EXPECT_EQ(dialogs_.shown[1].text,
            std::string("Could not create Application Options File:\r[") + kPath + "]");
  EXPECT_EQ(options_, Defaults());
}

TEST_F(OptionsFileTest, FullDiskDuringARepairLeavesTheOldFileWhole) {
  const std::string original = Document({{"General", {{"RunOnWindowsStart", "YES"}}}});
  fs_.Put(kPath, original);
  // A limit of 100 bytes is smaller than a full rewrite, so the repair fails. Load still returns
  // true because the values were read, and the original file is left whole.
  fs_.SetWriteLimit(100);
  EXPECT_TRUE(file_.Load(kPath));
  EXPECT_EQ(fs_.Get(kPath), original);
  EXPECT_EQ(fs_.Files().size(), 1u);  // no temporary file left behind
  for (const std::string& name : fs_.Files()) EXPECT_EQ(name.find(".TMP"), std::string::npos);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].means, "Plain");
  EXPECT_NE(dialogs_.shown[0].text.find(" error raised, with message : "), std::string::npos);
}

TEST_F(OptionsFileTest, UnreadableFileIsNeitherMovedNorOverwritten) {
  const std::string original = Document({{"General", {{"ColorScheme", "2"}}}});
  fs_.Put(kPath, original);
  fs_.FailOn(FsOp::kRead);
  // A read failure is not treated as damage: nothing is moved or written, and the defaults stay.
  EXPECT_FALSE(file_.Load(kPath));
  EXPECT_EQ(fs_.Get(kPath), original);
  EXPECT_FALSE(fs_.FileExists(kBadPath));
  EXPECT_EQ(fs_.Count(FsOp::kWriteNew), 0);
  EXPECT_EQ(options_, Defaults());
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].means, "Plain");
}

TEST_F(OptionsFileTest, BlankPathsAreRefused) {
  // A path of blanks counts as blank, like an empty one, and no call touches the disk.
  EXPECT_FALSE(file_.Load("  "));
  EXPECT_FALSE(file_.Save(""));
  EXPECT_FALSE(file_.CreateDefaultFile(" "));
  EXPECT_TRUE(fs_.Files().empty());
}

TEST(DamagedFileNameTest, CutsTheFileNameAtItsFirstDotXml) {
  // The cut is made at the first ".XML" in the file name alone, and case matters. "opts.xml" has
  // none, so ".BAD" is appended to it, while "x.XML.XML" is cut at its first ".XML" to give
  // "x.BAD".
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\A\\DV_Options.XML", "C:\\A\\DV_Options.BAD"},
      // Folders that hold ".XML" stay as they are: the file stays beside it.
      {"C:\\A.XML.d\\DV_Options.XML", "C:\\A.XML.d\\DV_Options.BAD"},
      {"C:\\Data.XML\\Sub.XML\\DV_Options.XML", "C:\\Data.XML\\Sub.XML\\DV_Options.BAD"},
      {"C:\\A.XML\\opts.xml", "C:\\A.XML\\opts.xml.BAD"},
      {"C:\\A\\x.XML.XML", "C:\\A\\x.BAD"},
      {"DV_Options.XML", "DV_Options.BAD"},
  };
  for (const auto& [path, bad] : cases) EXPECT_EQ(DamagedFileName(path), bad) << path;
}

TEST(ParseDecimalIntegerTest, AcceptsOnlyWholeDecimalNumbers) {
  // Accepted: an optional sign, leading zeros, and digits within int range. Refused: blanks,
  // exponents, hex, a lone sign, doubled signs, and "2147483648", which is one past INT_MAX.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0", 0},
      {"-12", -12},
      {"+7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT_MIN},
      {"2147483648", {}},
      {"", {}},
      {"+", {}},
      {"1e3", {}},
      {"0x10", {}},
      {"12 ", {}},
      {"--1", {}},
      {"007", 7},
  };
  for (const auto& [text, expected] : cases) {
    // -99 is only checked on success; what a failed parse leaves in value is not tested.
    int value = -99;
    EXPECT_EQ(ParseDecimalInteger(text, value), expected.has_value()) << text;
    if (expected) {
      EXPECT_EQ(value, *expected) << text;
    }
  }
}

}  // namespace
}  // namespace dv

namespace dv {
namespace {

// Hand-edited and written files alike hold escaped ampersands.
TEST_F(OptionsFileTest, AmpersandsSurviveWritingAndReading) {
  options_.FileSearchApp = "C:\\Tools\\find & grep.exe";
  // The writer must escape the ampersand and the reader must unescape it. The second half checks
  // that a hand-written &amp; reads as a plain ampersand too.
  ASSERT_TRUE(file_.Save(kPath));
  file_.SetDefaults();
  ASSERT_TRUE(file_.Load(kPath));
  EXPECT_EQ(options_.FileSearchApp, "C:\\Tools\\find & grep.exe");
  fs_.Put(kPath, Document({{"General", {{"CommandShell", "a &amp; b"}}}}));
  ASSERT_TRUE(file_.Load(kPath));
  EXPECT_EQ(options_.CommandShell, "a & b");
}

}  // namespace
}  // namespace dv
