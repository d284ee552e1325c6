/*
 * Runs one set of file system checks against whichever real implementation the build supplies.
 * Each test gets its own scratch folder named after the test: the fixture creates the file system
 * and the folder before the test and removes the folder after it, so files never pass from one
 * test to another. The checks cover writing, appending, reading, atomic replacement, nested
 * folders, copying, removal, Windows-1252 names and error messages.
 */
#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "real_file_system.h"

namespace dv {
namespace {

class FileSystemContract : public ::testing::Test {
 protected:
  void SetUp() override {
    fs_ = test::MakeRealFileSystem();
    // The test name keeps the folders of different tests apart, and the process id that
    // MakeScratchFolder adds keeps concurrent runs apart.
    dir_ = test::MakeScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { test::RemoveScratchFolder(dir_); }
  std::string P(const std::string& name) const { return JoinPath(dir_, name); }

  std::unique_ptr<FileSystem> fs_;
  std::string dir_;
};

TEST_F(FileSystemContract, WritesReadsAppendsAndReplaces) {
  IoError error;
  ASSERT_TRUE(fs_->WriteNewFile(P("a.txt"), "one", error)) << error.message;
  ASSERT_TRUE(fs_->AppendToFile(P("a.txt"), "+two", error)) << error.message;
  std::string contents;
  ASSERT_TRUE(fs_->ReadWholeFile(P("a.txt"), contents, error));
  EXPECT_EQ(contents, "one+two");
  ASSERT_TRUE(ReplaceFileAtomically(*fs_, P("a.txt"), "three", error)) << error.message;
  ASSERT_TRUE(fs_->ReadWholeFile(P("a.txt"), contents, error));
  EXPECT_EQ(contents, "three");
  // Success also means the temporary name used by the replacement is gone, not only that the
  // target was rewritten.
  EXPECT_FALSE(fs_->FileExists(TemporaryNameFor(P("a.txt"))));
  EXPECT_FALSE(fs_->DirectoryExists(P("a.txt")));
}

TEST_F(FileSystemContract, AppendCreatesAMissingFile) {
  IoError error;
  ASSERT_TRUE(fs_->AppendToFile(P("log.txt"), "line\r\n", error)) << error.message;
  std::string contents;
  ASSERT_TRUE(fs_->ReadWholeFile(P("log.txt"), contents, error));
  EXPECT_EQ(contents, "line\r\n");
}

TEST_F(FileSystemContract, CreatesNestedFoldersAndCopies) {
  IoError error;
  const std::string nested = P("x\\y\\z");
  // One call must create all three levels, because neither x nor x\y exists beforehand.
  ASSERT_TRUE(fs_->CreateDirectories(nested, error)) << error.message;
  EXPECT_TRUE(fs_->DirectoryExists(nested));
  EXPECT_FALSE(fs_->FileExists(nested));
  ASSERT_TRUE(fs_->WriteNewFile(JoinPath(nested, "f"), "1", error));
  ASSERT_TRUE(fs_->CopyFileOver(JoinPath(nested, "f"), P("g"), error)) << error.message;
  std::string contents;
  ASSERT_TRUE(fs_->ReadWholeFile(P("g"), contents, error));
  EXPECT_EQ(contents, "1");
  ASSERT_TRUE(fs_->RemoveFile(P("g"), error));
  EXPECT_FALSE(fs_->FileExists(P("g")));
}

TEST_F(FileSystemContract, NamesWithAccentsWork) {
  IoError error;
  // The bytes above 0x7F make this name invalid as UTF-8, so the file system must take names as
  // Windows-1252 to create and then find it.
  const std::string name = "Caf\xE9 \x80 r\xE9sum\xE9.txt";  // Windows-1252
  ASSERT_TRUE(fs_->WriteNewFile(P(name), "x", error)) << error.message;
  EXPECT_TRUE(fs_->FileExists(P(name)));
}

TEST_F(FileSystemContract, ErrorsNameTheFile) {
  IoError error;
  std::string contents;
  EXPECT_FALSE(fs_->ReadWholeFile(P("missing"), contents, error));
  // Only the failed read is required to name the file; the later calls are checked just for
  // failing.
  EXPECT_NE(error.message.find("missing"), std::string::npos) << error.message;
  EXPECT_FALSE(fs_->RemoveFile(P("missing"), error));
  EXPECT_FALSE(fs_->MoveReplace(P("missing"), P("b"), error));
  EXPECT_FALSE(fs_->WriteNewFile(P("no-such-folder\\f"), "x", error));
}

}  // namespace
}  // namespace dv
