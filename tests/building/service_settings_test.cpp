/*
 * Tests the settings reader: the INI lookup rules, the whole-number parser, how
 * ParseServiceSettings checks and clamps the drive list and each period, and how
 * ReadCatalogServiceSettings maps remote catalog entries onto network drive slots. The
 * parameterized suites pair an input text with the value expected back. The RemoteCatalogs fixture
 * writes an options file into a fake file system and reads it into a DriveTable. That table holds
 * two network drives and one fixed drive whose label looks like a share.
 */
#include "building/service_settings.h"

#include <gtest/gtest.h>

#include "building/ini_file.h"
#include "support/fake_file_system.h"

namespace dv {
namespace {

struct IniCase {
  const char* name;
  std::string contents;
  const char* section;
  const char* key;
  // std::nullopt means the key must be reported as absent, which is distinct from "" for a key
  // whose value is empty.
  std::optional<std::string> value;
};

class IniRules : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniRules, ReadAsTheProfileFunctionsRead) {
  const IniCase& c = GetParam();
  EXPECT_EQ(IniFile::Parse(c.contents).Value(c.section, c.key), c.value) << c.name;
}

// The cases pin down several rules. Only the first [S] section is searched, so B under a repeated
// [S] header is absent. Keys before any header belong to no section. Matched single or double
// quotes are stripped, but a lone quote stays. The first of two equal keys wins. A bare CR ends a
// line just like LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRules,
    ::testing::Values(
        IniCase{"plain", "[COMMON]\r\nAutoScanInterval=30\r\n", "COMMON", "AutoScanInterval", "30"},
        IniCase{"names without case", "[common]\nautoscaninterval=30", "COMMON", "AutoScanInterval",
                "30"},
        IniCase{"blanks around", "  [ COMMON ]  \n  Key  =   a b  \n", "COMMON", "Key", "a b"},
        IniCase{"quotes removed", "[S]\nKey=\" padded \"\n", "S", "Key", " padded "},
        IniCase{"single quotes", "[S]\nKey='x'\n", "S", "Key", "x"},
        IniCase{"unmatched quote kept", "[S]\nKey=\"x\n", "S", "Key", "\"x"},
        IniCase{"first key wins", "[S]\nKey=1\nKey=2\n", "S", "Key", "1"},
        IniCase{"first section wins", "[S]\nA=1\n[T]\n[S]\nB=2\nA=3\n", "S", "B", std::nullopt},
        IniCase{"other section", "[S]\nKey=1\n[T]\nKey=2\n", "T", "Key", "2"},
        IniCase{"missing section", "[S]\nKey=1\n", "T", "Key", std::nullopt},
        IniCase{"before any section", "Key=1\n[S]\n", "S", "Key", std::nullopt},
        IniCase{"comment", "[S]\n;Key=1\n#Key=2\nKey=3", "S", "Key", "3"},
        IniCase{"no equals sign", "[S]\nKey\n", "S", "Key", std::nullopt},
        IniCase{"empty value", "[S]\nKey=\n", "S", "Key", ""},
        IniCase{"equals in value", "[S]\nKey=a=b\n", "S", "Key", "a=b"},
        IniCase{"bare CR line ends", "[S]\rA=1\rKey=2\r", "S", "Key", "2"},
        IniCase{"UTF-8 with mark", "\xEF\xBB\xBF[S]\nKey=\xC3\xA9t\xC3\xA9\n", "S", "Key",
                "\xE9t\xE9"},
        IniCase{"UTF-16 with mark", std::string("\xFF\xFE[\0S\0]\0\n\0K\0=\0\xE9\0", 16), "S", "K",
                "\xE9"},
        IniCase{"binary junk", std::string("\x00\x01\xFF[\x00garbage", 11), "S", "Key",
                std::nullopt}));

struct NumberCase {
  const char* text;
  bool whole;
  // value is checked only when whole is true.
  int value;
};

