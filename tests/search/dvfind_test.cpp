// dvfind end to end on real catalog files in a scratch folder, through the
// platform's own file system and XML.

#include "search/dvfind/dvfind.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "catalog/catalog_files.h"
#include "platform/real_file_system.h"
#include "support/platform_xml.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

// Event log that accepts every event and raises nothing, so saving a catalog in the fixture needs
// no real log.
class NoLog final : public EventLog {
 public:
  bool LogEvent(const std::string&, const std::string&, bool) override { return true; }
  void RaiseNewWarnings() override {}
};

// Each test gets a fresh scratch folder holding two saved catalogs, then runs the tool in process
// with that folder as its first argument and keeps what it wrote to both streams.
class DvfindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::MakeScratchFolder("dvfind");
    fs_ = test::MakeRealFileSystem();
    xml_ = test::MakePlatformXml();
    // Two drives as the program would have saved them.
    WriteCatalog(DriveKind::kFixed, "Data", 0x1234ABCD,
                 {"Projects", "Projects\\Caf\xE9", "Projects\\Old art", "Music"});
    // The network catalog is saved with serial 0; the listing test expects an empty serial field
    // for it rather than a number.
    WriteCatalog(DriveKind::kNetwork, "\\\\srv\\share", 0, {"Projects 2008", "party"});
  }
  // Removing the folder after each test keeps files written by one test, such as the broken
  // catalog, out of the next.
  void TearDown() override { test::RemoveScratchFolder(folder_); }

  void WriteCatalog(DriveKind kind, const char* label, uint32_t serial,
                    const std::vector<std::string>& paths) {
    DriveTable drives;
    DriveSlot& slot = drives[2];
    slot.letter = "C";
    slot.kind = kind;
    slot.label = label;
    slot.serial = serial;
    CatalogTree tree;
    const NodeId drive = tree.GetDriveNode(2, slot);
    for (const std::string& p : paths) tree.AddFolderByPath("C:\\" + p);
    test::RecordingDialogs dialogs;
    NoLog log;
    CatalogHooks hooks;
    CatalogFiles files(
        CatalogEnvironment{drives, tree, *fs_, *xml_, dialogs, log, hooks, folder_, "test"});
    // ASSERT inside a void helper only ends the helper; the test goes on, though the failure is
    // still recorded.
    ASSERT_TRUE(files.SaveCatalog(files.CatalogFilePath(2), drive));
  }

  // Runs the tool with the scratch folder prepended as the catalog folder and standard input fed
  // from the given text; both streams are kept in out_ and err_ for the checks that follow, and
  // the exit code is returned.
  int Run(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), folder_);
    std::istringstream in(input);
    std::ostringstream out, err;
    DvfindPlatform platform{*fs_, *xml_, ListFolderFiles, FileDateText};
    const int rc = RunDvfind(args, in, out, err, platform);
    out_ = out.str();
    err_ = err.str();
    return rc;
  }

  std::string folder_;
  std::unique_ptr<FileSystem> fs_;
  std::unique_ptr<XmlFactory> xml_;
  std::string out_;
  std::string err_;
};

// Rows come in catalog order, then one Found line. The substring art also matches inside party; -w
// keeps only Old art, where the match follows a space.
TEST_F(DvfindTest, PrintsRowsThenTheCount) {
  EXPECT_EQ(Run({"proj"}), 0) << err_;
  EXPECT_EQ(out_, "C:\\Projects\nD:\\Projects 2008\nFound: 2\n");
  EXPECT_EQ(Run({"art"}), 0);
  EXPECT_EQ(out_, "C:\\Projects\\Old art\nD:\\party\nFound: 2\n");
  EXPECT_EQ(Run({"-w", "art"}), 0);
  EXPECT_EQ(out_, "C:\\Projects\\Old art\nFound: 1\n");
  // The option counts for every query; nothing found exits with 1.
  EXPECT_EQ(Run({"cafe", "-a", "cafe"}), 1);
  // Both queries print the same message row, so the option given after the first query applies to
  // it as well.
  const std::string none = "0 results found. All drives are selected. \nFound: 0\n";
  EXPECT_EQ(out_, none + none);
}

TEST_F(DvfindTest, QueriesFromStandardInput) {
  // With --max 1 only one row is printed, yet Found still counts both matches. The CRLF line end
  // works like a plain one, and ab is too short to search, so it prints only the waiting status
  // with no Found line. One query with a match is enough for exit code 0.
  EXPECT_EQ(Run({"--max", "1"}, "proj\r\nab\nnothing\n"), 0);
  EXPECT_EQ(out_,
            "C:\\Projects\nFound: 2\n"
            "Waiting ...\n"
            "0 results found. All drives are selected. \nFound: 0\n");
}

