/*
 * Checks the POSIX folder enumerator against a real temporary tree: the listing of names with
 * attribute bits, the mapping from drive-letter paths to native paths, and a full scanner run in
 * which a symbolic link back to the root is kept as a leaf.
 */
#include "platform/native/posix_folder_enumerator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "scanner_fixture.h"

namespace dv::test {
namespace {

namespace stdfs = std::filesystem;

class PosixTree : public ::testing::Test {
 protected:
  // The tree name includes the process id, and any leftover tree is removed first; 'e' is mapped
  // in lower case.
  PosixTree() {
    root_ = stdfs::temp_directory_path() / ("dv_enum_" + std::to_string(::getpid()));
    stdfs::remove_all(root_);
    stdfs::create_directories(root_ / "Alpha" / "Beta");
    stdfs::create_directories(root_ / ".hidden" / "inside");
    std::ofstream(root_ / "file.txt") << "x";
    // Alpha/loop points back at the root, so following it would loop.
    stdfs::create_directory_symlink(root_, root_ / "Alpha" / "loop");
    enumerator_.MapDrive('e', root_.string());
  }
  ~PosixTree() override { stdfs::remove_all(root_); }

  stdfs::path root_;
  PosixFolderEnumerator enumerator_;
};

TEST_F(PosixTree, ListsNamesWithTheirAttributes) {
  FolderListing listing;
  ASSERT_TRUE(enumerator_.List("E:\\Alpha", listing));
  std::vector<std::pair<std::string, uint32_t>> entries;
  for (size_t i = 0; i < listing.size(); ++i) {
    entries.emplace_back(std::string(listing[i].name), listing[i].attributes);
  }
  std::sort(entries.begin(), entries.end());
  // "." and ".." come back as hidden directories, and the symbolic link is flagged as a reparse
  // point.
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, uint32_t>>{
                         {".", kEntryDirectory | kEntryHidden},
                         {"..", kEntryDirectory | kEntryHidden},
                         {"Beta", kEntryDirectory},
                         {"loop", kEntryDirectory | kEntryReparsePoint}}));
  // A failed listing returns false and leaves the listing empty.
  EXPECT_FALSE(enumerator_.List("E:\\Missing", listing));
  EXPECT_TRUE(listing.empty());
}

TEST_F(PosixTree, MapsDriveLettersToFolders) {
  // Letter case does not matter. A drive root maps to the folder plus a trailing slash, and a path
  // with no letter only has its backslashes turned into slashes.
  EXPECT_EQ(enumerator_.NativePath("E:\\"), root_.string() + "/");
  EXPECT_EQ(enumerator_.NativePath("e:\\Alpha\\Beta"), root_.string() + "/Alpha/Beta");
  EXPECT_EQ(enumerator_.NativePath("\\tmp\\x"), "/tmp/x");
}

// The whole scanner on a real disk: the symbolic link to the root is kept as
// a folder and not followed.
class PosixScan : public ScannerTest {};

TEST_F(PosixScan, ScansARealTree) {
  const stdfs::path root = stdfs::temp_directory_path() / ("dv_scan_" + std::to_string(::getpid()));
  stdfs::remove_all(root);
  stdfs::create_directories(root / "b" / "c");
  stdfs::create_directories(root / "a");
  stdfs::create_directories(root / ".git" / "objects");
  stdfs::create_directory_symlink(root, root / "b" / "back");
  PosixFolderEnumerator real;
  real.MapDrive('E', root.string());
  DriveScanner scanner({drives_, tree_, files_, fs_, real, dialogs_, log_, hooks_, progress_, task_,
                        options_, kDataFolder});
  scanner.scanList = {"E"};
  scanner.ScanDrives(ScanMode::kInteractive);
  // The catalog is read from the fake fs_, so the real tree can be removed before the check.
  stdfs::remove_all(root);
  // .git is dropped, back appears as a childless folder, and names come out sorted.
  EXPECT_EQ(fs_.Get(kEFile), CatalogXml("a,b(back,c)"));
}

}  // namespace
}  // namespace dv::test