TEST(WholeNumber, OptionalSignAndDigits) {
  // Only an optional sign followed by decimal digits that fit a 32-bit int is accepted. A leading
  // blank, a decimal point, a hex prefix, a trailing letter, or 2147483648 makes the parse fail.
  const NumberCase cases[] = {{"0", true, 0},
                              {"42", true, 42},
                              {"+7", true, 7},
                              {"-3", true, -3},
                              {"007", true, 7},
                              {"", false, 0},
                              {"-", false, 0},
                              {"1.5", false, 0},
                              {"0x10", false, 0},
                              {"12a", false, 0},
                              {" 5", false, 0},
                              {"2147483647", true, 2147483647},
                              {"-2147483648", true, INT32_MIN},
                              {"2147483648", false, 0},
                              {"99999999999999999999", false, 0}};
  for (const NumberCase& c : cases) {
    int value = 0;
    EXPECT_EQ(ParseWholeNumber(c.text, value), c.whole) << c.text;
    // On failure the output value is left unchecked.
    if (c.whole) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

struct SettingsCase {
  const char* name;
  std::string contents;
  std::string driveList;
  int autoScan, timeOut, server, client;
};

class SettingsRules : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsRules, KeepTheCheckedValues) {
  const SettingsCase& c = GetParam();
  // This is a fresh ServiceSettings, so a key that is present but rejected leaves the struct's
  // initial value, which can differ from the value given for a missing key.
  ServiceSettings s;
  ParseServiceSettings(c.contents, s);
  EXPECT_EQ(s.autoScanDriveList, c.driveList) << c.name;
  EXPECT_EQ(s.autoScanInterval, c.autoScan) << c.name;
  EXPECT_EQ(s.autoScanTimeOut, c.timeOut) << c.name;
  EXPECT_EQ(s.serverCatalogUpdateInterval, c.server) << c.name;
  EXPECT_EQ(s.remoteCatalogUpdateInterval, c.client) << c.name;
}

// The drive list keeps only letters, upper-cased and with repeats, so "c,d:e9" gives "CDE". 25
// characters are accepted, but 26 empties the list. Periods are capped at 1440, so 5000 and 1441
// both give 1440. Non-numbers give 0 for the scan fields and 60 for the update intervals. Negative
// periods are kept, while the time-outs -1 and 20 become 5 and 0, 10 and 15 are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRules,
    ::testing::Values(
        SettingsCase{"empty file", "", "", 0, 5, 60, 60},
        SettingsCase{"letters only", "[COMMON]\nAutoScanDriveList=c,d:e9", "CDE", 0, 5, 60, 60},
        SettingsCase{"25 characters", "[COMMON]\nAutoScanDriveList=" + std::string(25, 'x'),
                     std::string(25, 'X'), 0, 5, 60, 60},
        SettingsCase{"26 characters", "[COMMON]\nAutoScanDriveList=" + std::string(26, 'x'), "", 0,
                     5, 60, 60},
        SettingsCase{"repeated letters", "[COMMON]\nAutoScanDriveList=CCd", "CCD", 0, 5, 60, 60},
        SettingsCase{"periods",
                     "[COMMON]\nAutoScanInterval=30\nAutoScanTimeOut=10\n[SERVER]\n"
                     "ServerCatalogUpdateInterval=15\n[CLIENT]\n"
                     "RemoteCatalogUpdateInterval=20",
                     "", 30, 10, 15, 20},
        SettingsCase{"capped at a day",
                     "[COMMON]\nAutoScanInterval=5000\n[SERVER]\n"
                     "ServerCatalogUpdateInterval=1441\n[CLIENT]\n"
                     "RemoteCatalogUpdateInterval=1440",
                     "", 1440, 5, 1440, 1440},
        SettingsCase{"not numbers",
                     "[COMMON]\nAutoScanInterval=often\nAutoScanTimeOut=abc\n"
                     "[SERVER]\nServerCatalogUpdateInterval=x\n[CLIENT]\n"
                     "RemoteCatalogUpdateInterval=1.5",
                     "", 0, 0, 60, 60},
        SettingsCase{"negative",
                     "[COMMON]\nAutoScanInterval=-5\nAutoScanTimeOut=-1\n[SERVER]\n"
                     "ServerCatalogUpdateInterval=-1",
                     "", -5, 5, -1, 60},
        SettingsCase{"time-out range", "[COMMON]\nAutoScanTimeOut=20", "", 0, 5, 60, 60},
        SettingsCase{"time-out zero", "[COMMON]\nAutoScanTimeOut=0", "", 0, 0, 60, 60},
        SettingsCase{"time-out fifteen", "[COMMON]\nAutoScanTimeOut=15", "", 0, 15, 60, 60}));

TEST(ServiceSettings, ATimeOutThatIsNotANumberKeepsThePreviousOne) {
  ServiceSettings s;
  ParseServiceSettings("[COMMON]\nAutoScanTimeOut=12", s);
  // A second parse with a non-number does not overwrite the 12 from the first. That is why the
  // "not numbers" case sees 0, the initial value, rather than 5.
  ParseServiceSettings("[COMMON]\nAutoScanTimeOut=soon", s);
  EXPECT_EQ(s.autoScanTimeOut, 12);
}