TEST_F(DvfindTest, FiltersAndMapping) {
  // A drive filter hides rows but not the count: Found stays 2 when only D: is shown.
  EXPECT_EQ(Run({"-d", "D", "proj"}), 0);
  EXPECT_EQ(out_, "D:\\Projects 2008\nFound: 2\n");
  EXPECT_EQ(Run({"-t", "net", "proj"}), 0);
  EXPECT_EQ(out_, "D:\\Projects 2008\nFound: 2\n");
  // Mapping Data to X moves that catalog to X:, and the network catalog takes C:, so its row now
  // comes first.
  EXPECT_EQ(Run({"--map", "X=Data", "proj"}), 0);
  EXPECT_EQ(out_, "C:\\Projects 2008\nX:\\Projects\nFound: 2\n");
  // A filter naming a drive that no catalog has selects nothing, so the no-drive message replaces
  // the rows while the count still reports both matches.
  EXPECT_EQ(Run({"-d", "Q", "proj"}), 0);
  EXPECT_EQ(out_,
            "No drive(s) selected. Please, use \"Drive Filter\" and/or \"Type Filter\" to select "
            "drives\nFound: 2\n");
}

TEST_F(DvfindTest, Utf8InAndOut) {
  // With --utf8 the query and the printed path are in the multi-byte form; without it the
  // single-byte form goes in and comes out unchanged.
  EXPECT_EQ(Run({"--utf8", "caf\xC3\xA9"}), 0);
  EXPECT_EQ(out_, "C:\\Projects\\Caf\xC3\xA9\nFound: 1\n");
  EXPECT_EQ(Run({"caf\xE9"}), 0);
  EXPECT_EQ(out_, "C:\\Projects\\Caf\xE9\nFound: 1\n");
}

TEST_F(DvfindTest, ErrorsExitWithTwo) {
  // A bad option value or an unknown option ends with 2, and the message names the option.
  EXPECT_EQ(Run({"--max", "x", "proj"}), 2);
  EXPECT_NE(err_.find("--max"), std::string::npos);
  EXPECT_EQ(Run({"--bogus"}), 2);
  IoError io;
  // A catalog file that does not parse fails the whole run: exit 2, an error naming the file, and
  // no rows even from the good catalogs.
  ASSERT_TRUE(fs_->WriteNewFile(JoinPath(folder_, "DV_FIX[Broken][00000001].XML"),
                                "<item text=\"x\"><", io));
  EXPECT_EQ(Run({"proj"}), 2);
  EXPECT_NE(err_.find("cannot read catalog"), std::string::npos) << err_;
  EXPECT_NE(err_.find("DV_FIX[Broken][00000001].XML"), std::string::npos) << err_;
  EXPECT_EQ(out_, "");

  // Called directly because Run always passes the scratch folder; a folder that does not exist
  // also exits with 2.
  std::vector<std::string> args{folder_ + "-missing", "proj"};
  std::istringstream in;
  std::ostringstream out, err;
  DvfindPlatform platform{*fs_, *xml_, ListFolderFiles, FileDateText};
  EXPECT_EQ(RunDvfind(args, in, out, err, platform), 2);
  EXPECT_NE(err.str().find("folder not found"), std::string::npos);
}

TEST_F(DvfindTest, ExitCodesTellFoundFromNothingFound) {
  struct Case {
    std::vector<std::string> args;
    int rc;
  };
  // Exit 0 needs a match for at least one query. Matches hidden by the filter still count, and
  // neither count mode nor JSON changes the code.
  const Case cases[] = {
      {{"proj"}, 0},
      {{"nothing"}, 1},
      {{"ab"}, 1},  // too short: waiting
      {{"nothing", "proj"}, 0},
      {{"-C", "nothing"}, 1},
      {{"-f", "json", "nothing"}, 1},
      {{"-d", "Q", "proj"}, 0},  // found, though outside the filter
      {{"-d", "C", "-t", "net", "proj"}, 0},
  };
  // The first argument and the output are printed to tell failing cases apart.
  for (const Case& c : cases) EXPECT_EQ(Run(c.args), c.rc) << c.args[0] << " " << out_;
}

