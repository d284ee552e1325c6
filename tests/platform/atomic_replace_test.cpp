/*
 * Checks ReplaceFileAtomically against an in-memory fake file system that can fail one chosen
 * operation or cap how many bytes a write stores. Each case seeds the fake with an old file, runs
 * the replacement, and then checks both the target's contents and the whole file list, so a
 * leftover temporary shows up as a second entry.
 */
#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "support/fake_file_system.h"

namespace dv {
namespace {

using test::FakeFileSystem;
using test::FsOp;

const std::string kPath = "C:\\Data\\DV_FIX[System][00A1B2C3].XML";

TEST(ReplaceFileAtomically, ReplacesTheFileAndLeavesNoTemporary) {
  FakeFileSystem fs;
  fs.Put(kPath, "old");
  IoError error;
  ASSERT_TRUE(ReplaceFileAtomically(fs, kPath, "new", error));
  EXPECT_EQ(fs.Get(kPath), "new");
  EXPECT_EQ(fs.Files().size(), 1u);
}

TEST(ReplaceFileAtomically, AnyFailingStepKeepsTheOldFileWhole) {
  // Each operation the replacement depends on is failed in turn, on a fresh fake, so one round's
  // failure setting never carries into the next.
  for (FsOp op : {FsOp::kWriteNew, FsOp::kMoveReplace}) {
    FakeFileSystem fs;
    fs.Put(kPath, "old");
    fs.FailOn(op);
    IoError error;
    EXPECT_FALSE(ReplaceFileAtomically(fs, kPath, "new", error));
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(fs.Get(kPath), "old");
    EXPECT_EQ(fs.Files().size(), 1u) << "temporary file left behind";
  }
}

TEST(ReplaceFileAtomically, AFullDiskKeepsTheOldFileWhole) {
  FakeFileSystem fs;
  fs.Put(kPath, "old contents");
  // With writes capped at 3 bytes, the 24-byte new contents cannot be stored whole; the old file
  // must survive and no temporary may remain.
  fs.SetWriteLimit(3);
  IoError error;
  EXPECT_FALSE(ReplaceFileAtomically(fs, kPath, "much longer new contents", error));
  EXPECT_EQ(fs.Get(kPath), "old contents");
  EXPECT_EQ(fs.Files().size(), 1u);
}

TEST(ReplaceFileAtomically, AnEmptyNameIsAnError) {
  FakeFileSystem fs;
  IoError error;
  EXPECT_FALSE(ReplaceFileAtomically(fs, "", "x", error));
  EXPECT_TRUE(fs.Files().empty());
}

}  // namespace
}  // namespace dv