class RemoteCatalogs : public ::testing::Test {
 protected:
  RemoteCatalogs() {
    drives_.InitDriveTable();
    Net(12, "M", "\\\\server\\data");
    Net(13, "N", "\\\\other\\share");
    drives_[2].letter = "C";
    drives_[2].kind = DriveKind::kFixed;
    // The label matches a share apart from case, but the slot is fixed, so it must not receive a
    // remote path.
    drives_[2].label = "\\\\SERVER\\Data";  // not a network drive
  }
  void Net(int i, const char* letter, const char* share) {
    drives_[i].letter = letter;
    drives_[i].kind = DriveKind::kNetwork;
    drives_[i].label = share;
  }
  // Each call replaces the file, while settings_ and drives_ persist, so a test can see what
  // survives a second read.
  bool Read(const std::string& contents) {
    fs_.Put(kPath, contents);
    return ReadCatalogServiceSettings(fs_, kPath, settings_, drives_);
  }

  const std::string kPath = "C:\\Users\\u\\AppData\\Roaming\\Halvorn\\Dirvane\\DV_Options.INI";
  DriveTable drives_;
  test::FakeFileSystem fs_;
  ServiceSettings settings_;
};

// The Name value is trimmed and compared without case, and entry numbers need not be consecutive
// or tied to a slot. Entry 26 is not applied, so the path from entry 25 stays for N.
TEST_F(RemoteCatalogs, MatchSharesWithoutCaseAndAnyNumbering) {
  ASSERT_TRUE(
      Read("[CLIENT]\n"
           "RemoteCatalog_Drive_3_Name= \\\\SERVER\\Data \n"
           "RemoteCatalog_Drive_3_CatalogPath=\\\\server\\cat\\DV_FIX[Data][1].XML\n"
           "RemoteCatalog_Drive_25_Name=\\\\other\\share\n"
           "RemoteCatalog_Drive_25_CatalogPath=\\\\other\\c\\one.XML\n"
           "RemoteCatalog_Drive_26_Name=\\\\other\\share\n"
           "RemoteCatalog_Drive_26_CatalogPath=\\\\other\\c\\ignored.XML\n"));
  EXPECT_EQ(drives_[12].remoteCatalogPath, "\\\\server\\cat\\DV_FIX[Data][1].XML");
  EXPECT_EQ(drives_[13].remoteCatalogPath, "\\\\other\\c\\one.XML");
  EXPECT_EQ(drives_[2].remoteCatalogPath, "");
}

// For the same share, entry 2 overrides entry 1. Entry 4 has a blank CatalogPath and is not
// applied, so N stays empty.
TEST_F(RemoteCatalogs, ALaterEntryWinsAndIncompleteEntriesAreIgnored) {
  ASSERT_TRUE(
      Read("[CLIENT]\n"
           "RemoteCatalog_Drive_1_Name=\\\\server\\data\n"
           "RemoteCatalog_Drive_1_CatalogPath=first.XML\n"
           "RemoteCatalog_Drive_2_Name=\\\\server\\data\n"
           "RemoteCatalog_Drive_2_CatalogPath=second.XML\n"
           "RemoteCatalog_Drive_4_Name=\\\\other\\share\n"
           "RemoteCatalog_Drive_4_CatalogPath=   \n"));
  EXPECT_EQ(drives_[12].remoteCatalogPath, "second.XML");
  EXPECT_EQ(drives_[13].remoteCatalogPath, "");
}

TEST_F(RemoteCatalogs, AnEntryRemovedLaterKeepsItsPathUntilRestart) {
  ASSERT_TRUE(
      Read("[CLIENT]\nRemoteCatalog_Drive_1_Name=\\\\server\\data\n"
           "RemoteCatalog_Drive_1_CatalogPath=kept.XML\n"));
  // A read without entries does not clear the path set by the earlier read.
  ASSERT_TRUE(Read("[CLIENT]\n"));
  EXPECT_EQ(drives_[12].remoteCatalogPath, "kept.XML");
}

// A missing file or an all-blank path returns false and leaves every setting as it was.
TEST_F(RemoteCatalogs, NoFileChangesNothing) {
  settings_.autoScanInterval = 7;
  EXPECT_FALSE(ReadCatalogServiceSettings(fs_, kPath, settings_, drives_));
  EXPECT_FALSE(ReadCatalogServiceSettings(fs_, "   ", settings_, drives_));
  EXPECT_EQ(settings_.autoScanInterval, 7);
  EXPECT_EQ(settings_.serverCatalogUpdateInterval, 0);
}

// A file that exists but cannot be read still returns true, and yields the values for missing
// keys: 0, 5 and 60.
TEST_F(RemoteCatalogs, AnUnreadableFileGivesTheMissingKeyValues) {
  fs_.Put(kPath, "[COMMON]\nAutoScanInterval=10");
  fs_.FailOn(test::FsOp::kRead);
  EXPECT_TRUE(ReadCatalogServiceSettings(fs_, kPath, settings_, drives_));
  EXPECT_EQ(settings_.autoScanInterval, 0);
  EXPECT_EQ(settings_.autoScanTimeOut, 5);
  EXPECT_EQ(settings_.remoteCatalogUpdateInterval, 60);
}

}  // namespace
}  // namespace dv