TEST_F(DvfindTest, OutputFormats) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Count mode prints one number per query; CSV quotes a field holding a comma; JSON escapes
  // quotes, tabs and backslashes, writes the query in the multi-byte form even without --utf8,
  // marks short queries as waiting, and leaves out the rows key in count mode.
  const Case cases[] = {
      {{"-C", "proj", "nothing", "ab"}, "2\n0\n0\n"},
      {{"-f", "csv", "proj", "caf\xE9"},
       "query,path\nproj,C:\\Projects\nproj,D:\\Projects 2008\n"
       "caf\xE9,C:\\Projects\\Caf\xE9\n"},
      {{"-f", "csv", "--utf8", "-C", "pro,j", "art"}, "query,found\n\"pro,j\",0\nart,2\n"},
      // Message rows ("0 results found ...") are no folders: JSON leaves them out.
      {{"-f", "json", "caf\xE9", "nothing", "ab"},
       "[\n{\"query\":\"caf\xC3\xA9\",\"found\":1,\"waiting\":false,"
       "\"rows\":[\"C:\\\\Projects\\\\Caf\xC3\xA9\"]},\n"
       "{\"query\":\"nothing\",\"found\":0,\"waiting\":false,\"rows\":[]},\n"
       "{\"query\":\"ab\",\"found\":0,\"waiting\":true,\"rows\":[]}\n]\n"},
      {{"-f", "json", "-C", "say \"hi\"\t"},
       "[\n{\"query\":\"say \\\"hi\\\"\\t\",\"found\":0,\"waiting\":false}\n]\n"},
  };
  for (const Case& c : cases) {
    Run(c.args);
    EXPECT_EQ(out_, c.out) << c.args[0] << " " << c.args[1];
  }
  // With no queries the JSON document is still whole.
  EXPECT_EQ(Run({"-f", "json"}, ""), 1);
  // An empty document still gets both brackets, and no queries at all means nothing was found,
  // hence exit 1.
  EXPECT_EQ(out_, "[\n]\n");
}

TEST_F(DvfindTest, ListsTheCatalogs) {
  // Listing prints one line per catalog and takes no query.
  EXPECT_EQ(Run({"--list"}), 0) << err_;
  // Drive, kind, label, serial, folders and the file's date in UTC.
  const std::regex plain(
      "C:\tFIX\tData\t1234ABCD\t4\t20[0-9-]{8}T[0-9:]{8}Z\n"
      "D:\tNET\t\\\\\\\\srv\\\\share\t\t2\t20[0-9-]{8}T[0-9:]{8}Z\n");
  // Backslashes in the pattern are doubled twice, once for C++ and once for the regex, so it
  // matches the label \\srv\share literally; the date is matched by shape only, since it is the
  // file's date.
  EXPECT_TRUE(std::regex_match(out_, plain)) << out_;
  EXPECT_EQ(Run({"-l", "-f", "csv", "--map", "X=Data"}), 0);
  // The CSV listing starts with a header, and the mapping applies to the drive column.
  EXPECT_EQ(out_.substr(0, out_.find('\n')), "drive,kind,label,serial,folders,date");
  EXPECT_NE(out_.find("\nX:,FIX,Data,1234ABCD,4,20"), std::string::npos) << out_;
  EXPECT_EQ(Run({"-l", "-f", "json"}), 0);
  // The JSON listing keeps the network catalog's serial as an empty string rather than dropping
  // it.
  EXPECT_NE(out_.find("{\"drive\":\"D:\",\"kind\":\"NET\",\"label\":\"\\\\\\\\srv\\\\share\","
                      "\"serial\":\"\",\"folders\":2,\"date\":\"20"),
            std::string::npos)
      << out_;
}

TEST_F(DvfindTest, HelpNamesEveryOptionAndBadArgumentsExitWithTwo) {
  EXPECT_EQ(Run({"--help"}), 0);
  // Every long option must appear in the help text.
  for (const char* option :
       {"--list", "--format", "--count", "--case", "--accents", "--whole-words", "--max", "--chars",
        "--drives", "--types", "--map", "--utf8", "--help"}) {
    EXPECT_NE(out_.find(option), std::string::npos) << option;
  }
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each bad argument exits with 2, with its message on the error stream and nothing on output;
  // this includes --list combined with a query.
  const Case cases[] = {
      {{"-f", "xml", "proj"}, "--format takes plain, csv or json"},
      {{"-f"}, "-f needs a value"},
      {{"--list", "proj"}, "--list takes no queries"},
      {{"--chars", "9", "proj"}, "--chars takes a number from 2 to 6"},
      {{"-t", "fix,cd", "proj"}, "--types takes fix, rem and net"},
      {{"--map", "1=Data", "proj"}, "--map takes LETTER=NAME"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 2) << c.message;
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    EXPECT_EQ(out_, "");
  }
}

TEST(CatalogFileNameTest, Parts) {
  CatalogNameParts p;
  // A catalog name is DV_, a kind code, then two bracketed fields.
  ASSERT_TRUE(ParseCatalogFileName("DV_FIX[Data][1234ABCD].XML", p));
  EXPECT_EQ(p.code, "FIX");
  EXPECT_EQ(p.first, "Data");
  EXPECT_EQ(p.second, "1234ABCD");
  // The first field runs up to the last ][, so brackets inside it survive, and a lowercase
  // extension is accepted.
  ASSERT_TRUE(ParseCatalogFileName("DV_NET[srv][a]b][c].xml", p));
  EXPECT_EQ(p.first, "srv][a]b");
  // A name without bracketed fields, or with only one, is not a catalog.
  EXPECT_FALSE(ParseCatalogFileName("DV_Options.XML", p));
  EXPECT_FALSE(ParseCatalogFileName("DV_FIX[Data].XML", p));
}

}  // namespace
}  // namespace dv
