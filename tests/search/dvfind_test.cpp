// dvfind end to end on real catalog files in a scratch folder, through the
// platform's own file system and XML.

#include "search/dvfind/dvfind.h"

#include <gtest/gtest.h>

#include <sstream>

#include "catalog/catalog_files.h"
#include "platform/real_file_system.h"
#include "support/platform_xml.h"
#include "support/recording_dialogs.h"

namespace dv {
namespace {

class NoLog final : public EventLog {
 public:
  bool LogEvent(const std::string&, const std::string&, bool) override { return true; }
  void RaiseNewWarnings() override {}
};

class DvfindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::MakeScratchFolder("dvfind");
    fs_ = test::MakeRealFileSystem();
    xml_ = test::MakePlatformXml();
    // Two drives as the program would have saved them.
    WriteCatalog(DriveKind::kFixed, "Data", 0x1234ABCD,
                 {"Projects", "Projects\\Caf\xE9", "Projects\\Old art", "Music"});
    WriteCatalog(DriveKind::kNetwork, "\\\\srv\\share", 0, {"Projects 2008", "party"});
  }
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
    ASSERT_TRUE(files.SaveCatalog(files.CatalogFilePath(2), drive));
  }

  int Run(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), folder_);
    std::istringstream in(input);
    std::ostringstream out, err;
    DvfindPlatform platform{*fs_, *xml_, ListFolderFiles};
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

TEST_F(DvfindTest, PrintsRowsThenTheCount) {
  EXPECT_EQ(Run({"proj"}), 0) << err_;
  EXPECT_EQ(out_, "C:\\Projects\nD:\\Projects 2008\nFound: 2\n");
  EXPECT_EQ(Run({"art"}), 0);
  EXPECT_EQ(out_, "C:\\Projects\\Old art\nD:\\party\nFound: 2\n");
  EXPECT_EQ(Run({"-w", "art"}), 0);
  EXPECT_EQ(out_, "C:\\Projects\\Old art\nFound: 1\n");
  EXPECT_EQ(Run({"cafe", "-a", "cafe"}), 0);  // the option counts for every query
  const std::string none = "0 results found. All drives are selected. \nFound: 0\n";
  EXPECT_EQ(out_, none + none);
}

TEST_F(DvfindTest, QueriesFromStandardInput) {
  EXPECT_EQ(Run({"--max", "1"}, "proj\r\nab\nnothing\n"), 0);
  EXPECT_EQ(out_,
            "C:\\Projects\nFound: 2\n"
            "Waiting ...\n"
            "0 results found. All drives are selected. \nFound: 0\n");
}

TEST_F(DvfindTest, FiltersAndMapping) {
  EXPECT_EQ(Run({"-d", "D", "proj"}), 0);
  EXPECT_EQ(out_, "D:\\Projects 2008\nFound: 2\n");
  EXPECT_EQ(Run({"-t", "net", "proj"}), 0);
  EXPECT_EQ(out_, "D:\\Projects 2008\nFound: 2\n");
  EXPECT_EQ(Run({"--map", "X=Data", "proj"}), 0);
  EXPECT_EQ(out_, "C:\\Projects 2008\nX:\\Projects\nFound: 2\n");
  EXPECT_EQ(Run({"-d", "Q", "proj"}), 0);
  EXPECT_EQ(out_,
            "No drive(s) selected. Please, use \"Drive Filter\" and/or \"Type Filter\" to select "
            "drives\nFound: 2\n");
}

TEST_F(DvfindTest, Utf8InAndOut) {
  EXPECT_EQ(Run({"--utf8", "caf\xC3\xA9"}), 0);
  EXPECT_EQ(out_, "C:\\Projects\\Caf\xC3\xA9\nFound: 1\n");
  EXPECT_EQ(Run({"caf\xE9"}), 0);
  EXPECT_EQ(out_, "C:\\Projects\\Caf\xE9\nFound: 1\n");
}

TEST_F(DvfindTest, ErrorsExitWithTwo) {
  EXPECT_EQ(Run({"--max", "x", "proj"}), 2);
  EXPECT_NE(err_.find("--max"), std::string::npos);
  EXPECT_EQ(Run({"--bogus"}), 2);
  IoError io;
  ASSERT_TRUE(fs_->WriteNewFile(JoinPath(folder_, "DV_FIX[Broken][00000001].XML"),
                                "<item text=\"x\"><", io));
  EXPECT_EQ(Run({"proj"}), 2);
  EXPECT_NE(err_.find("cannot read catalog"), std::string::npos) << err_;
  EXPECT_NE(err_.find("DV_FIX[Broken][00000001].XML"), std::string::npos) << err_;
  EXPECT_EQ(out_, "");

  std::vector<std::string> args{folder_ + "-missing", "proj"};
  std::istringstream in;
  std::ostringstream out, err;
  DvfindPlatform platform{*fs_, *xml_, ListFolderFiles};
  EXPECT_EQ(RunDvfind(args, in, out, err, platform), 2);
  EXPECT_NE(err.str().find("folder not found"), std::string::npos);
}

TEST(CatalogFileNameTest, Parts) {
  CatalogNameParts p;
  ASSERT_TRUE(ParseCatalogFileName("DV_FIX[Data][1234ABCD].XML", p));
  EXPECT_EQ(p.code, "FIX");
  EXPECT_EQ(p.first, "Data");
  EXPECT_EQ(p.second, "1234ABCD");
  ASSERT_TRUE(ParseCatalogFileName("DV_NET[srv][a]b][c].xml", p));
  EXPECT_EQ(p.first, "srv][a]b");
  EXPECT_FALSE(ParseCatalogFileName("DV_Options.XML", p));
  EXPECT_FALSE(ParseCatalogFileName("DV_FIX[Data].XML", p));
}

}  // namespace
}  // namespace dv
